// The platform-free case fold against the system's own comparison of file names: two letters
// fold the same exactly where CompareStringOrdinal without case finds them equal.
#include "retimer/logic/natural_order.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace tollex::retimer {
namespace {

bool SystemSame(wchar_t a, wchar_t b) { return ::CompareStringOrdinal(&a, 1, &b, 1, TRUE) == CSTR_EQUAL; }

std::string Hex(unsigned c) {
    char text[8];
    std::snprintf(text, sizeof text, "%04X", c);
    return text;
}

TEST(FoldCase, FoldsTheSameWhereTheSystemComparesEqual) {
    std::string merged, apart;
    int mergedCount = 0, apartCount = 0;
    for (unsigned c = 1; c <= 0xFFFF; ++c) {
        if (c >= 0xD800 && c < 0xE000)
            continue;
        const wchar_t letter = static_cast<wchar_t>(c);
        const wchar_t folded = static_cast<wchar_t>(retime::FoldCase(static_cast<char16_t>(c)));
        // Folded together only where the system takes them for one letter.
        if (!SystemSame(letter, folded) && ++mergedCount <= 10)
            merged += " " + Hex(c) + "->" + Hex(folded);
        // Every letter the system takes for its upper case folds as that does: then two that the
        // system takes for one (one upper case) fold the same.
        wchar_t upper = letter;
        ::CharUpperBuffW(&upper, 1);
        if (upper != letter && SystemSame(letter, upper) &&
            retime::FoldCase(static_cast<char16_t>(c)) != retime::FoldCase(static_cast<char16_t>(upper)) &&
            ++apartCount <= 10)
            apart += " " + Hex(c) + "/" + Hex(upper);
    }
    EXPECT_EQ(mergedCount, 0) << "folded together, compared apart:" << merged;
    EXPECT_EQ(apartCount, 0) << "compared equal, folded apart:" << apart;
    // The pairs the import meets on recorders.
    for (const auto& [a, b] : {std::pair{L'\u0100', L'\u0101'},
                               {L'\u0416', L'\u0436'},
                               {L'\u03A3', L'\u03C3'},
                               {L'\uFF21', L'\uFF41'},
                               {L'\u1EA0', L'\u1EA1'}}) {
        EXPECT_TRUE(SystemSame(a, b));
        EXPECT_EQ(retime::FoldCase(a), retime::FoldCase(b)) << Hex(a);
    }
}

} // namespace
} // namespace tollex::retimer
