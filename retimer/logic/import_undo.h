// What the undo of an import does with each copy of its journal: remove it where it is still the
// copy the import made and its recording is still where it was, and leave everything else.
#pragma once

#include "journal.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tollex::retime {

enum class CopyVerdict {
    kRemove,
    kNotMade,      // not recorded as made by the import (failed, not reached, or the import was killed)
    kGone,         // no longer there: nothing to remove
    kChangedSince, // another size, another last write or creation, or read-only now: kept
    kOnlyCopy,     // its recording is no longer where it was: the copy is kept
};

// A file as it is now.
struct FileNow {
    std::uint64_t size = 0;
    std::uint32_t attributes = 0;
    FileTimes times;
};

struct CopyJudgement {
    CopyVerdict verdict = CopyVerdict::kChangedSince;
    std::string reason;
};

// `copy` and `recording` as they are now (nothing: not there). The copy's last access is not
// judged: playing the copy moves it.
CopyJudgement JudgeCopy(const CopyEntry& entry, const std::optional<ImportResult>& result,
                        const std::optional<FileNow>& copy, const std::optional<FileNow>& recording);

// Outcomes of the copies that make an undo's exit code 1: kept because changed since, or the
// recording's only copy.
bool IsUndoFailure(CopyVerdict verdict);

} // namespace tollex::retime
