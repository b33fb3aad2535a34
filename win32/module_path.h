// The full path of a loaded module (the program itself for null), however long it is.
#pragma once

#include <windows.h>

#include <string>

namespace tollex::win {

// Empty when the system cannot report the path.
std::string ModuleFileName(HMODULE module = nullptr);
// The same path in UTF-16: whole even where the code page has no character for a part of it.
std::wstring ModuleFileNameW(HMODULE module = nullptr);

} // namespace tollex::win
