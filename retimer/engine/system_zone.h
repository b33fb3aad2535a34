// The time zone Windows is set to, as the engine's zone rule: each year's own rule (with the
// daylight-saving dates the system keeps for past years) applied as the system applies it.
#pragma once

#include "retimer/logic/wall_clock.h"

namespace tollex::retimer {

class SystemZone final : public retime::ZoneRule {
public:
    // local - UTC by SystemTimeToTzSpecificLocalTime with the UTC year's
    // GetTimeZoneInformationForYear rule; where it cannot convert (a local time before 1601), that
    // rule's standard offset. Any thread may ask.
    retime::Ticks OffsetAt(retime::Ticks utc) const override;
};

// The one for the process.
const SystemZone& TheSystemZone();

// The UTC clock now, the local offset in force at it (which FAT is read with) and the system's
// zone (which the other volumes are read with, by the rule of each date).
retime::Clock ClockNow();

} // namespace tollex::retimer
