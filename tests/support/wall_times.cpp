#include "tests/support/wall_times.h"

#include "tests/support/file_times.h"
#include "tests/support/utf8.h"

#include <windows.h>

#include <map>

namespace tollex::test_support {
namespace {

// The year's rule, kept once read (a registry read: 4 ms under Wine).
TIME_ZONE_INFORMATION RuleOfYear(int year) {
    static std::map<int, TIME_ZONE_INFORMATION> rules;
    if (const auto kept = rules.find(year); kept != rules.end())
        return kept->second;
    TIME_ZONE_INFORMATION rule{};
    if (!GetTimeZoneInformationForYear(static_cast<USHORT>(year), nullptr, &rule))
        GetTimeZoneInformation(&rule);
    return rules.emplace(year, rule).first->second;
}

SYSTEMTIME WallOf(std::int64_t ticks) {
    const FILETIME utc = ToFileTime(ticks);
    SYSTEMTIME st{}, local{};
    if (!FileTimeToSystemTime(&utc, &st))
        return local;
    const TIME_ZONE_INFORMATION rule = RuleOfYear(st.wYear);
    SystemTimeToTzSpecificLocalTime(&rule, &st, &local);
    return local;
}

} // namespace

std::int64_t WallTicks(int year, int month, int day, int hour, int minute, int second) {
    const std::int64_t ticks = CalendarTicks(year, month, day, hour, minute, second);
    const FILETIME wall = ToFileTime(ticks);
    SYSTEMTIME local{}, st;
    FILETIME utc;
    const TIME_ZONE_INFORMATION rule = RuleOfYear(year);
    if (!ticks || !FileTimeToSystemTime(&wall, &local) ||
        !TzSpecificLocalTimeToSystemTime(&rule, &local, &st) || !SystemTimeToFileTime(&st, &utc))
        return 0;
    return ToTicks(utc);
}

std::string WallStamp(std::int64_t ticks) {
    const SYSTEMTIME st = WallOf(ticks);
    return st.wYear == 0 ? "?" : StampOf(st);
}

std::wstring WideWallStamp(std::int64_t ticks) {
    return Wide(WallStamp(ticks));
}

std::int64_t WallOffset(std::int64_t ticks) {
    const SYSTEMTIME local = WallOf(ticks);
    FILETIME ft;
    if (!SystemTimeToFileTime(&local, &ft))
        return 0;
    const std::int64_t whole = ticks - ticks % 10'000; // both sides to the millisecond
    return ToTicks(ft) - whole;
}

} // namespace tollex::test_support
