// Stands in for the import engine of the branch "import" (its plan, retimer/logic/import_plan.h
// there, and its Win32 run) until that is merged: the window plans and runs an import through
// these two calls alone, so that the engine takes their place here. It has no journal and no
// undo; it copies each recording to a temporary name, gives the copy its times, compares it
// byte for byte with the recording, and only then names it and, if asked, removes the recording.
#pragma once

#include "import_items.h"
#include "plan.h"
#include "types.h"

#include <windows.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace tollex::retimer::import_window {

struct ImportRequest {
    std::wstring source; // a drive's root or a folder: its recordings, its subfolders' too
    std::wstring folder; // where the copies go, a full path without a '\' at the end
    bool dayFolders = true; // FOLDER\yyyy-MM-dd by the date the recording began
    bool datedNames = false; // "yyyy-MM-dd HH.mm.ss NAME" instead of NAME
    retime::Correction correction; // kNone: the recordings' own times
    retime::Clock clock;
    bool remove = false; // remove each recording from the recorder once its copy is verified
};

// Each recording of the source, in the engine's order, with its copy's times and path and
// whether it is to be imported, was imported before (a file of the same contents is where its
// copy would go) or cannot be.
std::vector<ImportItem> PlanImportItems(const ImportRequest& request);

struct ImportRunCalls {
    // After each piece copied: the bytes copied of those to be copied, the files done, and the
    // index of the item being copied.
    std::function<void(std::uint64_t bytes, std::size_t files, std::size_t current)> progress;
    // Tests only: before each file.
    std::function<void(std::size_t index)> beforeEachFile;
    HANDLE cancel = nullptr; // set: stop before the next piece; what was not finished is not reached
};

// Imports the items to be imported; each gets its outcome.
void RunImportItems(std::vector<ImportItem>& items, const ImportRunCalls& calls);

} // namespace tollex::retimer::import_window
