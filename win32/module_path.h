// The full path of a loaded module (the program itself for null), however long it is.
#pragma once

#include <windows.h>

#include <string>

namespace tollex::win {

// Empty when the system cannot report the path.
std::string ModuleFileName(HMODULE module = nullptr);

} // namespace tollex::win
