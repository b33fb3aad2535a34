// What undo does with each file of a journal: put back the old times where the file still has
// the run's new ones, nothing where it has its old ones, and leave alone what changed since.
#pragma once

#include "journal.h"
#include "plan.h"

#include <optional>
#include <vector>

namespace tollex::retime {

enum class UndoVerdict { kRestore, kAlreadyOld, kChangedSince };

// Judged on the times the run changed, at the resolution of the file's volume.
UndoVerdict JudgeUndo(const JournalEntry& entry, const FileTimes& current);

// A journal file's current state, as a listing finds it; nothing when it is gone.
struct CurrentFile {
    std::uint32_t attributes = 0;
    FileTimes times;
};

// The undo run as a plan: each entry's old times are the file's current ones, its new times the
// journal's old ones for the times that run changed. `current` goes with `journal.entries`.
Plan BuildUndoPlan(const JournalContents& journal,
                   const std::vector<std::optional<CurrentFile>>& current);

} // namespace tollex::retime
