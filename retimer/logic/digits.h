// Zero-padded decimal and fixed-width hexadecimal numbers in texts, without printf (whose
// formatting engine would be a good part of the program's size).
#pragma once

#include <cstdint>
#include <string>

namespace tollex::retime {

// At least `width` digits; a minus sign before them for a negative value.
template <typename String> void AppendDecimal(String& out, std::int64_t value, int width = 1) {
    std::uint64_t magnitude = value < 0 ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
    typename String::value_type digits[24];
    int n = 0;
    do {
        digits[n++] = static_cast<typename String::value_type>('0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude != 0);
    if (value < 0)
        out.push_back('-');
    for (int pad = n; pad < width; ++pad)
        out.push_back('0');
    while (n > 0)
        out.push_back(digits[--n]);
}

// Exactly `width` upper-case hexadecimal digits of the low bits of value.
inline void AppendHex(std::string& out, std::uint32_t value, int width) {
    for (int shift = 4 * (width - 1); shift >= 0; shift -= 4)
        out.push_back("0123456789ABCDEF"[(value >> shift) & 0xF]);
}

} // namespace tollex::retime
