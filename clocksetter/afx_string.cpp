#include "clocksetter/afx_string.h"

#include <windows.h>

#include <cstdarg>
#include <cstdio>

CString CString::Left(int count) const {
    if (count <= 0)
        return {};
    return CString(m_str.substr(0, static_cast<std::size_t>(count)));
}

int CString::ReverseFindAfterFirst(char ch) const {
    // Walked from the start, character by character: a byte found backwards could be the
    // second byte of a two-byte character (0x5C, "\\", often is in code page 936).
    int found = -1;
    const int length = GetLength();
    for (int i = 0; i < length; ++i) {
        const char c = m_str[static_cast<std::size_t>(i)];
        if (IsDBCSLeadByte(static_cast<BYTE>(c)) && i + 1 < length)
            ++i;
        else if (c == ch && i >= 1)
            found = i;
    }
    return found;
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
