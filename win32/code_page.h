// Text between a code page's bytes and UTF-16, for the places where an ANSI program meets a
// wide function or a wide text meets an ANSI one.
#pragma once

#include <windows.h>

#include <string>
#include <string_view>

namespace tollex::win {

// The UTF-16 text of `text`'s bytes in `codePage` (the ANSI code page unless named).
std::wstring FromCodePage(std::string_view text, UINT codePage = CP_ACP);
// The bytes of `text` in `codePage`; a character the code page lacks becomes its default
// character.
std::string ToCodePage(std::wstring_view text, UINT codePage = CP_ACP);

} // namespace tollex::win
