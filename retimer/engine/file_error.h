// What a failed file call tells the user: a file gone, held open, or denied, by its reason; any
// other error by its number.
#pragma once

#include <windows.h>

#include <string>

namespace tollex::retimer {

// `what` is the step that failed, e.g. "cannot be opened".
std::string FileErrorText(const char* what, DWORD error);

} // namespace tollex::retimer
