// Calling-convention spellings in one place. Only the MinGW-w64 GCC build is built and tested;
// any other compiler is stopped here until its spellings are added and checked against the
// maker's library.
#pragma once

#if defined(__MINGW32__)
#define TOLLEX_THISCALL __thiscall
#define TOLLEX_STDCALL __stdcall
#elif defined(__GNUC__)
#define TOLLEX_THISCALL __attribute__((thiscall))
#define TOLLEX_STDCALL __attribute__((stdcall))
#else
#error "only the MinGW-w64 (GCC) build is supported: define TOLLEX_THISCALL and TOLLEX_STDCALL"
#endif
