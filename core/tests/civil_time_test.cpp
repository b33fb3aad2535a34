#include "core/civil_time.h"

#include <gtest/gtest.h>

namespace tollex {
namespace {

TEST(CivilTime, KnownTicks) {
    EXPECT_EQ(DateTimeToTicks({1601, 1, 1, 0, 0, 0}), 0);
    // 1970-01-01, the Unix epoch, is 11644473600 s after 1601-01-01.
    EXPECT_EQ(DateTimeToTicks({1970, 1, 1, 0, 0, 0}), 116444736000000000LL);
    EXPECT_EQ(DateTimeToTicks({1600, 12, 31, 23, 59, 59}), -kTicksPerSecond);
    EXPECT_EQ(TicksToDateTime(-1), (LocalDateTime{1600, 12, 31, 23, 59, 59}));
    EXPECT_EQ(TicksToDateTime(kTicksPerSecond - 1), (LocalDateTime{1601, 1, 1, 0, 0, 0}));
}

// Round trip over a day in each of many years, across leap days and century years.
TEST(CivilTime, RoundTripsAcrossTheCalendar) {
    for (int year = 1; year <= 9999; year += 7) {
        for (auto [month, day] : {std::pair{1, 1}, {2, 28}, {2, 29}, {3, 1}, {12, 31}}) {
            if (!IsValidDate(year, month, day))
                continue;
            const LocalDateTime dt{year, month, day, 23, 59, 58};
            ASSERT_EQ(TicksToDateTime(DateTimeToTicks(dt)), dt)
                << year << "-" << month << "-" << day;
        }
    }
    // Consecutive days are one day of ticks apart, through 29 February 2000 and 1 March 1900.
    EXPECT_EQ(DateTimeToTicks({2000, 3, 1, 0, 0, 0}) - DateTimeToTicks({2000, 2, 29, 0, 0, 0}),
              86400 * kTicksPerSecond);
    EXPECT_EQ(DateTimeToTicks({1900, 3, 1, 0, 0, 0}) - DateTimeToTicks({1900, 2, 28, 0, 0, 0}),
              86400 * kTicksPerSecond);
}

} // namespace
} // namespace tollex
