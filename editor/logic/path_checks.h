// Paths that name no file of the user's although the system would open something for them:
// wildcards (the search would pick some other file) and devices (CON, NUL:, COM1, "\\.\...").
#pragma once

#include <string_view>

namespace tollex::editor {

// A "*" or "?" anywhere but in the "?" of a "\\?\" or "\??\" prefix.
bool HasWildcards(std::string_view path);
// A device namespace path ("\\.\" anything; "\\?\" or "\??\" anything but a drive path, a UNC
// path or a volume path), or a reserved device name as the last part: any case, with or
// without a drive ("C:NUL"), an extension, trailing dots and blanks, or a colon after it.
bool NamesDevice(std::string_view path);

} // namespace tollex::editor
