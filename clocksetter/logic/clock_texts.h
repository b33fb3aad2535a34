// The clock setter's three text sets (English, Simplified, Traditional) and which system
// language picks which. The bytes are stored in each set's own code page.
#pragma once

#include <cstdint>

namespace tollex {

struct ClockTextSet {
    unsigned codePage;       // the code page the bytes below are in: 1252 (ASCII), 936, 950
    const char* captions[4]; // Error, Warning, Information, Success
    const char* messages[3]; // not found, failed, succeeded (a format with one %s)
};

const ClockTextSet& EnglishClockTexts();     // ASCII
const ClockTextSet& SimplifiedClockTexts();  // GBK, code page 936
const ClockTextSet& TraditionalClockTexts(); // Big5, code page 950

// The Chinese set for a system default language ID, or null when the English texts stay.
// Only the full IDs 0x0804 (Simplified) and 0x0404, 0x0C04, 0x1004 (Traditional) select one.
const ClockTextSet* ChineseClockTextsFor(std::uint16_t languageId);

} // namespace tollex
