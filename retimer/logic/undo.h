// What undo does with each file of a journal: put back the old times where the file still has
// the run's new ones, nothing where it has its old ones, and leave alone what changed since.
#pragma once

#include "retimer/logic/journal.h"
#include "retimer/logic/plan.h"

#include <optional>
#include <vector>

namespace tollex::retime {

enum class UndoVerdict { kRestore, kAlreadyOld, kChangedSince };

struct UndoJudgement {
    UndoVerdict verdict = UndoVerdict::kChangedSince;
    unsigned restore = 0;     // the times to put back
    bool accessMoved = false; // the run's last access has moved since (the file was played)
};

// How far every time of the volume reads differently now from when the run wrote it. FAT keeps
// local wall time, which the system converts with the offset in force now: it moves by the run's
// offset minus the offset now. Other volumes keep UTC.
Ticks MovedSinceRun(VolumeKind kind, Ticks runOffset, Ticks offsetNow);

// The undo of a file, judged one time at a time on the times the run changed, at its volume's
// resolution, after moving the journal's times by `moved`. The creation and the last write decide
// for the whole file; a last access moved since is left and keeps nothing else from being put back.
UndoJudgement JudgeUndo(const JournalEntry& entry, const FileTimes& current, Ticks moved);

// A journal file's current state, as a listing finds it; nothing when it is gone.
struct CurrentFile {
    std::uint32_t attributes = 0;
    FileTimes times;
};

// The undo run as a plan: each entry's old times are the file's current ones, its new times the
// journal's old ones (moved as the volume moves them) for the times that run changed. `current`
// goes with `journal.entries`; `offsetNow` is the local offset in force now.
Plan BuildUndoPlan(const JournalContents& journal, const std::vector<std::optional<CurrentFile>>& current,
                   Ticks offsetNow);

} // namespace tollex::retime
