#include "editor/time_write.h"

#include <cstdint>

namespace tollex::editor {

namespace {

std::int64_t Ticks(const FILETIME& t) {
    return static_cast<std::int64_t>((static_cast<std::uint64_t>(t.dwHighDateTime) << 32) |
                                     t.dwLowDateTime);
}

// A FAT volume keeps even seconds and drops the fraction: up to two seconds below.
constexpr std::int64_t kTolerance = 2 * 10'000'000;

bool Kept(const FILETIME& wanted, const FILETIME& read) {
    // A zero file time asks the system to leave that time as it is.
    if (Ticks(wanted) == 0)
        return true;
    const std::int64_t difference = Ticks(read) - Ticks(wanted);
    return difference <= kTolerance && difference >= -kTolerance;
}

} // namespace

bool SetTimesChecked(FileApi& files, HANDLE file, const TimeStamps& wanted) {
    TimeStamps previous;
    const bool known =
        files.GetTimes(file, previous.creation, previous.lastAccess, previous.lastWrite);
    if (!files.SetTimes(file, wanted.creation, wanted.lastAccess, wanted.lastWrite))
        return false;
    TimeStamps stored;
    const bool read = files.GetTimes(file, stored.creation, stored.lastAccess, stored.lastWrite);
    if (read && Kept(wanted.lastWrite, stored.lastWrite) &&
        (!files.KeepsCreationTime() || Kept(wanted.creation, stored.creation)))
        return true;
    if (known)
        files.SetTimes(file, previous.creation, previous.lastAccess, previous.lastWrite);
    return false;
}

} // namespace tollex::editor
