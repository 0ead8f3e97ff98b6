# Warnings every target of the project is built with.
add_library(glowmere_warnings INTERFACE)
target_compile_options(glowmere_warnings INTERFACE -Wall -Wextra)
