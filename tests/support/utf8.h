// UTF-8 and UTF-16 for the tests: failure messages, files other programs write, names that no
// code page holds.
#pragma once

#include <string>

namespace tollex::test_support {

std::string Utf8(const std::wstring& text);
std::wstring Wide(const std::string& utf8);

} // namespace tollex::test_support
