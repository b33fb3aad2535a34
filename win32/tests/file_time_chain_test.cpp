// The load and store chains under a fixed time zone (TZ set by the test registration).
#include "core/civil_time.h"
#include "win32/file_time_chain.h"
#include "tests/support/file_times.h"
#include "core/stamp_text.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <cstdlib>
#include <ctime>
#include <string>

namespace tollex {
namespace {

using test_support::ToTicks;

FILETIME Utc(const LocalDateTime& dt, int extraTicks = 0) {
    return test_support::ToFileTime(DateTimeToTicks(dt) + extraTicks);
}

// Minutes to add to UTC for local time, as in force now (daylight saving included).
int CurrentOffsetMinutes() {
    TIME_ZONE_INFORMATION tzi;
    const DWORD id = GetTimeZoneInformation(&tzi);
    const LONG bias =
        tzi.Bias + (id == TIME_ZONE_ID_DAYLIGHT ? tzi.DaylightBias : tzi.StandardBias);
    return -bias;
}

std::string Zone() {
    const char* zone = std::getenv("TOLLEX_EXPECT_ZONE");
    return zone ? zone : "";
}

LocalDateTime Shifted(LocalDateTime dt, int minutes) {
    return TicksToDateTime(DateTimeToTicks(dt) + minutes * 60LL * kTicksPerSecond);
}

TEST(TimeZone, TheZoneAskedForIsInForceForTheSystemAndTheCRunTime) {
    TIME_ZONE_INFORMATION tzi;
    const DWORD id = GetTimeZoneInformation(&tzi);
    if (Zone() == "CST") {
        EXPECT_EQ(tzi.Bias, -480);
        EXPECT_NE(id, static_cast<DWORD>(TIME_ZONE_ID_DAYLIGHT));
        EXPECT_EQ(CurrentOffsetMinutes(), 480);
    } else if (Zone() == "CET") {
        EXPECT_EQ(tzi.Bias, -60);
        EXPECT_EQ(tzi.DaylightBias, -60);
        EXPECT_TRUE(CurrentOffsetMinutes() == 60 || CurrentOffsetMinutes() == 120);
    } else if (Zone() == "EST") {
        EXPECT_EQ(tzi.Bias, 300);
        EXPECT_EQ(tzi.DaylightBias, -60);
        EXPECT_TRUE(CurrentOffsetMinutes() == -300 || CurrentOffsetMinutes() == -240);
    } else {
        GTEST_SKIP() << "TOLLEX_EXPECT_ZONE not set";
    }
    // The C run time's local time (what the clock setter sends) agrees with the system's.
    SYSTEMTIME st;
    GetLocalTime(&st);
    const std::time_t now = std::time(nullptr);
    const std::tm* tm = std::localtime(&now);
    ASSERT_NE(tm, nullptr);
    const long long systemTicks =
        DateTimeToTicks({st.wYear, st.wMonth, st.wDay, st.wHour, st.wMinute, st.wSecond});
    const long long crtTicks = DateTimeToTicks(
        {tm->tm_year + 1900, tm->tm_mon + 1, tm->tm_mday, tm->tm_hour, tm->tm_min, tm->tm_sec});
    EXPECT_LE(std::llabs(systemTicks - crtTicks), 5 * kTicksPerSecond);
}

// Both a summer and a winter time stamp are shown with the offset in force now.
TEST(LoadChain, ShowsLocalTimeWithTheOffsetInForceNowInEvenSeconds) {
    const int offset = CurrentOffsetMinutes();
    const LocalDateTime stamps[] = {{2009, 6, 19, 0, 5, 4},
                                    {2009, 1, 19, 23, 59, 58},
                                    {2024, 3, 31, 1, 30, 0},
                                    {2099, 12, 31, 12, 0, 0}};
    for (const auto& utc : stamps)
        EXPECT_EQ(FileTimeToStampText(Utc(utc)), DateTimeToStampText(Shifted(utc, offset)));
    // An odd second and any fraction are never shown.
    const LocalDateTime local = Shifted({2009, 6, 19, 0, 5, 5}, offset);
    LocalDateTime even = local;
    even.second -= 1;
    EXPECT_EQ(FileTimeToStampText(Utc({2009, 6, 19, 0, 5, 5}, 7'000'000)),
              DateTimeToStampText(even));
}

TEST(StoreChain, StoresEvenSecondsWithNoFractionAndRoundTripsWhatLoadShows) {
    const int offset = CurrentOffsetMinutes();
    FILETIME utc;
    ASSERT_TRUE(DateTimeToUtcFileTime({2009, 6, 19, 8, 5, 17}, utc));
    EXPECT_EQ(ToTicks(utc), DateTimeToTicks(Shifted({2009, 6, 19, 8, 5, 16}, -offset)));

    // Load, store, load gives the same text for times over the whole range.
    for (int year = 1980; year <= 2099; year += 3) {
        const LocalDateTime local{year,      1 + year % 12, 1 + year % 28,
                                  year % 24, year % 60,     (year * 7) % 60};
        FILETIME stored;
        ASSERT_TRUE(DateTimeToUtcFileTime(local, stored));
        const std::string shown = FileTimeToStampText(stored);
        LocalDateTime read;
        ASSERT_TRUE(StampTextToDateTime(shown, read)) << shown;
        FILETIME again;
        ASSERT_TRUE(DateTimeToUtcFileTime(read, again));
        EXPECT_EQ(FileTimeToStampText(again), shown);
        EXPECT_EQ(ToTicks(again), ToTicks(stored));
    }
}

TEST(OutsideTheDosRange, LoadShowsTheTrueLocalTimeAndStoreKeepsTheExactSeconds) {
    const int offset = CurrentOffsetMinutes();
    // A zero file time: 1601-01-01 00:00:00 UTC.
    EXPECT_EQ(FileTimeToStampText(FILETIME{0, 0}),
              DateTimeToStampText(Shifted({1601, 1, 1, 0, 0, 0}, offset)));
    // Before 1980 and after 2107, odd seconds as they are.
    for (const LocalDateTime local :
         {LocalDateTime{1979, 12, 31, 23, 59, 59}, LocalDateTime{1700, 2, 28, 1, 2, 3},
          LocalDateTime{2150, 5, 5, 10, 11, 13}, LocalDateTime{9999, 12, 31, 23, 59, 59}}) {
        FILETIME utc;
        ASSERT_TRUE(DateTimeToUtcFileTime(local, utc)) << DateTimeToStampText(local);
        EXPECT_EQ(ToTicks(utc), DateTimeToTicks(Shifted(local, -offset)));
        EXPECT_EQ(FileTimeToStampText(utc), DateTimeToStampText(local));
    }
    // 2100..2107: stored exactly, shown through the DOS format (even seconds) like any stamp
    // it can hold, so load, store, load is stable.
    FILETIME utc;
    ASSERT_TRUE(DateTimeToUtcFileTime({2100, 1, 1, 0, 0, 1}, utc));
    EXPECT_EQ(ToTicks(utc), DateTimeToTicks(Shifted({2100, 1, 1, 0, 0, 1}, -offset)));
    EXPECT_EQ(FileTimeToStampText(utc), "2100年01月01日 00时00分00秒");
    EXPECT_EQ(FileTimeToStampText(Utc(Shifted({2107, 12, 31, 23, 59, 59}, -offset))),
              "2107年12月31日 23时59分58秒");
    EXPECT_EQ(FileTimeToStampText(Utc(Shifted({2108, 1, 1, 0, 0, 1}, -offset))),
              "2108年01月01日 00时00分01秒");
    EXPECT_EQ(FileTimeToStampText(Utc(Shifted({1979, 12, 31, 23, 59, 59}, -offset))),
              "1979年12月31日 23时59分59秒");
}

// A zero file time (an unset creation time) reads as the last hours of 1600 west of UTC;
// stored back untouched it must be zero again, not refused.
TEST(OutsideTheDosRange, ALoadedZeroTimeStoresBackAsZero) {
    const std::string shown = FileTimeToStampText(FILETIME{0, 0});
    LocalDateTime read;
    ASSERT_TRUE(StampTextToDateTime(shown, read)) << shown;
    FILETIME utc{1, 1};
    ASSERT_TRUE(DateTimeToUtcFileTime(read, utc)) << shown;
    EXPECT_EQ(ToTicks(utc), 0);
    if (Zone() == "EST") {
        EXPECT_EQ(shown, "1600年12月31日 19时00分00秒");
    }
}

// Refused is only what maps to a UTC time before 1601-01-01 00:00:00, whatever its local year.
TEST(OutsideTheDosRange, RefusesWhatNoFileTimeCanHold) {
    const LocalDateTime epoch = Shifted({1601, 1, 1, 0, 0, 0}, CurrentOffsetMinutes());
    const struct {
        LocalDateTime local;
        bool stored;
    } cases[] = {
        {epoch, true},
        {Shifted(epoch, 1), true},
        {TicksToDateTime(DateTimeToTicks(epoch) - kTicksPerSecond), false},
        {{1600, 12, 31, 0, 0, 0}, false}, // before the epoch in every zone
        {{1600, 1, 1, 0, 0, 0}, false},
        {{1, 1, 1, 0, 0, 0}, false},
        {{1601, 1, 2, 0, 0, 0}, true},
        {{9999, 12, 31, 23, 59, 59}, true},
    };
    for (const auto& c : cases) {
        FILETIME utc{};
        EXPECT_EQ(DateTimeToUtcFileTime(c.local, utc), c.stored) << DateTimeToStampText(c.local);
        if (c.stored) {
            EXPECT_EQ(ToTicks(utc), DateTimeToTicks(Shifted(c.local, -CurrentOffsetMinutes())));
        }
    }
}

} // namespace
} // namespace tollex
