// Local date-time texts "YYYY-MM-DD HH:MM:SS", the shift "[+|-][D.]HH:MM:SS", and the fixed-offset
// conversion between local and UTC ticks (wall_clock.h has the zone's rule).
#pragma once

#include "core/local_date_time.h"
#include "retimer/logic/types.h"

#include <optional>
#include <string>
#include <string_view>

namespace tollex::retime {

// Exactly "YYYY-MM-DD HH:MM:SS", every field zero-padded; an impossible date or time (30 February,
// hour 24, year 0) is refused.
std::optional<LocalDateTime> ParseStamp(std::string_view text);
std::optional<LocalDateTime> ParseStamp(std::u16string_view text);

// The signed offset in ticks of "[+|-][D.]HH:MM:SS": days up to 3,660,000 (10,000 years), hours
// 00..23, minutes and seconds 00..59; at least one digit per field.
std::optional<Ticks> ParseShift(std::string_view text);
std::optional<Ticks> ParseShift(std::u16string_view text);

// "YYYY-MM-DD HH:MM:SS" of a date-time; FormatLocal shows UTC ticks in local time at the offset,
// or as the clock reads a time of a file on that kind of volume.
std::string FormatStamp(const LocalDateTime& dt);
std::string FormatLocal(Ticks utc, Ticks offset);
std::string FormatLocal(Ticks utc, const Clock& clock, VolumeKind volume);

// "+1.02:03:04" or "-00:00:05": the text ParseShift reads back.
std::string FormatShift(Ticks shift);

Ticks LocalToUtc(const LocalDateTime& local, Ticks offset);
LocalDateTime UtcToLocal(Ticks utc, Ticks offset);

} // namespace tollex::retime
