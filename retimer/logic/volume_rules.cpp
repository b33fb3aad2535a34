#include "retimer/logic/volume_rules.h"

#include "core/civil_time.h"

namespace tollex::retime {

namespace {

char16_t Upper(char16_t c) { return c >= u'a' && c <= u'z' ? c - 32 : c; }

bool NameIs(std::u16string_view name, std::u16string_view upper) {
    if (name.size() != upper.size())
        return false;
    for (std::size_t i = 0; i < name.size(); ++i)
        if (Upper(name[i]) != upper[i])
            return false;
    return true;
}

Ticks Resolution(VolumeKind kind, TimeMask which) {
    constexpr Ticks k10ms = kSecond / 100;
    switch (kind) {
    case VolumeKind::kFat:
        return which == kLastWrite ? 2 * kSecond : which == kLastAccess ? kDay : k10ms;
    case VolumeKind::kExFat:
        return which == kLastAccess ? 2 * kSecond : k10ms;
    case VolumeKind::kExact:
        break;
    }
    return 1;
}

} // namespace

VolumeKind VolumeKindFromName(std::u16string_view name) {
    for (auto fat : {u"FAT", u"FAT12", u"FAT16", u"FAT32", u"VFAT"})
        if (NameIs(name, fat))
            return VolumeKind::kFat;
    if (NameIs(name, u"EXFAT"))
        return VolumeKind::kExFat;
    return VolumeKind::kExact;
}

const char* VolumeKindName(VolumeKind kind) {
    switch (kind) {
    case VolumeKind::kFat:
        return "FAT";
    case VolumeKind::kExFat:
        return "exFAT";
    case VolumeKind::kExact:
        break;
    }
    return "exact";
}

bool InDosRange(Ticks utc, Ticks offset) {
    // Worked out on each call: a function-local static would need the run time's thread-safe
    // guard, and with it the whole POSIX threads library in the program (23 KiB).
    const Ticks first = DateTimeToTicks({1980, 1, 1, 0, 0, 0});
    const Ticks end = DateTimeToTicks({2108, 1, 1, 0, 0, 0});
    const Ticks local = utc + offset;
    return local >= first && local < end;
}

bool InFileTimeRange(Ticks utc, Ticks offset) {
    const Ticks end = DateTimeToTicks({10000, 1, 1, 0, 0, 0});
    return utc > 0 && utc + offset >= 0 && utc + offset < end;
}

bool VolumeHolds(VolumeKind kind, Ticks utc, Ticks offset) {
    if (!InFileTimeRange(utc, offset))
        return false;
    return kind == VolumeKind::kExact || InDosRange(utc, offset);
}

bool SameAtResolution(VolumeKind kind, TimeMask which, Ticks a, Ticks b) {
    // The volume rounds a stored time one way or the other; two values closer than its step
    // may be the same stored value.
    const Ticks difference = a > b ? a - b : b - a;
    return difference < Resolution(kind, which);
}

Ticks KeptValue(VolumeKind kind, TimeMask which, Ticks utc, Ticks offset) {
    Ticks step = 1;
    switch (kind) {
    case VolumeKind::kFat:
        if (!InDosRange(utc, offset))
            return utc;
        step = which == kLastAccess ? kDay : 2 * kSecond;
        break;
    case VolumeKind::kExFat:
        if (!InDosRange(utc, offset))
            return utc;
        step = which == kLastAccess ? 2 * kSecond : kSecond / 100;
        break;
    case VolumeKind::kExact:
        return utc;
    }
    // Local times in the DOS range are positive, so the remainder is the part below the step.
    const Ticks local = utc + offset;
    return utc - local % step;
}

bool SameTimes(VolumeKind kind, unsigned mask, const FileTimes& a, const FileTimes& b) {
    return (!(mask & kCreation) || SameAtResolution(kind, kCreation, a.creation, b.creation)) &&
           (!(mask & kLastAccess) || SameAtResolution(kind, kLastAccess, a.lastAccess, b.lastAccess)) &&
           (!(mask & kLastWrite) || SameAtResolution(kind, kLastWrite, a.lastWrite, b.lastWrite));
}

bool CreationNotKept(VolumeKind kind, const FileTimes& asked, const FileTimes& got) {
    return got.creation == got.lastWrite && !SameAtResolution(kind, kCreation, asked.creation, got.creation);
}

ReadBackVerdict JudgeReadBack(VolumeKind kind, unsigned mask, const FileTimes& asked, const FileTimes& got) {
    ReadBackVerdict verdict;
    if (mask & kLastWrite && !SameAtResolution(kind, kLastWrite, asked.lastWrite, got.lastWrite)) {
        verdict.firstMismatch = kLastWrite;
        return verdict;
    }
    if (mask & kLastAccess && !SameAtResolution(kind, kLastAccess, asked.lastAccess, got.lastAccess)) {
        verdict.firstMismatch = kLastAccess;
        return verdict;
    }
    if (mask & kCreation && !SameAtResolution(kind, kCreation, asked.creation, got.creation)) {
        if (!CreationNotKept(kind, asked, got)) {
            verdict.firstMismatch = kCreation;
            return verdict;
        }
        verdict.creationNotKept = true;
    }
    verdict.stored = true;
    return verdict;
}

} // namespace tollex::retime
