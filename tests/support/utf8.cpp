#include "tests/support/utf8.h"

#include "win32/code_page.h"

namespace tollex::test_support {

std::string Utf8(const std::wstring& text) {
    return win::ToCodePage(text, CP_UTF8);
}

std::wstring Wide(const std::string& utf8) {
    return win::FromCodePage(utf8, CP_UTF8);
}

} // namespace tollex::test_support
