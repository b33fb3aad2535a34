// The arguments of a floor program: its command line after the program's own (quoted or not)
// path, without quotes, as one argument or as quoted ones.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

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

// The arguments after the program's own path, each quoted or ended by a blank.
inline std::vector<std::wstring> CommandArguments() {
    std::vector<std::wstring> arguments;
    const wchar_t* p = GetCommandLineW();
    bool first = true;
    while (*p) {
        while (*p == L' ')
            ++p;
        if (!*p)
            break;
        std::wstring argument;
        const bool quoted = *p == L'"';
        if (quoted)
            ++p;
        for (; *p && (quoted ? *p != L'"' : *p != L' '); ++p)
            argument += *p;
        if (*p == L'"')
            ++p;
        if (!first)
            arguments.push_back(argument);
        first = false;
    }
    return arguments;
}
