#include "afx_string.h"

#include <cstdarg>
#include <cstdio>

CString CString::Left(int count) const {
    if (count <= 0)
        return {};
    return CString(m_str.substr(0, static_cast<std::size_t>(count)));
}

int CString::ReverseFindAfterFirst(char ch) const {
    for (int i = GetLength() - 1; i >= 1; --i)
        if (m_str[static_cast<std::size_t>(i)] == ch)
            return i;
    return -1;
}

void CString::Format(const char* format, ...) {
    va_list args;
    va_start(args, format);
    va_list copy;
    va_copy(copy, args);
    const int length = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    if (length < 0) {
        m_str.clear();
    } else {
        std::string text(static_cast<std::size_t>(length) + 1, '\0');
        std::vsnprintf(text.data(), text.size(), format, args);
        text.resize(static_cast<std::size_t>(length));
        m_str = std::move(text);
    }
    va_end(args);
}
