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

// The moment a run takes as "now": the UTC clock and the local offset in force at it
// (local = UTC + offset). Every date is converted with this one offset, as the editor does.
struct Clock {
    Ticks utcNow = 0;
    Ticks offset = 0;
};

} // namespace tollex::retime
