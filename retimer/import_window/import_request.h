// What the import window asks of the import engine (import_run.h), and the engine's plan as
// the window's list shows it.
#pragma once

#include "retimer/import_window/model/import_items.h"
#include "retimer/engine/import_run.h"
#include "retimer/logic/plan.h"

#include <string>
#include <vector>

namespace tollex::retimer::import_window {

struct ImportRequest {
    std::wstring source;           // a drive's root or a folder: its recordings, its subfolders' too
    std::wstring folder;           // where the copies go, a full path without a '\' at the end
    bool dayFolders = true;        // FOLDER\yyyy-MM-dd by the date the recording began
    bool datedNames = false;       // "yyyy-MM-dd HH.mm.ss NAME" instead of NAME
    retime::Correction correction; // kNone: the recordings' own times; references by full path
    retime::Clock clock;
    bool remove = false; // remove each recording from the recorder once its copy is verified
};

// The engine's plan of the request: its recordings listed, the copies' times, folders and
// names, and those already under FOLDER (anywhere below it) found by size and contents. Not
// ok, with the engine's reason, for a request it refuses (FOLDER inside the source). `hold`:
// the recordings to copy are kept open for a run that follows at once. `memo`: the window's
// (PrepareImport), and `listed`.
PreparedImport PrepareRequest(const ImportRequest& request, bool hold, ImportMemo* memo,
                              const ListedHook& listed = nullptr);

// Each entry of `plan` as a row of the list; `ran`: after a run, where a copy still to be made
// was not reached.
std::vector<ImportItem> ItemsOf(const retime::ImportPlan& plan, const retime::Clock& clock, bool ran);

} // namespace tollex::retimer::import_window
