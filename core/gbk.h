// Code page 936 (GBK) byte classes, for walking texts a character at a time.
//
// Platform-free code spells its few Chinese literals as GBK escapes ("\xC4\xEA" for 年), so
// that it compiles to the same bytes with any compiler; the programs' own texts are written in
// UTF-8 and compiled to GBK.
#pragma once

#include <cstddef>
#include <string_view>

namespace tollex {

// A lead byte, which starts a two-byte character; its second byte may be 0x40..0xFE, 0x5C ("\")
// included.
constexpr bool IsGbkLeadByte(unsigned char b) {
    return b >= 0x81 && b <= 0xFE;
}

// Number of characters in the first `bytes` bytes of a GBK text (a lone lead byte at the end
// counts as one character).
inline std::size_t GbkCharCount(std::string_view text, std::size_t bytes) {
    std::size_t chars = 0;
    for (std::size_t i = 0; i < bytes && i < text.size(); ++chars)
        i += IsGbkLeadByte(static_cast<unsigned char>(text[i])) && i + 1 < text.size() ? 2 : 1;
    return chars;
}

// Byte offset of character number `chars` of a GBK text (the text's size past its end).
inline std::size_t GbkByteOffset(std::string_view text, std::size_t chars) {
    std::size_t i = 0;
    for (std::size_t c = 0; c < chars && i < text.size(); ++c)
        i += IsGbkLeadByte(static_cast<unsigned char>(text[i])) && i + 1 < text.size() ? 2 : 1;
    return i < text.size() ? i : text.size();
}

} // namespace tollex
