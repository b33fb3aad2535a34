// The system's own text for an error code, for the boxes that say why something failed.
#pragma once

#include <windows.h>

#include <string>

namespace tollex::win {

// The system's text for `code` in its language, without the line break at its end; "" when it has
// none.
std::wstring SystemText(DWORD code);
// The same, but "错误代码 N" when the system has no text for the code.
std::wstring SystemErrorText(DWORD code);

} // namespace tollex::win
