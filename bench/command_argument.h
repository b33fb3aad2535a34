// The one argument of a floor program: its command line after the program's own (quoted or
// not) path, without quotes.
#pragma once

#include <windows.h>

#include <string>

inline std::wstring CommandArgument() {
    const wchar_t* p = GetCommandLineW();
    if (*p == L'"') {
        for (++p; *p && *p != L'"'; ++p) {
        }
        if (*p)
            ++p;
    } else {
        while (*p && *p != L' ')
            ++p;
    }
    while (*p == L' ')
        ++p;
    std::wstring argument;
    for (; *p; ++p)
        if (*p != L'"')
            argument += *p;
    return argument;
}
