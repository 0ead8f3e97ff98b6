# Applies GLOWMERE_SANITIZE to every target that follows.
if(GLOWMERE_SANITIZE)
  add_compile_options(-fsanitize=${GLOWMERE_SANITIZE} -fno-omit-frame-pointer -fno-sanitize-recover=all)
  add_link_options(-fsanitize=${GLOWMERE_SANITIZE})
endif()

# Fuzzers: every target is instrumented for coverage; the fuzz executables link libFuzzer's main.
if(GLOWMERE_FUZZ)
  add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
endif()
