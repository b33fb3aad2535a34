#include "retimer/logic/posix_zone.h"
#include "retimer/logic/wall_clock.h"

#include "core/civil_time.h"

#include <gtest/gtest.h>

namespace tollex::retime {
namespace {

constexpr Ticks kHour = 3600 * kSecond;

Ticks At(int y, int mo, int d, int h, int mi, int s) { return DateTimeToTicks({y, mo, d, h, mi, s}); }

const PosixZone& Cet() {
    static const PosixZone zone = *PosixZone::Parse("CET-1CEST,M3.5.0,M10.5.0/3");
    return zone;
}
const PosixZone& Est() {
    static const PosixZone zone = *PosixZone::Parse("EST5EDT");
    return zone;
}

// The offset a second before and at each change, in years whose last Sunday falls on the 25th
// to the 31st, and for the United States' second and first Sundays.
TEST(PosixZone, OffsetsChangeAtTheRulesMoments) {
    struct Case {
        const ZoneRule& zone;
        Ticks change; // UTC
        Ticks before, after;
    } cases[] = {
        {Cet(), At(2026, 3, 29, 1, 0, 0), 1 * kHour, 2 * kHour},
        {Cet(), At(2026, 10, 25, 1, 0, 0), 2 * kHour, 1 * kHour},
        {Cet(), At(2027, 3, 28, 1, 0, 0), 1 * kHour, 2 * kHour},
        {Cet(), At(2027, 10, 31, 1, 0, 0), 2 * kHour, 1 * kHour},
        {Cet(), At(2020, 3, 29, 1, 0, 0), 1 * kHour, 2 * kHour},
        {Cet(), At(2000, 10, 29, 1, 0, 0), 2 * kHour, 1 * kHour},
        {Est(), At(2026, 3, 8, 7, 0, 0), -5 * kHour, -4 * kHour},
        {Est(), At(2026, 11, 1, 6, 0, 0), -4 * kHour, -5 * kHour},
        {Est(), At(2020, 3, 8, 7, 0, 0), -5 * kHour, -4 * kHour},  // the 1st was a Sunday
        {Est(), At(2025, 11, 2, 6, 0, 0), -4 * kHour, -5 * kHour}, // the 1st was a Saturday
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.zone.OffsetAt(c.change - kSecond), c.before) << TicksToDateTime(c.change).year;
        EXPECT_EQ(c.zone.OffsetAt(c.change), c.after) << TicksToDateTime(c.change).year;
    }
    EXPECT_EQ(Cet().OffsetAt(At(2026, 12, 20, 12, 0, 0)), kHour);
    EXPECT_EQ(Cet().OffsetAt(At(2026, 7, 15, 12, 0, 0)), 2 * kHour);
    // The ends of the tick range and beyond the calendar: standard time, not a failure.
    EXPECT_EQ(Est().OffsetAt(0), -5 * kHour);
    EXPECT_EQ(Est().OffsetAt(-kDay), -5 * kHour);
    EXPECT_EQ(Est().OffsetAt(At(9999, 12, 31, 23, 0, 0) + kDay), -5 * kHour);
}

TEST(PosixZone, ReadsTheFormsTzTakesAndRefusesOthers) {
    const auto china = PosixZone::Parse("CST-8");
    ASSERT_TRUE(china);
    EXPECT_EQ(china->OffsetAt(At(2026, 7, 1, 0, 0, 0)), 8 * kHour);
    // Southern summer spans the new year; offsets with minutes; the DST offset given.
    const auto south = PosixZone::Parse("AEST-10AEDT,M10.1.0,M4.1.0/3");
    ASSERT_TRUE(south);
    EXPECT_EQ(south->OffsetAt(At(2026, 1, 15, 0, 0, 0)), 11 * kHour);
    EXPECT_EQ(south->OffsetAt(At(2026, 7, 15, 0, 0, 0)), 10 * kHour);
    const auto newfoundland = PosixZone::Parse("NST3:30NDT2:30,M3.2.0,M11.1.0");
    ASSERT_TRUE(newfoundland);
    EXPECT_EQ(newfoundland->OffsetAt(At(2026, 1, 15, 0, 0, 0)), -(3 * kHour + 30 * 60 * kSecond));
    EXPECT_EQ(newfoundland->OffsetAt(At(2026, 7, 15, 0, 0, 0)), -(2 * kHour + 30 * 60 * kSecond));
    for (const char* bad :
         {"", "Europe/Berlin", "CET", "CE-1", "CET-1CEST,M3.5.0", "CET-1CEST,J60,J300", "CET-1CEST,M13.5.0,M10.5.0",
          "CET-1CEST,M3.6.0,M10.5.0", "CET-1CEST,M3.5.0,M10.5.0/x", "CET-1 ", "CET-1CEST,M3.5.0,M10.5.0,"})
        EXPECT_FALSE(PosixZone::Parse(bad)) << bad;
}

// Wall times into UTC: plain ones, the hour the clocks skip and the hour they repeat.
TEST(WallToUtc, SkippedTimesTakeTheOffsetBeforeAndRepeatedOnesTheEarlierMoment) {
    struct Case {
        const ZoneRule& zone;
        Ticks wall;
        Ticks utc;
        Ticks shows; // the wall time that moment reads as
    } cases[] = {
        {Cet(), At(2026, 7, 15, 14, 0, 0), At(2026, 7, 15, 12, 0, 0), At(2026, 7, 15, 14, 0, 0)},
        {Cet(), At(2026, 12, 15, 14, 0, 0), At(2026, 12, 15, 13, 0, 0), At(2026, 12, 15, 14, 0, 0)},
        {Cet(), At(2026, 3, 29, 1, 59, 59), At(2026, 3, 29, 0, 59, 59), At(2026, 3, 29, 1, 59, 59)},
        {Cet(), At(2026, 3, 29, 2, 0, 0), At(2026, 3, 29, 1, 0, 0), At(2026, 3, 29, 3, 0, 0)},
        {Cet(), At(2026, 3, 29, 2, 30, 0), At(2026, 3, 29, 1, 30, 0), At(2026, 3, 29, 3, 30, 0)},
        {Cet(), At(2026, 3, 29, 3, 0, 0), At(2026, 3, 29, 1, 0, 0), At(2026, 3, 29, 3, 0, 0)},
        {Cet(), At(2026, 10, 25, 1, 59, 59), At(2026, 10, 24, 23, 59, 59), At(2026, 10, 25, 1, 59, 59)},
        {Cet(), At(2026, 10, 25, 2, 0, 0), At(2026, 10, 25, 0, 0, 0), At(2026, 10, 25, 2, 0, 0)},
        {Cet(), At(2026, 10, 25, 2, 30, 0), At(2026, 10, 25, 0, 30, 0), At(2026, 10, 25, 2, 30, 0)},
        {Cet(), At(2026, 10, 25, 3, 0, 0), At(2026, 10, 25, 2, 0, 0), At(2026, 10, 25, 3, 0, 0)},
        {Est(), At(2026, 3, 8, 2, 30, 0), At(2026, 3, 8, 7, 30, 0), At(2026, 3, 8, 3, 30, 0)},
        {Est(), At(2026, 3, 8, 3, 0, 0), At(2026, 3, 8, 7, 0, 0), At(2026, 3, 8, 3, 0, 0)},
        {Est(), At(2026, 11, 1, 1, 30, 0), At(2026, 11, 1, 5, 30, 0), At(2026, 11, 1, 1, 30, 0)},
        {Est(), At(2026, 11, 1, 2, 0, 0), At(2026, 11, 1, 7, 0, 0), At(2026, 11, 1, 2, 0, 0)},
        {Est(), At(2026, 7, 4, 12, 0, 0), At(2026, 7, 4, 16, 0, 0), At(2026, 7, 4, 12, 0, 0)},
    };
    for (const Case& c : cases) {
        const Ticks utc = WallToUtc(c.wall, c.zone);
        EXPECT_EQ(utc, c.utc) << TicksToDateTime(c.wall).month << "-" << TicksToDateTime(c.wall).day << " "
                              << TicksToDateTime(c.wall).hour << ":" << TicksToDateTime(c.wall).minute;
        EXPECT_EQ(utc + c.zone.OffsetAt(utc), c.shows);
    }
    // A fraction of a second stays.
    EXPECT_EQ(WallToUtc(At(2026, 7, 15, 14, 0, 0) + 1234567, Cet()), At(2026, 7, 15, 12, 0, 0) + 1234567);
}

// FAT is read at the offset in force now, whatever the date; the others by the zone's rule.
TEST(Clock, ReadsFatAtTheOffsetNowAndOtherVolumesByTheRuleOfTheDate) {
    const Ticks now = At(2026, 12, 20, 12, 0, 0);
    const Clock clock{now, Cet().OffsetAt(now), &Cet()};
    const Ticks july = At(2026, 7, 15, 12, 0, 0);
    EXPECT_EQ(clock.OffsetAt(july, VolumeKind::kExact), 2 * kHour);
    EXPECT_EQ(clock.OffsetAt(july, VolumeKind::kExFat), 2 * kHour);
    EXPECT_EQ(clock.OffsetAt(july, VolumeKind::kFat), kHour);
    EXPECT_EQ(clock.ToWall(july, VolumeKind::kExact), At(2026, 7, 15, 14, 0, 0));
    EXPECT_EQ(clock.ToUtc(At(2026, 7, 15, 14, 0, 0), VolumeKind::kExact), july);
    EXPECT_EQ(clock.ToUtc(At(2026, 7, 15, 14, 0, 0), VolumeKind::kFat), At(2026, 7, 15, 13, 0, 0));
    // FAT has no skipped hour: the wall time written is the one the card keeps.
    EXPECT_EQ(clock.ToUtc(At(2026, 3, 29, 2, 30, 0), VolumeKind::kFat), At(2026, 3, 29, 1, 30, 0));
    // Without a zone every date goes by the offset.
    const Clock fixed{now, 8 * kHour};
    EXPECT_EQ(fixed.OffsetAt(july, VolumeKind::kExact), 8 * kHour);
    EXPECT_EQ(fixed.ToUtc(At(2026, 7, 15, 20, 0, 0), VolumeKind::kExFat), july);
}

} // namespace
} // namespace tollex::retime
