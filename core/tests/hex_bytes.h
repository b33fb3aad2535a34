// Tests compare stored texts as hexadecimal bytes ("D0 DE B8 C4"), readable in a failure.
#pragma once

#include <string>
#include <string_view>

namespace tollex::testing {

inline std::string HexBytes(std::string_view s) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : s) {
        if (!out.empty())
            out += ' ';
        out += kDigits[c >> 4];
        out += kDigits[c & 15];
    }
    return out;
}

} // namespace tollex::testing
