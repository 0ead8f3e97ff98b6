# Present: the back buffer as the window shows it, through a small probe program of the graphics
# layer (the program itself draws nothing known yet).
add_executable(glowmere_present_probe present_probe.cpp)
target_link_libraries(glowmere_present_probe PRIVATE glowmere_gfx glowmere_os glowmere_warnings)
add_test(NAME e2e.present.upright
  COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/present_upright.sh $<TARGET_FILE:glowmere_present_probe>)
set_tests_properties(e2e.present.upright PROPERTIES LABELS e2e TIMEOUT 120)
