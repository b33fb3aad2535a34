#include "import_undo.h"

#include "utf.h"
#include "volume_rules.h"

namespace tollex::retime {

namespace {

constexpr std::uint32_t kReadOnly = 0x1;

} // namespace

CopyJudgement JudgeCopy(const CopyEntry& entry, const std::optional<ImportResult>& result,
                        const std::optional<FileNow>& copy, const std::optional<FileNow>& recording) {
    // A copy that failed left no file of its own: what has its name now is someone else's. So
    // is one an import stopped before it was recorded as made: another import may have made it
    // since, under the same name, with the same times.
    if (!result)
        return {CopyVerdict::kNotMade, "not recorded as made by the import (it ended before); left as it is"};
    if (result->outcome != ImportOutcome::kImported)
        return {CopyVerdict::kNotMade, "not made by the import (" +
                                           std::string(ImportOutcomeName(result->outcome, false)) + ")"};
    if (!copy)
        return {CopyVerdict::kGone, "gone since the import"};
    unsigned judged = kLastWrite;
    if (!CreationNotKept(entry.volume, entry.times, copy->times))
        judged |= kCreation;
    if (copy->size != entry.size || !SameTimes(entry.volume, judged, copy->times, entry.times))
        return {CopyVerdict::kChangedSince, "changed since the import; kept"};
    if (copy->attributes & kReadOnly)
        return {CopyVerdict::kChangedSince, "made read-only since the import; kept"};
    // An import that removed the recording from the recorder, or a user who did, left this copy
    // its only one.
    if (!recording || recording->size != entry.size)
        return {CopyVerdict::kOnlyCopy,
                "its recording is no longer at " + ToUtf8(entry.source) + "; this is its only copy, kept"};
    return {CopyVerdict::kRemove, ""};
}

bool IsUndoFailure(CopyVerdict verdict) {
    return verdict == CopyVerdict::kChangedSince || verdict == CopyVerdict::kOnlyCopy;
}

} // namespace tollex::retime
