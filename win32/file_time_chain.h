// The two conversion chains between a file's UTC time stamp and its local stamp text, through
// the system's time-zone conversions with the offset in force at the moment of the call.
#pragma once

#include "core/local_date_time.h"

#include <windows.h>

#include <string>

namespace tollex {

// Load chain: UTC file time -> local file time -> DOS date and time -> stamp text. A local time
// outside the DOS range (before 1980, after 2107) is shown as its true local date-time.
std::string FileTimeToStampText(const FILETIME& utc);

// Store chain: local date-time -> DOS date and time -> local file time -> UTC file time, for
// 1980..2099 (even seconds, as the DOS format keeps them); other years are stored exactly,
// seconds as given. False only for a date-time whose UTC time no file time can hold (before
// 1601-01-01 00:00:00 UTC): west of UTC the last hours of 1600 are stored.
bool DateTimeToUtcFileTime(const LocalDateTime& dt, FILETIME& utc);

} // namespace tollex
