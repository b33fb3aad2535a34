#include "system_zone.h"

#include "exclusive_lock.h"
#include "listing.h"

namespace tollex::retimer {

namespace {

constexpr retime::Ticks kMinute = 60 * retime::kSecond;

constinit SystemZone theZone;

} // namespace

const SystemZone& TheSystemZone() { return theZone; }

TIME_ZONE_INFORMATION SystemZone::RuleOf(int year) const {
    win::ExclusiveLock lock(lock_);
    Year& kept = years_[static_cast<unsigned>(year) % (sizeof years_ / sizeof years_[0])];
    if (kept.year != year) {
        TIME_ZONE_INFORMATION rule{};
        if (!::GetTimeZoneInformationForYear(static_cast<USHORT>(year), nullptr, &rule) &&
            ::GetTimeZoneInformation(&rule) == TIME_ZONE_ID_INVALID)
            rule = {};
        kept = {year, rule};
    }
    return kept.rule;
}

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

} // namespace tollex::retimer
