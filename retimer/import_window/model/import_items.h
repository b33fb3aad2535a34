// What the import window shows of an import: each recording with where its copy goes and what
// is to become of it, the run's progress and its counts. Platform-free.
#pragma once

#include "core/local_date_time.h"
#include "retimer/logic/plan.h"
#include "retimer/logic/types.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tollex::retimer::import_window {

enum class ItemState {
    kToImport,        // to be copied ("将导入")
    kAlreadyImported, // a copy with the same contents is in the folder ("已导入过")
    kCannot,          // cannot be imported: the reason says why
    kImported,        // after a run
    kFailed,          // after a run: the reason says why
    kNotReached,      // the run was cancelled first
    kChecking,        // listed, its plan still being made ("正在检查…"): a name and nothing else yet
};

struct ImportItem {
    std::wstring source;      // full path on the recorder
    std::wstring below;       // its path below the folder imported from ("A\\REC001.WAV"): the list's name
    std::wstring destination; // full path of its copy (for one already imported, that copy)
    std::uint64_t size = 0;
    bool lengthKnown = false;
    retime::Ticks length = 0;
    retime::FileTimes times;                                // the times its copy gets
    retime::Ticks offsetShown = 0;                          // local - UTC with which its copy's times are shown
    retime::VolumeKind volume = retime::VolumeKind::kExact; // the copy's
    ItemState state = ItemState::kToImport;
    bool remove = false;  // to be removed from the recorder once its copy is verified
    bool removed = false; // after a run: removed from the recorder
    bool retime = false;  // already imported by a copy that gets this import's times and place
    bool retimed = false; // after a run: that copy got them
    std::string reason;
    LocalDateTime recorded; // the recording's own end (its last write), local: the reference dialog's start
    std::optional<LocalDateTime> reference; // a reference: when the recording really ended, local
};

// The counts of a run's summary.
struct ImportCounts {
    std::size_t imported = 0, alreadyImported = 0, removed = 0, failed = 0, notReached = 0;
    std::size_t retimed = 0; // of those already imported, the copies given the run's times
};
ImportCounts CountItems(const std::vector<ImportItem>& items);

// The recordings of `sources` as listed, before their plan: each by its path below the source
// that holds it and in the order of the plan's rows (PathBelow, SortAsPlanned), kChecking.
std::vector<ImportItem> ListedItems(std::vector<retime::FileFacts> files, const std::vector<std::u16string>& sources);

} // namespace tollex::retimer::import_window
