// The full path of a loaded module (the program itself for null), however long it is, its folder
// and the files beside it.
#pragma once

#include <windows.h>

#include <string>
#include <string_view>

namespace tollex::win {

// Its path, or empty if the system cannot say.
std::string ModuleFileName(HMODULE module = nullptr);
// The same path in UTF-16: whole even where the code page has no character for a part of it.
std::wstring ModuleFileNameW(HMODULE module = nullptr);

// The folder that holds the module's file ("C:\\Tollex"; "D:\\" at a drive's root); empty when the
// system cannot report the path.
std::wstring ModuleFolderW(HMODULE module = nullptr);
// `fileName` in that folder, as a full path: never a bare name, which the system would search
// other folders for. Empty when the system cannot report the path.
std::wstring FileBesideModuleW(std::wstring_view fileName, HMODULE module = nullptr);
// The same in the ANSI code page, split in UTF-16 (a GBK second byte may be 0x5C, a '\\').
std::string FileBesideModule(std::string_view fileName, HMODULE module = nullptr);

} // namespace tollex::win
