// File times for the tests, as 100-ns UTC ticks since 1601: local date-times and stamps at the
// offset in force now, and the three times of a file read and set from outside the programs.
#pragma once

#include <windows.h>

#include <cstdint>
#include <optional>
#include <string>

namespace tollex::test_support {

inline constexpr std::int64_t kSecond = 10'000'000;
inline constexpr std::int64_t kMinute = 60 * kSecond;
inline constexpr std::int64_t kHour = 60 * kMinute;
inline constexpr std::int64_t kDay = 24 * kHour;

struct Times {
    std::int64_t creation = 0, lastWrite = 0, lastAccess = 0;
    bool operator==(const Times&) const = default;
};
std::string Describe(const Times& t); // local stamps with ticks, for failure messages
// Every one of the three times moved by `by`.
Times Moved(const Times& t, std::int64_t by);

FILETIME ToFileTime(std::int64_t ticks);
std::int64_t ToTicks(const FILETIME& time);

// Ticks of a date-time read as UTC; 0 when the system refuses it (before 1601, no such day).
std::int64_t CalendarTicks(int year, int month, int day, int hour, int minute, int second);
// The local date-time of ticks at the offset in force now; nothing when the system refuses it.
std::optional<SYSTEMTIME> LocalTimeOf(std::int64_t ticks);
// "YYYY-MM-DD HH:MM:SS" of a date-time.
std::string StampOf(const SYSTEMTIME& st);
// Ticks of a local date-time, converted with the offset in force now.
std::int64_t LocalTicks(int year, int month, int day, int hour, int minute, int second);
// "YYYY-MM-DD HH:MM:SS" of ticks, local with the offset in force now (sub-seconds dropped).
std::string LocalStamp(std::int64_t ticks);
std::wstring WideLocalStamp(std::int64_t ticks);
// Ticks of a "YYYY-MM-DD HH:MM:SS" local stamp; nothing for any other text.
std::optional<std::int64_t> StampTicks(const std::wstring& stamp);
// The PC's present time.
std::int64_t NowTicks();
// The local offset in force now (local = UTC + offset), as the system converts this moment.
std::int64_t OffsetNow();

// The times of a file or folder; nothing when it cannot be read.
std::optional<Times> ReadTimes(const std::wstring& path);
// Sets all three, clearing read-only for the while (as an ordinary user a read-only file
// refuses even the open for it).
bool WriteTimes(const std::wstring& path, const Times& times);

} // namespace tollex::test_support
