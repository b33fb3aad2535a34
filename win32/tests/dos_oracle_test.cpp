// The DOS date and time conversions agree with the system's own, over the whole DOS range.
#include "core/stamp_text.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <cstdio>
#include <string>

namespace tollex {
namespace {

// The system's reading of a DOS date and time, through DosDateTimeToFileTime and
// FileTimeToSystemTime; false when the system refuses it.
bool SystemReading(WORD date, WORD time, LocalDateTime& dt) {
    FILETIME ft;
    SYSTEMTIME st;
    if (!DosDateTimeToFileTime(date, time, &ft) || !FileTimeToSystemTime(&ft, &st))
        return false;
    dt = {st.wYear, st.wMonth, st.wDay, st.wHour, st.wMinute, st.wSecond};
    return true;
}

// Every DOS date (with a few times), and every DOS time (with a few dates).
TEST(DosOracle, FileDateToDateTimeAgreesWithTheSystemAndPackingInvertsIt) {
    const WORD someTimes[] = {0, 0xBF7D /* 23:59:58 */, 0x60A2 /* 12:05:04 */};
    const WORD someDates[] = {0x0021 /* 1980-01-01 */, 0x3A73 /* 2009-03-19 */,
                              0xFF9F /* 2107-12-31 */};
    int agreed = 0;
    int oursOnly = 0; // accepted by ours, refused by the system
    std::string firstOursOnly;
    auto check = [&](WORD date, WORD time) {
        LocalDateTime ours, system;
        const bool oursOk = FileDateToDateTime(static_cast<std::uint32_t>(date) << 16 | time, ours);
        const bool systemOk = SystemReading(date, time, system);
        if (oursOk && systemOk) {
            ++agreed;
            ASSERT_EQ(ours, system) << std::hex << date << " " << time;
            if (ours.year <= 2099) {
                ASSERT_EQ(DateTimeToFileDate(ours), static_cast<std::uint32_t>(date) << 16 | time);
            }
        } else if (systemOk) {
            // Wine's DosDateTimeToFileTime accepts 29 February of a common year (and rolls it
            // over to 1 March); ours refuses it as Windows does. Nothing else may differ.
            const int year = 1980 + (date >> 9), month = (date >> 5) & 15, day = date & 31;
            ASSERT_TRUE(month == 2 && day == 29 && !IsLeapYear(year))
                << "we refuse what the system accepts: " << std::hex << date << " " << time;
        } else if (oursOk) {
            if (++oursOnly == 1) {
                char text[64];
                std::snprintf(text, sizeof text, "%04X %04X read as %d-%d-%d %d:%d:%d", date, time,
                              ours.year, ours.month, ours.day, ours.hour, ours.minute, ours.second);
                firstOursOnly = text;
            }
        }
    };
    for (unsigned date = 0; date <= 0xFFFF; ++date)
        for (WORD time : someTimes)
            check(static_cast<WORD>(date), time);
    for (unsigned time = 0; time <= 0xFFFF; ++time)
        for (WORD date : someDates)
            check(date, static_cast<WORD>(time));
    // 128 years of days, 1980..2107 (31 leap years: 2100 is none), three times each, and
    // every valid time with three dates.
    EXPECT_EQ(agreed, (128 * 365 + 31) * 3 + 24 * 60 * 30 * 3);
    EXPECT_EQ(oursOnly, 0) << "we accept what the system refuses, first " << firstOursOnly;
}

} // namespace
} // namespace tollex
