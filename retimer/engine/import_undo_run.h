// The undo of an import: each copy its journal holds is removed where it still holds the bytes
// the import recorded, its recording still holds them too (it was not removed from the
// recorder), and it is reached in FOLDER without a link out of it; nothing else is touched,
// nothing on the recorder above all. A journal that names a file outside its FOLDER, or a
// recording in it, is refused whole.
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

struct ImportUndone {
    std::string refused; // why the journal was not undone at all; then `copies` is empty
    std::vector<CopyUndone> copies;
};

ImportUndone UndoImport(const retime::JournalContents& journal, bool dryRun);

} // namespace tollex::retimer
