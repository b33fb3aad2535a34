# GoogleTest from Debian's source package (/usr/src/googletest), or another copy named by
# TOLLEX_GTEST_SOURCE (a Windows build points it at its own checkout).
set(TOLLEX_GTEST_SOURCE "/usr/src/googletest" CACHE PATH "GoogleTest source tree")
if(NOT EXISTS ${TOLLEX_GTEST_SOURCE}/CMakeLists.txt)
  message(FATAL_ERROR "GoogleTest source not found at ${TOLLEX_GTEST_SOURCE}: install googletest "
                      "(scripts/setup.sh) or set TOLLEX_GTEST_SOURCE")
endif()
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
set(gtest_force_shared_crt ON CACHE BOOL "" FORCE)
add_subdirectory(${TOLLEX_GTEST_SOURCE} ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL SYSTEM)
if(TOLLEX_SANITIZE AND NOT WIN32)
  foreach(lib gtest gtest_main)
    target_compile_options(${lib} PRIVATE -fsanitize=address,undefined -fno-omit-frame-pointer)
  endforeach()
endif()

# One test executable is one test process (Wine starts slowly); CTest runs cross-built ones
# through CMAKE_CROSSCOMPILING_EMULATOR. After WRAPPER, a command that the test runs under
# (it prepares something around the test, e.g. retimer/cli/e2e/with_recordings.sh --).
function(tollex_add_test name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "WRAPPER")
  add_executable(${name} ${arg_UNPARSED_ARGUMENTS})
  tollex_target_defaults(${name})
  target_link_libraries(${name} PRIVATE gtest_main)
  if(arg_WRAPPER)
    add_test(NAME ${name} COMMAND ${arg_WRAPPER} ${CMAKE_CROSSCOMPILING_EMULATOR} $<TARGET_FILE:${name}>)
  else()
    add_test(NAME ${name} COMMAND ${name})
  endif()
  if(CMAKE_CROSSCOMPILING)
    # Also set for every test of the tree at its end (cmake/TollexWineCrashReports.cmake); set
    # here too, for a ctest run inside this test's folder of the build.
    set_tests_properties(${name} PROPERTIES FAIL_REGULAR_EXPRESSION "${TOLLEX_WINE_CRASH_REPORT}")
  endif()
endfunction()

# Copies programs (targets) beside the tests of this folder at every build, before any of the
# tests is built (a post-build step of a test would miss a rebuilt program while the test itself
# is unchanged): tollex_programs_beside(TESTS test... PROGRAMS target...).
function(tollex_programs_beside)
  cmake_parse_arguments(PARSE_ARGV 0 arg "" "" "TESTS;PROGRAMS")
  set(files)
  foreach(program IN LISTS arg_PROGRAMS)
    list(APPEND files $<TARGET_FILE:${program}>)
  endforeach()
  list(GET arg_TESTS 0 first)
  list(JOIN arg_PROGRAMS ", " programs)
  list(JOIN arg_TESTS ", " tests)
  add_custom_target(${first}_programs
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${files} ${CMAKE_CURRENT_BINARY_DIR}
    COMMENT "Copying ${programs} beside ${tests}")
  add_dependencies(${first}_programs ${arg_PROGRAMS})
  foreach(test IN LISTS arg_TESTS)
    add_dependencies(${test} ${first}_programs)
  endforeach()
endfunction()
