# Applies GLOWMERE_SANITIZE to every target that follows.
if(GLOWMERE_SANITIZE)
  add_compile_options(-fsanitize=${GLOWMERE_SANITIZE} -fno-omit-frame-pointer -fno-sanitize-recover=all)
  add_link_options(-fsanitize=${GLOWMERE_SANITIZE})
endif()
