# The programs' manual pages and bash completion, written at build time by tools/man_pages from the
# programs' own option tables, and the player's desktop entry; installed under GNUInstallDirs'
# folders (the programs themselves are installed by their own CMakeLists.txt).
include(GNUInstallDirs)

set(GLOWMERE_MANUALS_DIR "${CMAKE_BINARY_DIR}/manuals")
add_custom_command(
  OUTPUT "${GLOWMERE_MANUALS_DIR}/written"
  COMMAND "${CMAKE_COMMAND}" -E rm -rf "${GLOWMERE_MANUALS_DIR}/man1" "${GLOWMERE_MANUALS_DIR}/completions"
  COMMAND man_pages "${GLOWMERE_MANUALS_DIR}"
  COMMAND "${CMAKE_COMMAND}" -E touch "${GLOWMERE_MANUALS_DIR}/written"
  DEPENDS man_pages
  COMMENT "Writing the manual pages and bash completion from the option tables")
add_custom_target(glowmere_manuals ALL DEPENDS "${GLOWMERE_MANUALS_DIR}/written")

install(DIRECTORY "${GLOWMERE_MANUALS_DIR}/man1/" DESTINATION "${CMAKE_INSTALL_MANDIR}/man1")
install(DIRECTORY "${GLOWMERE_MANUALS_DIR}/completions/"
        DESTINATION "${CMAKE_INSTALL_DATADIR}/bash-completion/completions")
install(FILES "${PROJECT_SOURCE_DIR}/data/glowmere.desktop" DESTINATION "${CMAKE_INSTALL_DATADIR}/applications")
