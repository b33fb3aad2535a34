// The batch corrector's shared vocabulary: file times as 100-ns UTC ticks, which of the three
// a run changes, and the kind of volume a file lives on.
#pragma once

#include <cstdint>

namespace tollex::retime {

// 100-ns intervals since 1601-01-01 00:00:00 UTC, as the file system keeps them.
using Ticks = std::int64_t;

inline constexpr Ticks kSecond = 10'000'000;
inline constexpr Ticks kDay = 86'400 * kSecond;

struct FileTimes {
    Ticks creation = 0;
    Ticks lastAccess = 0;
    Ticks lastWrite = 0;

    friend bool operator==(const FileTimes&, const FileTimes&) = default;
};

// A set of the three times, as --times=cwa names them.
enum TimeMask : unsigned {
    kCreation = 1,
    kLastAccess = 2,
    kLastWrite = 4,
    kAllTimes = 7,
};

enum class VolumeKind {
    kExact, // NTFS and the others: 100 ns, any year a file time holds
    kFat,   // FAT12/16/32
    kExFat,
};

class ZoneRule;

// The moment a run takes as "now", and how its file times read as the user's wall-clock time.
// A volume that keeps UTC (NTFS, exFAT) is read by the zone's rule of each time's own date, as
// Explorer shows it. FAT keeps local time, which Windows turns into UTC with the offset in force
// now; so a FAT time is read at that one offset, and the card keeps the wall time written.
struct Clock {
    Ticks utcNow = 0;
    Ticks offset = 0;               // local - UTC in force now; what FAT is read with
    const ZoneRule* zone = nullptr; // the zone's rule for the others; none: `offset` for all

    // local - UTC for a time of a file on that kind of volume.
    Ticks OffsetAt(Ticks utc, VolumeKind volume) const;
    // The wall time, and the way back as WallToUtc (wall_clock.h) chooses where the clocks
    // change; both stop at the ends of the tick range.
    Ticks ToWall(Ticks utc, VolumeKind volume) const;
    Ticks ToUtc(Ticks wall, VolumeKind volume) const;
};

} // namespace tollex::retime
