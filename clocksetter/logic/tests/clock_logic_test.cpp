// The clock setter's platform-free pieces: the stored bytes of its three text sets, the
// language choice, the time payload, and whether the start-up show request would hide the
// first window.
#include <gtest/gtest.h>

#include <string>

#include "clocksetter/logic/clock_texts.h"
#include "clocksetter/logic/startup_show.h"
#include "clocksetter/logic/time_payload.h"

namespace tollex {
namespace {

struct StoredText {
    const char* name;
    const char* stored;
    const char* expected; // written as escapes, independent of the compiler's conversion
};

void ExpectBytes(const StoredText& t) {
    EXPECT_EQ(std::string(t.stored), std::string(t.expected)) << t.name;
}

TEST(ClockTexts, EnglishSetIsExactAscii) {
    const auto& s = EnglishClockTexts();
    const StoredText cases[] = {
        {"caption 0", s.captions[0], "Error"},
        {"caption 1", s.captions[1], "Warning"},
        {"caption 2", s.captions[2], "Information"},
        {"caption 3", s.captions[3], "Success"},
        {"message 0", s.messages[0],
         "Can not find record device,please insert into record\x20\x20"
         "device!"},
        {"message 1", s.messages[1], "Failed to set record device time!"},
        {"message 2", s.messages[2], "Success on setting record device time %s!"},
    };
    for (const auto& c : cases)
        ExpectBytes(c);
}

TEST(ClockTexts, SimplifiedSetIsGbk) {
    const auto& s = SimplifiedClockTexts();
    EXPECT_EQ(s.codePage, 936u);
    const StoredText cases[] = {
        {"caption 0", s.captions[0], "\xB4\xED\xCE\xF3"},
        {"caption 1", s.captions[1], "\xBE\xAF\xB8\xE6"},
        {"caption 2", s.captions[2], "\xCC\xE1\xCA\xBE"},
        {"caption 3", s.captions[3], "\xB3\xC9\xB9\xA6"},
        {"message 0", s.messages[0],
         "\xB2\xBB\xC4\xDC\xD5\xD2\xB5\xBD\xC2\xBC\xD2\xF4\xC9\xE8\xB1\xB8\xA3\xAC\xC7\xEB\xB2\xE5"
         "\xC8\xEB\xC2\xBC\xD2\xF4\xC9\xE8\xB1\xB8!"},
        {"message 1", s.messages[1],
         "\xC9\xE8\xD6\xC3\xC2\xBC\xD2\xF4\xC9\xE8\xB1\xB8\xCA\xB1\xBC\xE4\xCA\xA7\xB0\xDC!"},
        {"message 2", s.messages[2],
         "\xB3\xC9\xB9\xA6\xC9\xE8\xD6\xC3\xC2\xBC\xD2\xF4\xC9\xE8\xB1\xB8\xCA\xB1\xBC\xE4%s!"},
    };
    for (const auto& c : cases)
        ExpectBytes(c);
}

TEST(ClockTexts, TraditionalSetIsBig5WithAsciiRangeSecondBytes) {
    const auto& s = TraditionalClockTexts();
    EXPECT_EQ(s.codePage, 950u);
    const StoredText cases[] = {
        {"caption 0", s.captions[0], "\xBF\xF9\xBB\x7E"},
        {"caption 1", s.captions[1], "\xC4\xB5\xA7\x69"},
        {"caption 2", s.captions[2], "\xB4\xA3\xA5\xDC"},
        {"caption 3", s.captions[3], "\xA6\xA8\xA5\x5C"},
        {"message 0", s.messages[0],
         "\xA4\xA3\xAF\xE0\xA7\xE4\xA8\xEC\xBF\xFD\xAD\xB5\xB3\x5D\xB3\xC6\xA1\x41\xBD\xD0\xB4\xA1"
         "\xA4\x4A\xBF\xFD\xAD\xB5\xB3\x5D\xB3\xC6!"},
        {"message 1", s.messages[1],
         "\xB3\x5D\xB8\x6D\xBF\xFD\xAD\xB5\xB3\x5D\xB3\xC6\xAE\xC9\xB6\xA1\xA5\xA2\xB1\xD1!"},
        {"message 2", s.messages[2],
         "\xA6\xA8\xA5\x5C\xB3\x5D\xB8\x6D\xBF\xFD\xAD\xB5\xB3\x5D\xB3\xC6\xAE\xC9\xB6\xA1%s!"},
    };
    for (const auto& c : cases)
        ExpectBytes(c);
}

TEST(ClockTexts, OnlyTheFourExactLanguageIdsPickAChineseSet) {
    struct Case {
        std::uint16_t id;
        const ClockTextSet* expected;
    };
    const Case cases[] = {
        {0x0804, &SimplifiedClockTexts()},
        {0x0404, &TraditionalClockTexts()},
        {0x0C04, &TraditionalClockTexts()},
        {0x1004, &TraditionalClockTexts()},
        {0x1404, nullptr} /* Macao */,
        {0x0004, nullptr} /* neutral Chinese */,
        {0x7C04, nullptr},
        {0x0409, nullptr},
        {0x0000, nullptr},
        {0x0805, nullptr},
        {0x8804, nullptr},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ChineseClockTextsFor(c.id), c.expected) << std::hex << c.id;
}

std::tm Tm(int year, int month, int day, int hour, int minute, int second) {
    std::tm t{};
    t.tm_year = year - 1900;
    t.tm_mon = month - 1;
    t.tm_mday = day;
    t.tm_hour = hour;
    t.tm_min = minute;
    t.tm_sec = second;
    t.tm_wday = 3;
    return t;
}

TEST(TimePayload, RecordTakesTheFieldsOfTheLocalBreakdown) {
    const std::tm t = Tm(2024, 3, 5, 14, 7, 9);
    const auto r = LocalTimeRecordFrom(&t);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->year, 2024);
    EXPECT_EQ(r->month, 3);
    EXPECT_EQ(r->day, 5);
    EXPECT_EQ(r->hour, 14);
    EXPECT_EQ(r->minute, 7);
    EXPECT_EQ(r->second, 9);
    EXPECT_EQ(r->dayOfWeek, 0); // neither set nor read
    EXPECT_EQ(r->milliseconds, 0);
}

TEST(TimePayload, NoBreakdownGivesNoRecord) {
    EXPECT_FALSE(LocalTimeRecordFrom(nullptr));
}

TEST(TimePayload, PackedAsPlainBytesInAZeroFilledBuffer) {
    struct Case {
        std::tm local;
        unsigned char expected[7];
    };
    const Case cases[] = {
        {Tm(2024, 3, 5, 14, 7, 9), {0xE8, 0x07, 0x03, 0x05, 0x0E, 0x07, 0x09}},
        {Tm(1999, 12, 31, 23, 59, 59), {0xCF, 0x07, 0x0C, 0x1F, 0x17, 0x3B, 0x3B}},
        {Tm(2000, 1, 1, 0, 0, 0), {0xD0, 0x07, 0x01, 0x01, 0x00, 0x00, 0x00}},
        {Tm(2048, 2, 29, 12, 30, 0), {0x00, 0x08, 0x02, 0x1D, 0x0C, 0x1E, 0x00}},
        {Tm(2303, 6, 15, 1, 2, 3), {0xFF, 0x08, 0x06, 0x0F, 0x01, 0x02, 0x03}},
    };
    for (const auto& c : cases) {
        const auto buffer = PackTimePayload(*LocalTimeRecordFrom(&c.local));
        for (int i = 0; i < kTimePayloadLength; ++i)
            EXPECT_EQ(buffer[i], c.expected[i]) << "byte " << i << " of " << c.local.tm_year;
        for (std::size_t i = kTimePayloadLength; i < buffer.size(); ++i)
            EXPECT_EQ(buffer[i], 0) << "byte " << i;
    }
}

TEST(StartupShow, OnlyARequestToHideOrMinimiseAsksForTheThrowawayWindow) {
    struct Case {
        std::uint32_t flags;
        std::uint16_t show;
        bool hides;
    };
    constexpr std::uint32_t kUse = 0x1; // STARTF_USESHOWWINDOW
    const Case cases[] = {
        // Requested: hide, minimised, minimise, minimised without activation, forced minimise.
        {kUse, 0, true},
        {kUse, 2, true},
        {kUse, 6, true},
        {kUse, 7, true},
        {kUse, 11, true},
        // Requested states that show the window: normal, maximised, no-activate, show,
        // show-NA, restore, default, and values beyond the known ones.
        {kUse, 1, false},
        {kUse, 3, false},
        {kUse, 4, false},
        {kUse, 5, false},
        {kUse, 8, false},
        {kUse, 9, false},
        {kUse, 10, false},
        {kUse, 12, false},
        {kUse, 0xFFFF, false},
        // No request (a double click, a plain start): wShowWindow means nothing, even 0.
        {0, 0, false},
        {0, 2, false},
        {0, 7, false},
        {0, 1, false},
        // Other start-up flags do not make a request.
        {0x2 | 0x4 | 0x100, 0, false},
        {0x100 | kUse, 0, true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(StartupShowHidesFirstWindow(c.flags, c.show), c.hides)
            << "flags " << c.flags << " show " << c.show;
}

} // namespace
} // namespace tollex
