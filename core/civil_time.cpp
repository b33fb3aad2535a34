#include "core/civil_time.h"

namespace tollex {

namespace {

// Days from 1970-01-01 to a Gregorian date (H. Hinnant's days_from_civil).
constexpr std::int64_t DaysFromCivil(std::int64_t y, int m, int d) {
    y -= m <= 2;
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const std::int64_t yoe = y - era * 400;
    const std::int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

constexpr LocalDateTime CivilFromDays(std::int64_t z) {
    z += 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const std::int64_t doe = z - era * 146097;
    const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const std::int64_t mp = (5 * doy + 2) / 153;
    const int d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    const int m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    return {static_cast<int>(yoe + era * 400 + (m <= 2)), m, d, 0, 0, 0};
}

constexpr std::int64_t kDays1601To1970 = -DaysFromCivil(1601, 1, 1);
static_assert(kDays1601To1970 == 134774);

std::int64_t FloorDiv(std::int64_t a, std::int64_t b) {
    return a / b - ((a % b != 0) && ((a < 0) != (b < 0)));
}

} // namespace

std::int64_t DateTimeToTicks(const LocalDateTime& dt) {
    const std::int64_t days = DaysFromCivil(dt.year, dt.month, dt.day) + kDays1601To1970;
    const std::int64_t seconds = days * 86400 + dt.hour * 3600 + dt.minute * 60 + dt.second;
    return seconds * kTicksPerSecond;
}

LocalDateTime TicksToDateTime(std::int64_t ticks) {
    const std::int64_t seconds = FloorDiv(ticks, kTicksPerSecond);
    const std::int64_t days = FloorDiv(seconds, 86400);
    const std::int64_t inDay = seconds - days * 86400;
    LocalDateTime dt = CivilFromDays(days - kDays1601To1970);
    dt.hour = static_cast<int>(inDay / 3600);
    dt.minute = static_cast<int>(inDay / 60 % 60);
    dt.second = static_cast<int>(inDay % 60);
    return dt;
}

} // namespace tollex
