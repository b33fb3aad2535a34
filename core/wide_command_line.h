// A Unicode program's command line built from its path and arguments, quoted so that the C run
// time's rule (backslashes count only before a quotation mark) gives back every argument whole:
// "D:\" or a folder name ending in "\" keeps its last backslash, a blank stays inside.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tollex {

// `argument` in quotation marks, its backslashes before a quotation mark (its own or the
// closing one) doubled and its own quotation marks escaped.
std::wstring QuoteArgument(std::wstring_view argument);

// The program path in quotation marks (a path holds no quotation mark and needs no escape: the
// run time takes argument 0 up to the closing one), then each argument quoted, one blank apart.
std::wstring BuildCommandLine(std::wstring_view program,
                              const std::vector<std::wstring>& arguments);

} // namespace tollex
