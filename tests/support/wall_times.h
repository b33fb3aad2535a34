// Local times by the zone's rule of each date's own year (the system's conversions with
// GetTimeZoneInformationForYear), as Explorer reads a file time that the volume keeps in UTC.
#pragma once

#include <cstdint>
#include <string>

namespace tollex::test_support {

// Ticks of a wall time; one the clocks skip or repeat is the system's choice.
std::int64_t WallTicks(int year, int month, int day, int hour, int minute, int second);
// "YYYY-MM-DD HH:MM:SS" of ticks by that rule.
std::string WallStamp(std::int64_t ticks);
std::wstring WideWallStamp(std::int64_t ticks);
// The offset (local - UTC) by that rule at a UTC moment.
std::int64_t WallOffset(std::int64_t ticks);

} // namespace tollex::test_support
