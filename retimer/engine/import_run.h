// An import as the command line and a window run it: its plan (the recordings listed, what
// FOLDER holds, "already imported" decided by contents, names given), then the journal, written
// through before the first copy, and each recording copied, verified and, where asked, removed
// from the recorder, with progress by files and bytes and a way to stop between files.
#pragma once

#include "retimer/engine/import_copy.h"
#include "retimer/engine/import_listing.h"
#include "retimer/logic/import_plan.h"
#include "retimer/logic/journal.h"
#include "retimer/engine/recorder_files.h"
#include "retimer/engine/recorder_memory.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace tollex::retimer {

class ImportMemo;
class VolumeKinds;

struct PreparedImport {
    bool ok = false;
    std::string error; // a bad argument: a SOURCE not there, FOLDER among the SOURCEs, a reference not listed
    retime::ImportPlan plan;
    std::wstring folder; // FOLDER, a full path
    // Files under FOLDER with a temporary copy's name: a stopped import's, or anyone's.
    std::vector<std::wstring> temporaries;
    // The recordings to copy as the plan opened them, where it keeps them open: nobody writes
    // them until they are copied. A window that shows the plan first lets them go (clear()).
    HeldRecordings held;
    // The SOURCEs' final paths: every recording opened is checked against them.
    RecorderPaths recorder;
    // The recorders the SOURCEs lie on that have an identity, and the last recordings earlier
    // imports took from them (for retime::CheckClock); the offset the user gave by what the
    // recorder shows now, which a run remembers with them.
    std::vector<RecorderIdentity> recorders;
    std::vector<retime::RememberedRecording> remembered;
    std::optional<retime::Ticks> recorderOffset;
    std::vector<std::u16string> tooDeep; // folders of the SOURCEs not read (kDeepestFolder)
};

// The recordings a plan listed, and the SOURCEs as full paths (those the plan names them below).
using ListedHook = std::function<void(const Recordings& recordings, const std::vector<std::u16string>& sources)>;

// Plans importing `sources`; `options.folder` and the references' paths are full. `hold`: keep the
// recordings to copy open for the next run. `memo`: what earlier plans of the window read, and
// where this one keeps what it reads (a plan that holds its recordings reads them again; the
// fingerprints and comparisons it takes from there). A recording is removed from the recorder only
// after its copy found in FOLDER is compared once more, whatever the memo says. `journalFolder`
// (empty: the default) holds the journals that tell which copies under FOLDER earlier imports made,
// which a correction then gives its times (FindCopiesToRetime). `listed`, where given, has the
// recordings on the planning thread as soon as they are listed, before any is opened.
PreparedImport PrepareImport(const std::vector<std::u16string>& sources, const retime::Correction& correction,
                             const retime::ImportOptions& options, const retime::Clock& clock, VolumeKinds& volumes,
                             bool hold, ImportMemo* memo = nullptr, const std::wstring& journalFolder = std::wstring(),
                             const ListedHook& listed = nullptr);

struct ImportHooks {
    // Asked before each recording is copied; true ends the import there, the recordings not
    // reached left as they are (still to copy) and the journal without its end line.
    std::function<bool()> cancelled;
    // Before each recording is copied: `done` of `total` copies are behind it.
    std::function<void(std::size_t index, std::size_t done, std::size_t total)> starting;
    // The bytes copied of all the import is to copy, after each block.
    std::function<void(std::uint64_t done, std::uint64_t total)> copied;
    // After a recording's outcome is in the plan and in the journal; for a copy, on the second
    // thread that finished it, which may be while the run's own thread calls the others.
    std::function<void(std::size_t index)> finished;
};

struct ImportRun {
    bool journalled = false; // false: nothing was touched, `error` says why
    std::string error;
    std::wstring journal;
    bool cancelled = false;
    ImportStop stop = ImportStop::kNone; // why it stopped before the end
    std::string stopReason;
    // Files with a temporary copy's name that no journal of the journal folder names: left.
    std::vector<std::wstring> strangeTemporaries;
};

// Runs the import, first removing the temporary copies a stopped import left: those, and only
// those, that an import's journal in the journal folder names (where they can be). `journalFolder`
// empty: the default. An import with nothing to copy or remove writes no journal. The outcomes go
// to prepared.plan. Each of prepared.recorders that a recording was copied from remembers, of each
// sequence, the copy with the latest corrected end.
ImportRun RunImport(PreparedImport& prepared, const retime::Clock& clock, const retime::JournalHeader& header,
                    const std::wstring& journalFolder, const ImportHooks& hooks);

} // namespace tollex::retimer
