# Lists the test suites of a GoogleTest program into a CMake file that sets `suites`, so that
# CTest runs one process per suite of whatever suites the program holds.
#   cmake -D program=<test program> -D output=<file to write> -P list_suites.cmake
set(listing "${output}.json")
execute_process(COMMAND "${program}" --gtest_list_tests "--gtest_output=json:${listing}"
                RESULT_VARIABLE result OUTPUT_QUIET ERROR_VARIABLE errors)
if(NOT result EQUAL 0 OR NOT EXISTS "${listing}")
  message(FATAL_ERROR "${program} could not list its tests (${result}): ${errors}")
endif()
file(READ "${listing}" json)
string(JSON count LENGTH "${json}" testsuites)
set(suites "")
if(count GREATER 0)
  math(EXPR last "${count} - 1")
  foreach(index RANGE ${last})
    string(JSON suite GET "${json}" testsuites ${index} name)
    list(APPEND suites "${suite}")
  endforeach()
endif()
file(WRITE "${output}" "set(suites \"${suites}\")\n")
