// The time zone Windows is set to, as the engine's zone rule: each year's own rule (with the
// daylight-saving dates the system keeps for past years) applied as the system applies it.
#pragma once

#include "wall_clock.h"

#include <windows.h>

namespace tollex::retimer {

class SystemZone final : public retime::ZoneRule {
public:
    constexpr SystemZone() = default;
    SystemZone(const SystemZone&) = delete;
    SystemZone& operator=(const SystemZone&) = delete;

    // SystemTimeToTzSpecificLocalTime with GetTimeZoneInformationForYear's rule of the UTC
    // time's year; where the system cannot convert (a local time before 1601), that rule's
    // standard offset.
    retime::Ticks OffsetAt(retime::Ticks utc) const override;

private:
    // A year's rule costs a registry read (under Wine about 4 ms), so the rules are kept; any
    // thread may ask.
    struct Year {
        int year = 0; // 0: none kept
        TIME_ZONE_INFORMATION rule{};
    };
    TIME_ZONE_INFORMATION RuleOf(int year) const;

    mutable SRWLOCK lock_ = SRWLOCK_INIT;
    mutable Year years_[64] = {};
};

// The one for the process.
const SystemZone& TheSystemZone();

} // namespace tollex::retimer
