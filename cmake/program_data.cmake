# The program's data: the shader files and the frame textures every scene uses unless its folder
# holds its own copy (src/formats/program_data.h lists the same files). The build tree keeps a copy
# in share/glowmere at its top, laid out as an installation's <prefix>/share/glowmere, where the
# programs of the build tree find it above their own folders. Copied at build time, so that an
# edited shader file reaches the programs with the next build.
file(GLOB glowmere_shader_files CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/shaders/*.fx)
# Made by tools/make_textures; the demo keeps the committed ones.
set(glowmere_frame_textures bloom.png gaussKernel3.png halo.png ssaoRndTex.png sun.png w_distortion1.png
    w_normalmap.png)
list(TRANSFORM glowmere_frame_textures PREPEND ${PROJECT_SOURCE_DIR}/demo/textures/)

set(glowmere_data_folder ${CMAKE_BINARY_DIR}/share/glowmere)
set(glowmere_data_copies)
foreach(source IN LISTS glowmere_shader_files glowmere_frame_textures)
  cmake_path(GET source FILENAME name)
  if(source MATCHES "\\.fx$")
    set(copy ${glowmere_data_folder}/${name})
  else()
    set(copy ${glowmere_data_folder}/textures/${name})
  endif()
  cmake_path(GET copy PARENT_PATH copy_folder)
  add_custom_command(OUTPUT ${copy}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${copy_folder}
    COMMAND ${CMAKE_COMMAND} -E copy ${source} ${copy}
    DEPENDS ${source}
    COMMENT "Copying ${name} to the build tree's program data")
  list(APPEND glowmere_data_copies ${copy})
endforeach()
add_custom_target(glowmere_data ALL DEPENDS ${glowmere_data_copies})
# Every program, tool, benchmark and test of the build tree reads it.
add_dependencies(glowmere_engine glowmere_data)

