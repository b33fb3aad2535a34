// Full paths of any length: the \\?\ form the W functions take past 260 characters, and the
// plain form that messages, journals and reports show.
#pragma once

#include <optional>
#include <string>

namespace tollex::retimer {

// "C:\a" -> "\\?\C:\a", "\\server\share\a" -> "\\?\UNC\server\share\a"; a \\?\ path unchanged.
std::wstring LongPath(const std::wstring& fullPath);

// Makes a folder of a full path and those on the way to it that are missing; true when it is
// there.
bool MakeFolders(const std::wstring& fullPath);

// The full path of what the user typed (relative to the current folder), without \\?\.
std::optional<std::wstring> FullPath(const std::wstring& given);

} // namespace tollex::retimer
