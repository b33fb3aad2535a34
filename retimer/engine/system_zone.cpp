#include "retimer/engine/system_zone.h"

#include "win32/exclusive_lock.h"
#include "retimer/engine/listing.h"

#include <vector>

namespace tollex::retimer {

namespace {

constexpr retime::Ticks kMinute = 60 * retime::kSecond;

constinit SystemZone theZone;

// A year's rule costs a registry read (under Wine about 4 ms), so the rules read are kept, for
// the process: the zone is the system's. (A zero-initialized table would still take its size
// in the program: MinGW puts it in initialized data.)
struct Year {
    int year;
    TIME_ZONE_INFORMATION rule;
};
constinit SRWLOCK yearsLock = SRWLOCK_INIT;
constinit std::vector<Year> years;

TIME_ZONE_INFORMATION RuleOf(int year) {
    win::ExclusiveLock lock(yearsLock);
    for (const Year& kept : years)
        if (kept.year == year)
            return kept.rule;
    TIME_ZONE_INFORMATION rule{};
    if (!::GetTimeZoneInformationForYear(static_cast<USHORT>(year), nullptr, &rule) &&
        ::GetTimeZoneInformation(&rule) == TIME_ZONE_ID_INVALID)
        rule = {};
    if (years.size() >= 512) // more years than any list shows at once
        years.clear();
    years.push_back({year, rule});
    return rule;
}

} // namespace

const SystemZone& TheSystemZone() { return theZone; }

retime::Ticks SystemZone::OffsetAt(retime::Ticks utc) const {
    SYSTEMTIME st{};
    const FILETIME ft = ToFileTime(utc);
    if (utc < 0 || !::FileTimeToSystemTime(&ft, &st)) {
        TIME_ZONE_INFORMATION now{};
        ::GetTimeZoneInformation(&now);
        return -(now.Bias + now.StandardBias) * kMinute;
    }
    const TIME_ZONE_INFORMATION rule = RuleOf(st.wYear);
    SYSTEMTIME local{};
    FILETIME from{}, to{};
    // Both sides cut to the millisecond alike, so the difference is the whole offset.
    if (::SystemTimeToTzSpecificLocalTime(&rule, &st, &local) && ::SystemTimeToFileTime(&st, &from) &&
        ::SystemTimeToFileTime(&local, &to))
        return ToTicks(to) - ToTicks(from);
    return -(rule.Bias + rule.StandardBias) * kMinute;
}

retime::Clock ClockNow() {
    FILETIME utc{}, local{};
    ::GetSystemTimeAsFileTime(&utc);
    retime::Clock clock{ToTicks(utc), 0, &TheSystemZone()};
    // The offset in force now, as the system converts this moment.
    if (::FileTimeToLocalFileTime(&utc, &local))
        clock.offset = ToTicks(local) - clock.utcNow;
    return clock;
}

} // namespace tollex::retimer
