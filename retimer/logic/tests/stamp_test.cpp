#include "retimer/logic/stamp.h"

#include "core/civil_time.h"

#include <gtest/gtest.h>

namespace tollex::retime {
namespace {

TEST(Stamp, ReadsStrictRealDateTimes) {
    EXPECT_EQ(ParseStamp("2026-12-20 08:05:04"), (LocalDateTime{2026, 12, 20, 8, 5, 4}));
    EXPECT_EQ(ParseStamp(u"2000-02-29 23:59:59"), (LocalDateTime{2000, 2, 29, 23, 59, 59}));
    EXPECT_EQ(ParseStamp("0001-01-01 00:00:00"), (LocalDateTime{1, 1, 1, 0, 0, 0}));
    for (const char* bad : {"2026-02-29 00:00:00", "1900-02-29 00:00:00", "2026-04-31 00:00:00", "2026-13-01 00:00:00",
                            "2026-00-10 00:00:00", "2026-01-00 00:00:00", "0000-01-01 00:00:00", "2026-01-01 24:00:00",
                            "2026-01-01 23:60:00", "2026-01-01 23:59:60", "2026-1-01 00:00:00", "2026-01-01T00:00:00",
                            "2026-01-01 00:00:00 ", " 2026-01-01 00:00:00", "2026-01-01 0a:00:00", "2026-01-01", "",
                            "2026-01-01 +0:00:00"})
        EXPECT_FALSE(ParseStamp(bad)) << bad;
}

TEST(Stamp, ReadsShiftsOfAnySize) {
    constexpr Ticks h = 3600 * kSecond;
    EXPECT_EQ(ParseShift("01:00:00"), h);
    EXPECT_EQ(ParseShift("+01:00:00"), h);
    EXPECT_EQ(ParseShift("-00:00:01"), -kSecond);
    EXPECT_EQ(ParseShift("1.00:00:00"), 24 * h);
    EXPECT_EQ(ParseShift(u"-9862.13:02:03"), -((9862LL * 86400 + 13 * 3600 + 2 * 60 + 3) * kSecond));
    EXPECT_EQ(ParseShift("-3660000.23:59:59"), -((3660000LL * 86400 + 86399) * kSecond));
    EXPECT_FALSE(ParseShift("3660001.00:00:00"));
    for (const char* bad :
         {"1:00:00", "24:00:00", "00:60:00", "00:00:60", ".01:00:00", "1.", "+-01:00:00", "1.2.01:00:00", "01:00",
          "01:00:00:00", "x01:00:00", "99999999999999.00:00:00", "", "+", "1 .01:00:00"})
        EXPECT_FALSE(ParseShift(bad)) << bad;
    for (Ticks shift : {Ticks{0}, Ticks{-kSecond}, Ticks{25 * h}, Ticks{-(400LL * 86400 + 5) * kSecond}})
        EXPECT_EQ(ParseShift(FormatShift(shift)), shift) << FormatShift(shift);
}

// Every date goes through the one offset of now, as the editor converts: a stamp of a summer
// day read in winter is an hour off the wall clock of that summer, and comes back unchanged.
TEST(Stamp, LocalTimesUseTheOffsetOfNowForEveryDate) {
    constexpr Ticks winter = 3600 * kSecond, summer = 2 * 3600 * kSecond;
    const LocalDateTime july{2026, 7, 1, 12, 0, 0};
    EXPECT_EQ(LocalToUtc(july, winter), DateTimeToTicks({2026, 7, 1, 11, 0, 0}));
    EXPECT_EQ(LocalToUtc(july, summer), DateTimeToTicks({2026, 7, 1, 10, 0, 0}));
    EXPECT_EQ(UtcToLocal(LocalToUtc(july, summer), summer), july);
    EXPECT_EQ(FormatLocal(DateTimeToTicks({2026, 12, 31, 23, 30, 0}), 8 * 3600 * kSecond), "2027-01-01 07:30:00");
    EXPECT_EQ(FormatLocal(DateTimeToTicks({2026, 1, 1, 0, 30, 0}), -5 * 3600 * kSecond), "2025-12-31 19:30:00");
}

} // namespace
} // namespace tollex::retime
