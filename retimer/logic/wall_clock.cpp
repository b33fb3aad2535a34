#include "retimer/logic/wall_clock.h"

#include <limits>

namespace tollex::retime {

namespace {

// `a` + `b`, stopping at the ends of the tick range (whatever a FILETIME holds, read as ticks).
Ticks Plus(Ticks a, Ticks b) {
    constexpr Ticks kMax = std::numeric_limits<Ticks>::max(), kMin = std::numeric_limits<Ticks>::min();
    if (b > 0 && a > kMax - b)
        return kMax;
    if (b < 0 && a < kMin - b)
        return kMin;
    return a + b;
}

} // namespace

Ticks WallToUtc(Ticks wall, const ZoneRule& zone) {
    // The offsets a day either side are those of any change near the wall time.
    const Ticks before = zone.OffsetAt(Plus(wall, -kDay));
    const Ticks after = zone.OffsetAt(Plus(wall, kDay));
    const Ticks early = Plus(wall, -before), late = Plus(wall, -after);
    const bool earlyShows = zone.OffsetAt(early) == before;
    const bool lateShows = zone.OffsetAt(late) == after;
    if (earlyShows && lateShows)
        return early < late ? early : late;
    if (lateShows)
        return late;
    return early; // the early one, or a wall time the clocks skipped
}

Ticks Clock::OffsetAt(Ticks utc, VolumeKind volume) const {
    return volume == VolumeKind::kFat || !zone ? offset : zone->OffsetAt(utc);
}

Ticks Clock::ToWall(Ticks utc, VolumeKind volume) const { return Plus(utc, OffsetAt(utc, volume)); }

Ticks Clock::ToUtc(Ticks wall, VolumeKind volume) const {
    return volume == VolumeKind::kFat || !zone ? Plus(wall, -offset) : WallToUtc(wall, *zone);
}

} // namespace tollex::retime
