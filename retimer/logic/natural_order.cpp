#include "natural_order.h"

namespace tollex::retime {

namespace {

bool IsDigit(char16_t c) { return c >= u'0' && c <= u'9'; }

// A folder separator sorts before every character, so that "A\" comes before "A2\"; the two
// spellings of it are one.
char16_t Key(char16_t c) { return c == u'\\' || c == u'/' ? char16_t(1) : FoldCase(c); }

std::size_t LastSeparator(std::u16string_view path) {
    const auto at = path.find_last_of(u"\\/");
    return at == std::u16string_view::npos ? 0 : at + 1;
}

int CaseCompare(std::u16string_view a, std::u16string_view b) {
    for (std::size_t i = 0; i < a.size() && i < b.size(); ++i) {
        const char16_t x = Key(a[i]), y = Key(b[i]);
        if (x != y)
            return x < y ? -1 : 1;
    }
    return a.size() < b.size() ? -1 : a.size() > b.size() ? 1 : 0;
}

} // namespace

char16_t FoldCase(char16_t c) {
    if (c >= u'A' && c <= u'Z')
        return c + 32;
    if (c >= 0x00C0 && c <= 0x00DE && c != 0x00D7)
        return c + 32;
    if (c >= 0x0391 && c <= 0x03A9 && c != 0x03A2)
        return c + 32;
    if (c >= 0x0410 && c <= 0x042F)
        return c + 32;
    if (c >= 0x0400 && c <= 0x040F)
        return c + 80;
    if (c >= 0xFF21 && c <= 0xFF3A) // full-width A..Z
        return c + 32;
    return c;
}

int NaturalCompare(std::u16string_view a, std::u16string_view b) {
    std::size_t i = 0, j = 0;
    while (i < a.size() && j < b.size()) {
        if (IsDigit(a[i]) && IsDigit(b[j])) {
            std::size_t ei = i, ej = j;
            while (ei < a.size() && IsDigit(a[ei]))
                ++ei;
            while (ej < b.size() && IsDigit(b[ej]))
                ++ej;
            // Compare as numbers of any length: without leading zeros, the longer is larger.
            std::size_t si = i, sj = j;
            while (si + 1 < ei && a[si] == u'0')
                ++si;
            while (sj + 1 < ej && b[sj] == u'0')
                ++sj;
            if (ei - si != ej - sj)
                return ei - si < ej - sj ? -1 : 1;
            for (std::size_t k = 0; k < ei - si; ++k)
                if (a[si + k] != b[sj + k])
                    return a[si + k] < b[sj + k] ? -1 : 1;
            i = ei, j = ej;
            continue;
        }
        const char16_t x = Key(a[i]), y = Key(b[j]);
        if (x != y)
            return x < y ? -1 : 1;
        ++i, ++j;
    }
    if (i < a.size() || j < b.size())
        return i < a.size() ? 1 : -1;
    return CaseCompare(a, b);
}

bool PathBefore(std::u16string_view a, std::u16string_view b) {
    const std::size_t na = LastSeparator(a), nb = LastSeparator(b);
    // Most files of a run share their folder: one spelt the same needs no natural comparison.
    if (const auto fa = a.substr(0, na), fb = b.substr(0, nb); fa != fb)
        if (const int folder = NaturalCompare(fa, fb); folder != 0)
            return folder < 0;
    return NaturalCompare(a.substr(na), b.substr(nb)) < 0;
}

bool SamePath(std::u16string_view a, std::u16string_view b) { return CaseCompare(a, b) == 0; }

} // namespace tollex::retime
