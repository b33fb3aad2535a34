# Under Wine a process that crashes (a test's own or a program it drives) can still end with
# exit code 0 once the crash handler has printed its report: the report fails the test.
set(TOLLEX_WINE_CRASH_REPORT "wine: Unhandled|Unhandled exception:")

# The tests of `dir` and of every directory under it.
function(tollex_tests_under dir out)
  get_property(tests DIRECTORY ${dir} PROPERTY TESTS)
  get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(sub IN LISTS subdirs)
    tollex_tests_under(${sub} more)
    list(APPEND tests ${more})
  endforeach()
  set(${out} ${tests} PARENT_SCOPE)
endfunction()

# Writes `file`, for CTest to read after every test is known: each test of the tree fails on
# the crash report (tests/crash_report/every_test includes it).
function(tollex_fail_tests_on_crash_reports file)
  tollex_tests_under(${CMAKE_SOURCE_DIR} tests)
  set(text "# Made by CMake (cmake/TollexWineCrashReports.cmake).\n")
  foreach(test IN LISTS tests)
    string(APPEND text "set_tests_properties([==[${test}]==] PROPERTIES "
                       "FAIL_REGULAR_EXPRESSION [==[${TOLLEX_WINE_CRASH_REPORT}]==])\n")
  endforeach()
  file(CONFIGURE OUTPUT ${file} CONTENT "${text}" @ONLY)
endfunction()
