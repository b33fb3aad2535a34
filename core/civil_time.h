// Proleptic Gregorian calendar arithmetic on file-time ticks (100 ns since 1601-01-01),
// for local date-times that the DOS date format cannot hold.
#pragma once

#include "core/local_date_time.h"

#include <cstdint>

namespace tollex {

inline constexpr std::int64_t kTicksPerSecond = 10'000'000;

// Ticks of a date-time; negative before 1601. Valid for any date IsValidDate accepts.
std::int64_t DateTimeToTicks(const LocalDateTime& dt);

// The date-time of a tick count, rounded down to the whole second; before 1601 for negative
// counts.
LocalDateTime TicksToDateTime(std::int64_t ticks);

} // namespace tollex
