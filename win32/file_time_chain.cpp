#include "win32/file_time_chain.h"

#include "core/civil_time.h"
#include "core/stamp_text.h"

#include <cstdint>

namespace tollex {

namespace {

std::uint64_t ToTicks(const FILETIME& ft) {
    return (static_cast<std::uint64_t>(ft.dwHighDateTime) << 32) | ft.dwLowDateTime;
}

FILETIME FromTicks(std::uint64_t ticks) {
    return {static_cast<DWORD>(ticks), static_cast<DWORD>(ticks >> 32)};
}

} // namespace

std::string FileTimeToStampText(const FILETIME& utc) {
    FILETIME local{};
    if (!::FileTimeToLocalFileTime(&utc, &local))
        local = utc;
    // The DOS range is checked here too: Wine's FileTimeToDosDateTime does not refuse a year
    // after 2107 but wraps it around (2150 comes back as 2022).
    const auto localTicks = static_cast<std::int64_t>(ToTicks(local));
    const bool inDosRange = localTicks >= DateTimeToTicks({1980, 1, 1, 0, 0, 0}) &&
                            localTicks < DateTimeToTicks({2108, 1, 1, 0, 0, 0});
    WORD dosDate = 0, dosTime = 0;
    LocalDateTime dt;
    if (inDosRange && ::FileTimeToDosDateTime(&local, &dosDate, &dosTime) &&
        FileDateToDateTime(static_cast<std::uint32_t>(dosDate) << 16 | dosTime, dt))
        return DateTimeToStampText(dt);
    // Outside the DOS range. The system adds the offset without checking for wrap-around, so
    // take the offset it applied as a signed difference and add it to the UTC ticks ourselves:
    // a zero file time west of UTC then reads as the last hours of 1600, not as garbage.
    const auto offset = static_cast<std::int64_t>(ToTicks(local) - ToTicks(utc));
    return DateTimeToStampText(TicksToDateTime(static_cast<std::int64_t>(ToTicks(utc)) + offset));
}

bool DateTimeToUtcFileTime(const LocalDateTime& dt, FILETIME& utc) {
    if (const std::uint32_t packed = DateTimeToFileDate(dt); packed != 0) {
        FILETIME local{};
        if (!::DosDateTimeToFileTime(static_cast<WORD>(packed >> 16), static_cast<WORD>(packed),
                                     &local))
            return false;
        FILETIME result{};
        if (!::LocalFileTimeToFileTime(&local, &result))
            return false;
        utc = result;
        return true;
    }
    if (!IsValidDate(dt.year, dt.month, dt.day) || !IsValidTime(dt.hour, dt.minute, dt.second))
        return false;
    // Outside the DOS range the local time may lie before 1601 (west of UTC a zero file time
    // reads as 1600-12-31), which no local file time holds. The system's offset is the same for
    // every date, so take it from a time it can convert and apply it here, in signed ticks:
    // only a UTC time before the file-time epoch is refused, whatever the local year.
    const std::int64_t localTicks = DateTimeToTicks(dt);
    constexpr std::int64_t kProbe = 2 * 86400 * kTicksPerSecond; // beyond any zone's offset
    const FILETIME probe = FromTicks(static_cast<std::uint64_t>(kProbe));
    FILETIME probeUtc{};
    if (!::LocalFileTimeToFileTime(&probe, &probeUtc))
        return false;
    const std::int64_t offset = static_cast<std::int64_t>(ToTicks(probeUtc)) - kProbe;
    const std::int64_t utcTicks = localTicks + offset;
    if (utcTicks < 0)
        return false;
    utc = FromTicks(static_cast<std::uint64_t>(utcTicks));
    return true;
}

} // namespace tollex
