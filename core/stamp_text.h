// The stamp text "2009年06月19日 08时05分04秒" (27 GBK bytes) and the packed DOS file date.
#pragma once

#include "core/local_date_time.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace tollex {

// Length of a stamp text in code page 936 bytes (21 characters).
inline constexpr int kStampTextLength = 27;

// Lays the six fields out zero-padded: year four digits, the others two, 24-hour clock.
// Values that do not fit their width (a year outside 0..9999) are clamped to it.
std::string DateTimeToStampText(const LocalDateTime& dt);

// The integer in bytes [position, position + length) (position counted from 1) once bytes
// <= 0x20 are stripped from both ends; 0 when that is empty or not a decimal integer.
int StampTextField(std::string_view text, int position, int length);

// Reads year, month, day, hour, minute and second from a time field's text. On failure the
// date-time is cleared to zero and false is returned; the caller names the field.
bool StampTextToDateTime(std::string_view text, LocalDateTime& dt);

// Unpacks a file date: DOS date in the high 16 bits, DOS time in the low. Fails (returns false)
// when a field is out of range.
bool FileDateToDateTime(std::uint32_t packed, LocalDateTime& dt);

// Packs `dt`; 0 for a year outside 1980..2099; an odd second as the even one below.
std::uint32_t DateTimeToFileDate(const LocalDateTime& dt);

} // namespace tollex
