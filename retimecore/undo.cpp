#include "undo.h"

#include "volume_rules.h"

namespace tollex::retime {

namespace {

constexpr std::uint32_t kReadOnly = 0x1;

} // namespace

UndoVerdict JudgeUndo(const JournalEntry& entry, const FileTimes& current) {
    unsigned mask = entry.Changed();
    // Where the platform keeps no creation time, the run could not have left its own there.
    if (mask & kCreation && CreationNotKept(entry.volume, entry.newTimes, current))
        mask &= ~kCreation;
    if (mask == 0)
        return UndoVerdict::kAlreadyOld;
    if (SameTimes(entry.volume, mask, current, entry.newTimes))
        return UndoVerdict::kRestore;
    if (SameTimes(entry.volume, mask, current, entry.oldTimes))
        return UndoVerdict::kAlreadyOld;
    return UndoVerdict::kChangedSince;
}

Plan BuildUndoPlan(const JournalContents& journal,
                   const std::vector<std::optional<CurrentFile>>& current) {
    Plan plan;
    plan.ok = true;
    for (std::size_t i = 0; i < journal.entries.size(); ++i) {
        const JournalEntry& e = journal.entries[i];
        PlanEntry entry;
        entry.file.path = e.path;
        entry.file.volume = e.volume;
        if (i >= current.size() || !current[i]) {
            entry.file.times = e.newTimes;
            entry.newTimes = e.oldTimes;
            entry.outcome = Outcome::kSkipped;
            entry.reason = "gone since the run";
            plan.entries.push_back(std::move(entry));
            continue;
        }
        entry.file.attributes = current[i]->attributes;
        entry.file.times = current[i]->times;
        entry.newTimes = entry.file.times;
        // A run killed between clearing read-only and putting it back left the file writable.
        entry.putBackReadOnly = (e.attributes & kReadOnly) && !(entry.file.attributes & kReadOnly);
        switch (JudgeUndo(e, entry.file.times)) {
        case UndoVerdict::kRestore: {
            const unsigned mask = e.Changed();
            if (mask & kCreation)
                entry.newTimes.creation = e.oldTimes.creation;
            if (mask & kLastAccess)
                entry.newTimes.lastAccess = e.oldTimes.lastAccess;
            if (mask & kLastWrite)
                entry.newTimes.lastWrite = e.oldTimes.lastWrite;
            entry.outcome = entry.Changed() ? Outcome::kPlanned : Outcome::kUnchanged;
            break;
        }
        case UndoVerdict::kAlreadyOld:
            entry.outcome = Outcome::kUnchanged;
            entry.reason = "still has its times from before the run";
            break;
        case UndoVerdict::kChangedSince:
            entry.outcome = Outcome::kSkipped;
            entry.reason = "changed since the run; left alone";
            entry.putBackReadOnly = false;
            break;
        }
        if (entry.putBackReadOnly && entry.outcome == Outcome::kUnchanged) {
            entry.outcome = Outcome::kPlanned;
            entry.reason = "read-only attribute to put back";
        }
        plan.entries.push_back(std::move(entry));
    }
    return plan;
}

} // namespace tollex::retime
