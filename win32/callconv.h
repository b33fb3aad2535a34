// Calling-convention spellings in one place, so the code builds with MinGW GCC and MSVC.
#pragma once

#if defined(_MSC_VER) || defined(__MINGW32__)
#define TOLLEX_THISCALL __thiscall
#define TOLLEX_STDCALL __stdcall
#elif defined(__GNUC__)
#define TOLLEX_THISCALL __attribute__((thiscall))
#define TOLLEX_STDCALL __attribute__((stdcall))
#else
#error "unknown compiler: define TOLLEX_THISCALL and TOLLEX_STDCALL"
#endif
