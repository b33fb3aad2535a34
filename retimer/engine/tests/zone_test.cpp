// The system's zone as the program reads it, under the zone Wine takes from TZ (each zone its
// own test run): against the zone the TZ text itself gives, and against the system's own
// conversions both ways, across the changes of the clocks.
#include "core/civil_time.h"
#include "retimer/engine/listing.h"
#include "retimer/logic/posix_zone.h"
#include "retimer/logic/stamp.h"
#include "retimer/engine/system_zone.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

namespace tollex::retimer {
namespace {

using retime::Ticks;
constexpr Ticks kMinute = 60 * retime::kSecond, kHour = 60 * kMinute;

Ticks At(int y, int mo, int d, int h, int mi, int s) { return DateTimeToTicks({y, mo, d, h, mi, s}); }

SYSTEMTIME System(Ticks ticks) {
    const FILETIME ft = ToFileTime(ticks);
    SYSTEMTIME st{};
    FileTimeToSystemTime(&ft, &st);
    return st;
}

Ticks TicksOf(const SYSTEMTIME& st) {
    FILETIME ft{};
    return SystemTimeToFileTime(&st, &ft) ? ToTicks(ft) : -1;
}

// local - UTC as the system converts with the zone's present rule.
Ticks SystemOffset(Ticks utc) {
    const SYSTEMTIME st = System(utc);
    SYSTEMTIME local{};
    EXPECT_TRUE(SystemTimeToTzSpecificLocalTime(nullptr, &st, &local));
    return TicksOf(local) - TicksOf(st);
}

std::optional<Ticks> SystemUtcOf(Ticks wall) {
    const SYSTEMTIME local = System(wall);
    SYSTEMTIME st{};
    if (!TzSpecificLocalTimeToSystemTime(nullptr, &local, &st))
        return std::nullopt;
    return TicksOf(st);
}

// Whether the system keeps a rule of its own for the year, other than its present one.
bool YearHasItsOwnRule(int year) {
    TIME_ZONE_INFORMATION now{}, then{};
    GetTimeZoneInformation(&now);
    if (!GetTimeZoneInformationForYear(static_cast<USHORT>(year), nullptr, &then))
        return false;
    return now.Bias != then.Bias || now.DaylightBias != then.DaylightBias ||
           memcmp(&now.StandardDate, &then.StandardDate, sizeof now.StandardDate) != 0 ||
           memcmp(&now.DaylightDate, &then.DaylightDate, sizeof now.DaylightDate) != 0;
}

std::string Zone() {
    const char* zone = std::getenv("TOLLEX_EXPECT_ZONE");
    return zone ? zone : "";
}

// The UTC moments of the year's changes of the clocks, as the TZ text's zone has them.
std::vector<Ticks> Changes(const retime::ZoneRule& zone, int year) {
    std::vector<Ticks> changes;
    Ticks t = At(year, 1, 1, 0, 0, 0);
    const Ticks end = At(year + 1, 1, 1, 0, 0, 0);
    for (Ticks offset = zone.OffsetAt(t); t < end; t += kHour / 2) {
        if (zone.OffsetAt(t) == offset)
            continue;
        Ticks low = t - kHour / 2, high = t; // the change lies in (low, high]
        while (high - low > retime::kSecond) {
            const Ticks mid = low + (high - low) / 2;
            (zone.OffsetAt(mid) == offset ? low : high) = mid;
        }
        changes.push_back(high);
        offset = zone.OffsetAt(t);
    }
    return changes;
}

class SystemZoneTest : public ::testing::Test {
protected:
    void SetUp() override {
        const char* tz = std::getenv("TZ");
        ASSERT_NE(tz, nullptr) << "the test runs register TZ";
        posix = retime::PosixZone::Parse(tz);
        ASSERT_TRUE(posix) << "TZ=" << tz << " is not a POSIX zone";
    }
    std::optional<retime::PosixZone> posix;
    const SystemZone& zone = TheSystemZone();
};

// Every six hours of the years and a second either side of each change: the offset is the
// one the TZ text gives, where the system's rule of the year is its present one, and the one
// the system itself converts with.
TEST_F(SystemZoneTest, OffsetsAreTheZonesAtEveryMomentOfTheYears) {
    int compared = 0;
    for (int year : {1980, 1999, 2000, 2006, 2007, 2024, 2026, 2027, 2038, 2099, 2107}) {
        if (YearHasItsOwnRule(year))
            continue;
        std::vector<Ticks> moments;
        for (Ticks t = At(year, 1, 1, 0, 0, 0); t < At(year + 1, 1, 1, 0, 0, 0); t += 6 * kHour)
            moments.push_back(t);
        for (Ticks change : Changes(*posix, year))
            for (Ticks d : {-retime::kSecond, Ticks{0}, retime::kSecond})
                moments.push_back(change + d);
        for (Ticks t : moments) {
            ASSERT_EQ(zone.OffsetAt(t), posix->OffsetAt(t)) << retime::FormatLocal(t, 0) << " UTC, " << year;
            ASSERT_EQ(zone.OffsetAt(t), SystemOffset(t)) << retime::FormatLocal(t, 0) << " UTC";
            ++compared;
        }
    }
    EXPECT_GT(compared, 10000);
    // A fraction of a second, and the ends of what a file time holds.
    const Ticks july = At(2026, 7, 15, 12, 0, 0) + 1234567;
    EXPECT_EQ(zone.OffsetAt(july), posix->OffsetAt(july));
    EXPECT_EQ(zone.OffsetAt(0), posix->OffsetAt(0));
    EXPECT_EQ(zone.OffsetAt(At(9999, 12, 31, 23, 59, 59)), posix->OffsetAt(At(9999, 12, 31, 23, 59, 59)));
}

// The United States changed their rule in 2007; the system keeps 2006's, and so the program
// reads a March 2006 recording as standard time, where the present rule would have it in
// summer time.
TEST_F(SystemZoneTest, AYearWithARuleOfItsOwnGoesByThatRule) {
    if (Zone() != "EST")
        GTEST_SKIP() << "for TZ=EST5EDT";
    ASSERT_TRUE(YearHasItsOwnRule(2006));
    EXPECT_EQ(zone.OffsetAt(At(2006, 3, 20, 12, 0, 0)), -5 * kHour);
    EXPECT_EQ(SystemOffset(At(2006, 3, 20, 12, 0, 0)), -4 * kHour);
    EXPECT_EQ(zone.OffsetAt(At(2006, 4, 2, 6, 59, 59)), -5 * kHour); // first Sunday of April
    EXPECT_EQ(zone.OffsetAt(At(2006, 4, 2, 7, 0, 0)), -4 * kHour);
    EXPECT_EQ(zone.OffsetAt(At(2006, 10, 29, 5, 59, 59)), -4 * kHour); // last Sunday of October
    EXPECT_EQ(zone.OffsetAt(At(2006, 10, 29, 6, 0, 0)), -5 * kHour);
}

// Wall times back into UTC: where a wall time is there once, the system's answer; in the hour
// the clocks skip and the hour they repeat, the program's rule, checked with the system's own
// conversion forward.
TEST_F(SystemZoneTest, WallTimesGoBackAsTheSystemConvertsThem) {
    int years = 0;
    for (int year : {2000, 2020, 2026, 2027}) {
        // The system's conversion here goes by its present rule.
        if (YearHasItsOwnRule(year))
            continue;
        ++years;
        for (Ticks wall = At(year, 1, 1, 0, 30, 0); wall < At(year + 1, 1, 1, 0, 0, 0); wall += 7 * kHour) {
            const std::optional<Ticks> system = SystemUtcOf(wall);
            ASSERT_TRUE(system);
            if (*system + SystemOffset(*system) != wall)
                continue; // skipped by the clocks: below
            ASSERT_EQ(retime::WallToUtc(wall, zone), *system) << retime::FormatLocal(wall, 0);
        }
        for (Ticks change : Changes(*posix, year)) {
            const Ticks before = SystemOffset(change - retime::kSecond), after = SystemOffset(change);
            ASSERT_NE(before, after);
            const Ticks gap = after - before;
            if (gap > 0) {
                // 30 minutes into the skipped hour: read as 30 minutes into the hour after.
                const Ticks wall = change + before + 30 * kMinute;
                const Ticks utc = retime::WallToUtc(wall, zone);
                EXPECT_EQ(utc, wall - before);
                EXPECT_EQ(utc + SystemOffset(utc), wall + gap);
                // Measured: the system takes it with the offset after the change instead, which
                // shows as the time that far before the change.
                EXPECT_EQ(SystemUtcOf(wall), wall - after) << "the system's own way has changed";
            } else {
                // 30 minutes into the repeated hour: two moments show it; the earlier is taken.
                const Ticks wall = change + after + 30 * kMinute;
                const Ticks utc = retime::WallToUtc(wall, zone);
                EXPECT_EQ(utc + SystemOffset(utc), wall);
                EXPECT_EQ(utc - gap + SystemOffset(utc - gap), wall);
                EXPECT_EQ(utc, change - 30 * kMinute);
                EXPECT_EQ(SystemUtcOf(wall), utc);
            }
        }
    }
    EXPECT_GE(years, 3);
}

// The clock a run takes: now, the offset in force now (FAT's, for every date), the zone.
TEST_F(SystemZoneTest, TheRunsClockReadsFatAtTheOffsetNowAndTheRestByTheZone) {
    const retime::Clock clock = ClockNow();
    ASSERT_EQ(clock.zone, &zone);
    FILETIME utc = ToFileTime(clock.utcNow), local{};
    ASSERT_TRUE(FileTimeToLocalFileTime(&utc, &local));
    EXPECT_EQ(clock.offset, ToTicks(local) - clock.utcNow);
    EXPECT_EQ(clock.offset, zone.OffsetAt(clock.utcNow));
    for (Ticks t : {At(2026, 1, 15, 12, 0, 0), At(2026, 7, 15, 12, 0, 0)}) {
        EXPECT_EQ(clock.OffsetAt(t, retime::VolumeKind::kFat), clock.offset);
        EXPECT_EQ(clock.OffsetAt(t, retime::VolumeKind::kExact), posix->OffsetAt(t));
        EXPECT_EQ(clock.OffsetAt(t, retime::VolumeKind::kExFat), posix->OffsetAt(t));
    }
}

} // namespace
} // namespace tollex::retimer
