#include "wall_clock.h"

namespace tollex::retime {

Ticks WallToUtc(Ticks wall, const ZoneRule& zone) {
    // The offsets a day either side are those of any change near the wall time.
    const Ticks before = zone.OffsetAt(wall - kDay);
    const Ticks after = zone.OffsetAt(wall + kDay);
    const Ticks early = wall - before, late = wall - after;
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

Ticks Clock::ToUtc(Ticks wall, VolumeKind volume) const {
    return volume == VolumeKind::kFat || !zone ? wall - offset : WallToUtc(wall, *zone);
}

} // namespace tollex::retime
