// What each kind of volume can hold: the range of local times FAT and exFAT store, the
// resolution each keeps of the three times, and how a read-back is judged against it.
#pragma once

#include "retimer/logic/types.h"

#include <string_view>

namespace tollex::retime {

// "FAT", "FAT12", "FAT16", "FAT32", "vfat" -> kFat; "exFAT" -> kExFat; anything else exact.
VolumeKind VolumeKindFromName(std::u16string_view fileSystemName);
const char* VolumeKindName(VolumeKind kind);

// Local 1980-01-01 00:00:00 .. 2107-12-31 23:59:59 at the given offset.
bool InDosRange(Ticks utc, Ticks offset);

// A time SetFileTime can be given: after the epoch (0 means "leave it", and so would a time
// before it) and a local year of four digits, as every stamp we show has.
bool InFileTimeRange(Ticks utc, Ticks offset);

// Whether a volume of this kind can hold the time at all; FAT and exFAT need the DOS range.
bool VolumeHolds(VolumeKind kind, Ticks utc, Ticks offset);

// Two values of one time that the volume cannot tell apart: FAT keeps the last write to 2 s,
// the last access to the day and the creation to 10 ms; exFAT the creation and the last write
// to 10 ms and the last access to 2 s; other volumes keep 100 ns.
bool SameAtResolution(VolumeKind kind, TimeMask which, Ticks a, Ticks b);

// The value a volume of this kind keeps of a time it is given, and so the value a run plans: on
// FAT the creation and last write at the even local second at or below (the last write is kept
// to 2 s, and both are shown as the DOS time shows them), the last access at its local day; on
// exFAT the creation and last write to 10 ms and the last access to 2 s; elsewhere as given.
// Times outside the DOS range are returned as given (FAT refuses them).
Ticks KeptValue(VolumeKind kind, TimeMask which, Ticks utc, Ticks offset);

// The times of `mask` all the same at the volume's resolution.
bool SameTimes(VolumeKind kind, unsigned mask, const FileTimes& a, const FileTimes& b);

// A creation time not as asked that reads as the last write: what a platform that keeps none (Wine)
// reads back, whatever was set.
bool CreationNotKept(VolumeKind kind, const FileTimes& asked, const FileTimes& got);

struct ReadBackVerdict {
    bool stored = false;          // every asked time of `mask` came back, at resolution
    bool creationNotKept = false; // stored, except a creation time the platform does not keep
    TimeMask firstMismatch = kCreation;
};

ReadBackVerdict JudgeReadBack(VolumeKind kind, unsigned mask, const FileTimes& asked, const FileTimes& got);

} // namespace tollex::retime
