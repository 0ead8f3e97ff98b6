# The installed tree as a Debian package and as a .tar.gz: `cpack -G DEB` or `cpack -G TGZ` in the
# build folder, after the build.
set(CPACK_PACKAGE_NAME glowmere)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Glowmere")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "real-time 3D scene player with music")
set(CPACK_PACKAGE_DESCRIPTION
    "Glowmere plays a scene folder (scene files, meshes, textures, music) in real time with\n"
    "shadows, water, probes, flares and light propagation volumes, in step with its music.\n"
    "The package holds the player, glowmere-check, glowmere-inspect, glowmere-capture, the\n"
    "shader files and frame textures every scene uses, and a demo scene.")
string(JOIN "" CPACK_PACKAGE_DESCRIPTION ${CPACK_PACKAGE_DESCRIPTION})
set(CPACK_GENERATOR "DEB;TGZ")
set(CPACK_STRIP_FILES ON)

set(GLOWMERE_PACKAGE_MAINTAINER "Glowmere maintainers <glowmere@localhost>"
    CACHE STRING "The Maintainer field of the Debian package")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${GLOWMERE_PACKAGE_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SECTION graphics)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# The shared libraries the programs link are found by dpkg-shlibdeps. Added by hand only what it
# cannot see: the programs the tools start (ffmpeg, for glowmere-capture --video) and the GL
# libraries and Mesa drivers that libepoxy loads at run time.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "ffmpeg, libegl1, libgl1, libgl1-mesa-dri")

include(CPack)
