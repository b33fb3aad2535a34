// A floor's read of a whole file, through a buffer of its own: false when it cannot be opened.
#pragma once

#include "win32/unique_handle.h"

#include <windows.h>

#include <string>
#include <vector>

inline bool ReadToEnd(const std::wstring& path, std::vector<char>& buffer) {
    tollex::win::UniqueFile file(CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                             OPEN_EXISTING, 0, nullptr));
    if (!file)
        return false;
    DWORD got = 0;
    while (ReadFile(file.get(), buffer.data(), static_cast<DWORD>(buffer.size()), &got, nullptr) &&
           got > 0) {
    }
    return true;
}
