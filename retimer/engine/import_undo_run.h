// The undo of an import: each copy its journal holds is removed where it is still the copy the
// import made and its recording is still where it was; nothing else is touched, nothing on the
// recorder above all.
#pragma once

#include "import_undo.h"
#include "journal.h"

#include <string>
#include <vector>

namespace tollex::retimer {

struct CopyUndone {
    const retime::CopyEntry* copy = nullptr; // in the journal
    retime::CopyVerdict verdict = retime::CopyVerdict::kChangedSince;
    std::string reason;
    bool removed = false; // a dry run removes nothing
};

std::vector<CopyUndone> UndoImport(const retime::JournalContents& journal, bool dryRun);

} // namespace tollex::retimer
