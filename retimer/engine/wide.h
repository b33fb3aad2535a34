// UTF-16 texts between the core's std::u16string and the W functions' wchar_t, and UTF-8.
#pragma once

#include <string>
#include <string_view>

namespace tollex::retimer {

inline std::wstring Wide(std::u16string_view text) { return std::wstring(text.begin(), text.end()); }
inline std::u16string U16(std::wstring_view text) { return std::u16string(text.begin(), text.end()); }

std::string Utf8(std::wstring_view text);
std::wstring WideFromUtf8(std::string_view text); // bad bytes become U+FFFD

} // namespace tollex::retimer
