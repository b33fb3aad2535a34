# Compiler settings shared by every target of ours (not by GoogleTest).

# Texts are written in UTF-8 and stored in the programs as code page 936 (GBK) bytes.
# A translation unit that holds Big5 texts asks for them with tollex_source_charset(file BIG5).
function(tollex_target_defaults target)
  if(MSVC)
    target_compile_options(${target} PRIVATE /W4 /source-charset:utf-8 /execution-charset:.936)
  else()
    target_compile_options(${target} PRIVATE -Wall -Wextra -finput-charset=UTF-8 -fexec-charset=GBK)
  endif()
  if(TOLLEX_SANITIZE AND NOT WIN32)
    target_compile_options(${target} PRIVATE -fsanitize=address,undefined -fno-sanitize-recover=all
                                             -fno-omit-frame-pointer)
    target_link_options(${target} PRIVATE -fsanitize=address,undefined)
  endif()
endfunction()

# Overrides the execution character set of one source file: BIG5 or GBK.
function(tollex_source_charset file charset)
  if(MSVC)
    if(charset STREQUAL "BIG5")
      set(cp .950)
    else()
      set(cp .936)
    endif()
    set_property(SOURCE ${file} APPEND PROPERTY COMPILE_OPTIONS /execution-charset:${cp})
  else()
    set_property(SOURCE ${file} APPEND PROPERTY COMPILE_OPTIONS -fexec-charset=${charset})
  endif()
endfunction()

if(WIN32 AND NOT MSVC)
  # Each executable needs nothing but the system's own DLLs.
  add_link_options(-static)
  # Release programs are small and stripped: each function in its own section, and sections
  # nothing refers to dropped by the linker.
  string(APPEND CMAKE_CXX_FLAGS_RELEASE " -Os -ffunction-sections -fdata-sections")
  string(APPEND CMAKE_C_FLAGS_RELEASE " -Os -ffunction-sections -fdata-sections")
  # The objects of the batch corrector's code also carry the compiler's own form for the
  # program's optimisation as a whole (tollex_without_exceptions); every other link takes
  # their machine code only.
  set(CMAKE_EXE_LINKER_FLAGS_RELEASE "${CMAKE_EXE_LINKER_FLAGS_RELEASE} -s -Wl,--gc-sections -fno-use-linker-plugin")
  set(CMAKE_SHARED_LINKER_FLAGS_RELEASE "${CMAKE_SHARED_LINKER_FLAGS_RELEASE} -s -Wl,--gc-sections")
endif()

# A GUI program of the suite: WIN32 subsystem, our defaults, on the Win32 pieces `win32_library`;
# among its sources its own .rc, which includes versioninfo.rc and app.manifest from win32/.
function(tollex_program_target name win32_library)
  add_executable(${name} WIN32 ${ARGN})
  tollex_target_defaults(${name})
  target_link_libraries(${name} PRIVATE ${win32_library})
  if(WIN32 AND NOT MSVC)
    target_sources(${name} PRIVATE ${PROJECT_SOURCE_DIR}/win32/terminate_handler.cpp)
  endif()
endfunction()

function(tollex_add_program name)
  tollex_program_target(${name} tollex_win32 ${ARGN})
endfunction()

# Code of the batch corrector, which catches no exception: a failed allocation ends the program
# where it happens, as it would uncaught. The Win32 build carries no unwind tables for it (they
# were a quarter of the program) and, with nothing of the program's built with exceptions, no
# unwinder either.
function(tollex_without_exceptions target)
  if(WIN32 AND NOT MSVC)
    target_compile_options(${target} PRIVATE -fno-exceptions -fno-asynchronous-unwind-tables)
    # Its objects also carry the compiler's own form, from which the program is optimised as one
    # whole when it is linked (a fifth smaller); the tests link their machine code as usual.
    target_compile_options(${target} PRIVATE $<$<CONFIG:Release>:-flto -ffat-lto-objects>)
  endif()
endfunction()

# A target of the Unicode batch corrector: its narrow texts are UTF-8, not code page 936.
function(tollex_unicode_target target)
  if(MSVC)
    target_compile_options(${target} PRIVATE /execution-charset:utf-8)
  else()
    target_compile_options(${target} PRIVATE -fexec-charset=UTF-8)
  endif()
  tollex_without_exceptions(${target})
endfunction()

# The batch corrector's program: on the Win32 pieces built without exceptions, and optimised
# as one whole, in one part: the compiler fails on this program when it splits it.
function(tollex_add_unicode_program name)
  tollex_program_target(${name} tollex_win32_noexcept ${ARGN})
  tollex_unicode_target(${name})
  if(WIN32 AND NOT MSVC)
    target_link_options(${name} PRIVATE $<$<CONFIG:Release>:-flto -flto-partition=one -fuse-linker-plugin>)
  endif()
endfunction()

# A program's platform-free logic, in the logic/ folder of its own: a static library with no
# <windows.h>, built natively and for Win32, on what the programs share (core/). Its native
# tests are in tests/ beside it.
function(tollex_logic_library name)
  add_library(${name} STATIC ${ARGN})
  target_link_libraries(${name} PUBLIC tollex_core)
  tollex_target_defaults(${name})
  if(TOLLEX_TESTS AND NOT WIN32)
    add_subdirectory(tests)
  endif()
endfunction()
