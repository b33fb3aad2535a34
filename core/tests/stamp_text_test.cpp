#include "core/stamp_text.h"

#include <gtest/gtest.h>

namespace tollex {
namespace {

TEST(StampText, LaysOutTheFieldsZeroPadded) {
    EXPECT_EQ(DateTimeToStampText({2009, 6, 19, 8, 5, 4}), "2009年06月19日 08时05分04秒");
    EXPECT_EQ(DateTimeToStampText({1980, 1, 1, 0, 0, 0}), "1980年01月01日 00时00分00秒");
    EXPECT_EQ(DateTimeToStampText({1, 12, 31, 23, 59, 59}), "0001年12月31日 23时59分59秒");
    EXPECT_EQ(DateTimeToStampText({2009, 6, 19, 8, 5, 4}).size(), 27u);
}

TEST(StampTextField, StripsBlanksAndControlBytesAndReadsAnInteger) {
    struct Case {
        std::string_view text;
        int position, length, expected;
    } cases[] = {
        {"2009", 1, 4, 2009},
        {" 6", 1, 2, 6},
        {"6 ", 1, 2, 6},
        {"  ", 1, 2, 0},
        {"20 9", 1, 4, 0},
        {"\t\x01"
         "7",
         1, 3, 7},
        {"ab", 1, 2, 0},
        {"xx12yy", 3, 2, 12},
        {"12", 2, 4, 2},
        {"12", 5, 2, 0},
        {"", 1, 4, 0},
        {"0000", 1, 4, 0},
        {"-5", 1, 2, -5},
        {"+5", 1, 2, 5},
        {"-", 1, 1, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(StampTextField(c.text, c.position, c.length), c.expected)
            << "text '" << c.text << "' at " << c.position << " length " << c.length;
}

TEST(StampTextToDateTime, AcceptsAndRefusesByTheCalendar) {
    struct Case {
        std::string_view text;
        bool ok;
        LocalDateTime expected;
    } cases[] = {
        {"2009年06月19日 08时05分04秒", true, {2009, 6, 19, 8, 5, 4}},
        {"1980年01月01日 00时00分00秒", true, {1980, 1, 1, 0, 0, 0}},
        {"2009年06月19日   时  分  秒", true, {2009, 6, 19, 0, 0, 0}}, // blank time is midnight
        {"2008年02月29日 12时00分00秒", true, {2008, 2, 29, 12, 0, 0}},
        {"2000年02月29日 12时00分00秒", true, {2000, 2, 29, 12, 0, 0}},
        {"2009年02月29日 12时00分00秒", false, {}},
        {"1900年02月29日 12时00分00秒", false, {}},
        {"2009年04月31日 12时00分00秒", false, {}},
        {"2009年06月19日 24时00分00秒", false, {}},
        {"2009年06月19日 23时60分00秒", false, {}},
        {"2009年06月19日 23时59分60秒", false, {}},
        {"2009年06月19日 23时59分59秒", true, {2009, 6, 19, 23, 59, 59}},
        {"0000年06月19日 08时05分04秒", false, {}},
        {"2009年00月19日 08时05分04秒", false, {}},
        {"2009年13月19日 08时05分04秒", false, {}},
        {"2009年06月00日 08时05分04秒", false, {}},
        {"20 9年06月19日 08时05分04秒", false, {}}, // a gap inside the year reads as 0
        {"2009年 6月19日 08时05分04秒", true, {2009, 6, 19, 8, 5, 4}},
        {"1979年12月31日 23时59分59秒", true, {1979, 12, 31, 23, 59, 59}},
        {"2100年01月01日 00时00分00秒", true, {2100, 1, 1, 0, 0, 0}},
        {"9999年12月31日 23时59分59秒", true, {9999, 12, 31, 23, 59, 59}},
        {"0001年01月01日 00时00分00秒", true, {1, 1, 1, 0, 0, 0}},
        {"    年  月  日   时  分  秒", false, {}},
        {"", false, {}},
    };
    for (const auto& c : cases) {
        LocalDateTime dt{1, 2, 3, 4, 5, 6};
        EXPECT_EQ(StampTextToDateTime(c.text, dt), c.ok) << c.text;
        EXPECT_EQ(dt, c.expected) << c.text; // cleared to zero on failure
    }
}

TEST(DosFileDate, PacksFieldsAndStoresAnOddSecondOneLower) {
    EXPECT_EQ(DateTimeToFileDate({1980, 1, 1, 0, 0, 0}), 0x00210000u);
    EXPECT_EQ(DateTimeToFileDate({2009, 6, 19, 8, 5, 4}),
              ((29u << 9 | 6u << 5 | 19u) << 16) | (8u << 11 | 5u << 5 | 2u));
    EXPECT_EQ(DateTimeToFileDate({2099, 12, 31, 23, 59, 59}) & 0x1F, 29u);
    EXPECT_EQ(DateTimeToFileDate({2009, 6, 19, 8, 5, 17}) & 0x1F, 8u);
    EXPECT_EQ(DateTimeToFileDate({1979, 12, 31, 23, 59, 59}), 0u);
    EXPECT_EQ(DateTimeToFileDate({2100, 1, 1, 0, 0, 0}), 0u);
}

TEST(DosFileDate, UnpacksAndRefusesFieldsOutOfRange) {
    LocalDateTime dt;
    ASSERT_TRUE(FileDateToDateTime(0x00210000u, dt));
    EXPECT_EQ(dt, (LocalDateTime{1980, 1, 1, 0, 0, 0}));
    ASSERT_TRUE(
        FileDateToDateTime((127u << 9 | 12u << 5 | 31u) << 16 | (23u << 11 | 59u << 5 | 29u), dt));
    EXPECT_EQ(dt, (LocalDateTime{2107, 12, 31, 23, 59, 58}));
    const std::uint32_t bad[] = {
        0,                                  // day 0, month 0
        (1u << 5 | 0u) << 16,               // day 0
        (13u << 5 | 1u) << 16,              // month 13
        (29u << 9 | 2u << 5 | 29u) << 16,   // 29 February 2009
        (1u << 5 | 1u) << 16 | (24u << 11), // hour 24
        (1u << 5 | 1u) << 16 | (60u << 5),  // minute 60
        (1u << 5 | 1u) << 16 | 30u,         // second 60
    };
    for (auto packed : bad)
        EXPECT_FALSE(FileDateToDateTime(packed, dt)) << std::hex << packed;
}

// Packing is the inverse of unpacking over every valid DOS date and every DOS time
// from 1980 to 2099.
TEST(DosFileDate, PackingInvertsUnpackingOverTheWholeRange) {
    int dates = 0;
    for (std::uint32_t date = 0; date <= 0xFFFF; ++date) {
        LocalDateTime dt;
        if (!FileDateToDateTime(date << 16, dt) || dt.year > 2099)
            continue;
        ++dates;
        ASSERT_EQ(DateTimeToFileDate(dt), date << 16) << std::hex << date;
    }
    EXPECT_EQ(dates, 43830); // days from 1980-01-01 to 2099-12-31
    int times = 0;
    for (std::uint32_t time = 0; time <= 0xFFFF; ++time) {
        LocalDateTime dt;
        if (!FileDateToDateTime(0x00210000u | time, dt))
            continue;
        ++times;
        ASSERT_EQ(DateTimeToFileDate(dt), 0x00210000u | time) << std::hex << time;
        dt.second += 1; // odd seconds fall to the even one below
        ASSERT_EQ(DateTimeToFileDate(dt), 0x00210000u | time) << std::hex << time;
    }
    EXPECT_EQ(times, 24 * 60 * 30);
}

} // namespace
} // namespace tollex
