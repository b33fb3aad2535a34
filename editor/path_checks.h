// Paths that name no file of the user's although the system would open something for them:
// wildcards (the search would pick some other file) and devices (CON, NUL, COM1, "\\.\...").
#pragma once

#include <string_view>

namespace tollex::editor {

bool HasWildcards(std::string_view path);
// A device namespace path ("\\.\", "\\?\" + device) or a reserved device name as the last part,
// with or without an extension, in any case.
bool NamesDevice(std::string_view path);

} // namespace tollex::editor
