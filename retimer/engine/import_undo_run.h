// The undo of an import: each copy its journal holds is removed where it still holds the bytes
// the import recorded, its recording still holds them too (it was not removed from the
// recorder), and it is reached in FOLDER without a link out of it; each copy it gave its times
// and moved goes back to its old place and times where it still holds the bytes moved and that
// place is free; nothing else is touched, nothing on the recorder above all. A journal that names a file outside its FOLDER, or a
// recording in it, is refused whole.
#pragma once

#include "retimer/logic/import_undo.h"
#include "retimer/logic/journal.h"

#include <string>
#include <vector>

namespace tollex::retimer {

struct CopyUndone {
    const retime::CopyEntry* copy = nullptr; // in the journal
    retime::CopyVerdict verdict = retime::CopyVerdict::kChangedSince;
    std::string reason;
    bool removed = false; // a dry run removes nothing
};

// A copy an import gave its times and moved, put back to its old place and times.
struct MoveUndone {
    const retime::MoveEntry* move = nullptr; // in the journal
    retime::MoveVerdict verdict = retime::MoveVerdict::kChangedSince;
    std::string reason; // with kMoveBack and `moved`: what did not go back (its old times)
    bool moved = false; // a dry run moves nothing
};

struct ImportUndone {
    std::string refused; // why the journal was not undone at all; then `copies` is empty
    std::vector<CopyUndone> copies;
    std::vector<MoveUndone> moves;
};

ImportUndone UndoImport(const retime::JournalContents& journal, bool dryRun);

} // namespace tollex::retimer
