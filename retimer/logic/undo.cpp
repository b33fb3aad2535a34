#include "retimer/logic/undo.h"

#include "retimer/logic/reason_codes.h"

#include "retimer/logic/volume_rules.h"

namespace tollex::retime {

namespace {

constexpr std::uint32_t kReadOnly = 0x1;

FileTimes Moved(const FileTimes& t, Ticks by) { return {t.creation + by, t.lastAccess + by, t.lastWrite + by}; }

} // namespace

Ticks MovedSinceRun(VolumeKind kind, Ticks runOffset, Ticks offsetNow) {
    return kind == VolumeKind::kFat ? runOffset - offsetNow : 0;
}

UndoJudgement JudgeUndo(const JournalEntry& entry, const FileTimes& current, Ticks moved) {
    const FileTimes runOld = Moved(entry.oldTimes, moved);
    const FileTimes runNew = Moved(entry.newTimes, moved);
    const unsigned changed = entry.Changed();
    unsigned mask = changed;
    // Where the platform keeps no creation time, the run could not have left its own there.
    if (mask & kCreation && CreationNotKept(entry.volume, runNew, current))
        mask &= ~kCreation;
    UndoJudgement judgement{UndoVerdict::kAlreadyOld};
    // The creation and the last write are the recording's own: they decide for the whole file,
    // and go back together.
    if (const unsigned own = mask & (kCreation | kLastWrite)) {
        if (SameTimes(entry.volume, own, current, runNew))
            judgement.restore = changed & (kCreation | kLastWrite);
        else if (!SameTimes(entry.volume, own, current, runOld))
            return {UndoVerdict::kChangedSince};
    }
    // Playing the recording moves its last access; that is no change of the recording.
    if (mask & kLastAccess) {
        if (SameTimes(entry.volume, kLastAccess, current, runNew))
            judgement.restore |= kLastAccess;
        else if (!SameTimes(entry.volume, kLastAccess, current, runOld))
            judgement.accessMoved = true;
    }
    if (judgement.restore)
        judgement.verdict = UndoVerdict::kRestore;
    return judgement;
}

Plan BuildUndoPlan(const JournalContents& journal, const std::vector<std::optional<CurrentFile>>& current,
                   Ticks offsetNow) {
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
            entry.reason = Reason(Why::kGoneSinceRun);
            plan.entries.push_back(std::move(entry));
            continue;
        }
        entry.file.attributes = current[i]->attributes;
        entry.file.times = current[i]->times;
        entry.newTimes = entry.file.times;
        // A run killed between clearing read-only and putting it back left the file writable and
        // the journal without its outcome; a file the run finished was made writable by its user.
        entry.putBackReadOnly =
            (e.attributes & kReadOnly) && !(entry.file.attributes & kReadOnly) && !journal.outcomes.contains(e.index);
        const Ticks moved = MovedSinceRun(e.volume, journal.header.offset, offsetNow);
        const UndoJudgement judgement = JudgeUndo(e, entry.file.times, moved);
        switch (judgement.verdict) {
        case UndoVerdict::kRestore: {
            // The old times as the volume shows them now: on FAT the old wall times again.
            const FileTimes old = Moved(e.oldTimes, moved);
            if (judgement.restore & kCreation)
                entry.newTimes.creation = old.creation;
            if (judgement.restore & kLastAccess)
                entry.newTimes.lastAccess = old.lastAccess;
            if (judgement.restore & kLastWrite)
                entry.newTimes.lastWrite = old.lastWrite;
            entry.outcome = entry.Changed() ? Outcome::kPlanned : Outcome::kUnchanged;
            if (judgement.accessMoved)
                entry.reason = Reason(Why::kAccessMoved);
            break;
        }
        case UndoVerdict::kAlreadyOld:
            entry.outcome = Outcome::kUnchanged;
            if (!judgement.accessMoved)
                entry.reason = Reason(Why::kTimesFromBefore);
            else if (e.Changed() & (kCreation | kLastWrite))
                entry.reason = Joined(Reason(Why::kTimesFromBefore), Reason(Why::kAccessMoved));
            else
                entry.reason = Reason(Why::kAccessMoved);
            break;
        case UndoVerdict::kChangedSince:
            entry.outcome = Outcome::kSkipped;
            entry.reason = Reason(Why::kChangedSinceRun);
            entry.putBackReadOnly = false;
            break;
        }
        if (entry.putBackReadOnly && entry.outcome == Outcome::kUnchanged) {
            entry.outcome = Outcome::kPlanned;
            entry.reason = Reason(Why::kReadOnlyToPutBack);
        }
        plan.entries.push_back(std::move(entry));
    }
    return plan;
}

} // namespace tollex::retime
