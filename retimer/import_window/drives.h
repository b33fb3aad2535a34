// The removable drives that hold recordings, as the import window's source list shows them.
#pragma once

#include "retimer/import_window/model/import_items.h"

#include <string>
#include <vector>

namespace tollex::retimer::import_window {

struct Drive {
    std::wstring root;  // "E:\"
    std::wstring label; // the volume's label; empty when it has none
    std::size_t recordings = 0;
    // The recordings as counted (ListedItems), shown while the first plan of the entry is made.
    std::vector<ImportItem> listed;
};

// Every removable drive (GetLogicalDrives, GetDriveTypeW DRIVE_REMOVABLE) with recordings on it,
// in the order of their letters. TOLLEX_RETIMER_TEST_REMOVABLE (tests only) names a file whose
// lines are the roots to take as the removable drives instead, read again at every call.
std::vector<Drive> RemovableDrives();

// The drive list's entries: the removable drives with recordings, then `folders` (chosen by
// "浏览…", listed with or without). Reads every drive's folders: for a worker, never the window's
// thread. TOLLEX_RETIMER_TEST_COUNT_DELAY (tests only) makes it that many milliseconds slower.
std::vector<Drive> DrivesAndFolders(const std::vector<std::wstring>& folders);

// The drive list's entry of a drive or a folder: the recordings (media::IsRecordingName) it and
// its subfolders hold, listed as an import's plan lists them (ListRecordings: kDeepestFolder
// levels, the recorder's own files left out); `label` not read.
Drive Counted(std::wstring root);

} // namespace tollex::retimer::import_window
