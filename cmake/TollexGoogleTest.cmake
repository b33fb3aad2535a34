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
# through CMAKE_CROSSCOMPILING_EMULATOR.
function(tollex_add_test name)
  add_executable(${name} ${ARGN})
  tollex_target_defaults(${name})
  target_link_libraries(${name} PRIVATE gtest_main)
  add_test(NAME ${name} COMMAND ${name})
  if(CMAKE_CROSSCOMPILING)
    # Under Wine a process that crashes (the test's own or a program it drives) can still end
    # with exit code 0 once the crash handler has printed its report: the report fails the test.
    set_tests_properties(${name} PROPERTIES FAIL_REGULAR_EXPRESSION "wine: Unhandled|Unhandled exception:")
  endif()
endfunction()
