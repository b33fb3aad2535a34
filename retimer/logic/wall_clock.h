// The user's wall-clock time of a file time: a zone's rule gives the offset from UTC in force at
// each moment; the way back from a wall time has to choose where the clocks change.
#pragma once

#include "retimer/logic/types.h"

namespace tollex::retime {

// A time zone: its offset from UTC at any moment, daylight saving included.
class ZoneRule {
public:
    // local - UTC in force at the UTC moment; defined for every tick count.
    virtual Ticks OffsetAt(Ticks utc) const = 0;

protected:
    // Never destroyed through this type, so that a zone can be a constant-initialized global.
    ~ZoneRule() = default;
};

// The UTC moment a wall time of the zone stands for. A wall time the clocks skip (the hour
// lost in spring) is read with the offset in force before the change, so that it shows as the
// time that far after the change (02:30 as 03:30); a wall time that comes twice (the hour
// repeated in autumn) is the earlier of its two moments. Assumes, as every zone has, that the
// clocks change less than a day and at most once in two days.
Ticks WallToUtc(Ticks wall, const ZoneRule& zone);

} // namespace tollex::retime
