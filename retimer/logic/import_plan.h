// The plan of an import: for each recording found, the times its copy gets (the correction
// worked out on the recording's own times), when the recording began, where its copy goes and
// under what name, whether it was imported before, and what is to happen to it.
#pragma once

#include "retimer/logic/import_names.h"
#include "retimer/logic/plan.h"
#include "retimer/logic/sha256.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

namespace tollex::retime {

enum class FolderScheme {
    kDay,  // FOLDER\yyyy-MM-dd\ by the local date of the recording's start
    kNone, // FOLDER itself
};

struct ImportOptions {
    std::u16string folder; // full path, without a '\' at the end
    FolderScheme folders = FolderScheme::kDay;
    NamePattern name;
    bool removeFromRecorder = false;
    // The SOURCEs as full paths: each recording is shown by its path below the one that holds it.
    std::vector<std::u16string> sources;
};

enum class ImportOutcome {
    kToCopy,          // to be copied ("would import"; "not reached" when the import stopped first)
    kAlreadyImported, // a file of the same size and contents is under FOLDER
    kImported,        // copied, read back the same, renamed to its name and given its times
    kFailed,
    kSkipped, // held open, gone, changed since it was listed, a link: left as it was
};

// What became of the recording itself where the import is to remove it from the recorder.
enum class Removal {
    kNotAsked,
    kToRemove, // once its copy is verified
    kRemoved,
    kKeptReadOnly, // protected on the recorder: never removed
    kKept,         // not removed; the reason says why
};

const char* ImportOutcomeName(ImportOutcome outcome, bool dryRun);
const char* RemovalName(Removal removal, bool dryRun);
// Outcomes that make the import's exit code 1.
bool IsImportFailure(ImportOutcome outcome, Removal removal);

// What becomes of the copy an already imported recording was found by.
enum class RetimeState {
    kNone,
    kToRetime, // to be given this import's times and moved to its destination
    kRetimed,
};

struct CopyRetime {
    RetimeState state = RetimeState::kNone;
    std::u16string from; // the copy as found
    FileTimes oldTimes;  // its times as found
    std::string sha256;  // its bytes' (hex), as the journal that made it recorded them
};

struct ImportEntry {
    FileFacts source;
    std::u16string below;  // its path below its SOURCE ("A\\REC001.WAV"), or its name
    FileTimes times;       // what the copy gets
    Ticks start = 0;       // when the recording began: its corrected end less its length, if known
    std::u16string folder; // the copy's folder, a full path
    // The copy's full path: the pattern's name until AssignDestinations numbers it where taken;
    // for one already imported, the file that holds it.
    std::u16string destination;
    ImportOutcome outcome = ImportOutcome::kToCopy;
    Removal removal = Removal::kNotAsked;
    std::string reason;
    // Already imported as the copy this import makes of an earlier entry (the same recording
    // twice on the recorder).
    std::size_t sameAs = kNoEntry;
    // The copy's path by the pattern, before AssignDestinations numbers it.
    std::u16string named;
    // Already imported by a copy an earlier import made, whose times are not this import's: it
    // gets them, and the place this import gives it (destination) (import_retime.h).
    CopyRetime retime;
};

struct ImportPlan {
    bool ok = false;
    std::string error;                      // a bad argument found while planning, e.g. a reference not listed
    VolumeKind volume = VolumeKind::kExact; // FOLDER's
    std::vector<ImportEntry> entries;       // in folder-then-name natural order

    std::uint64_t BytesToCopy() const;
    std::size_t Count(ImportOutcome outcome) const;
};

// Why FOLDER cannot take the recordings of these SOURCEs (full paths): it lies in one of them,
// whose copies would then be listed as recordings, or one lies in it, so that a recording would
// be taken for its own copy. Empty when it can.
std::string FolderOverlap(std::u16string_view folder, const std::vector<std::u16string>& sources);
// The two reasons it gives, and whether `path` is `folder` or lies in it (folded, any case).
std::string FolderInSourceText(std::u16string_view source);
std::string SourceInFolderText(std::u16string_view source);
bool PathWithin(std::u16string_view path, std::u16string_view folder);
// The part of `path` below the innermost of `sources` that holds it ("A\\REC001.WAV"); its name
// where none does (a SOURCE that is the recording itself). Unlike PathBelowRoot, a SOURCE may
// end with '\' or not, and there is always an answer.
std::u16string PathBelowSources(std::u16string_view path, const std::vector<std::u16string>& sources);

// The times, start, folder and name of each recording's copy; every one still to be copied or
// decided "already imported". `clock` reads the recordings' times on their volumes and the
// copies' on `volume`, FOLDER's.
ImportPlan PlanImport(std::vector<FileFacts> recordings, const Correction& correction, const Clock& clock,
                      const ImportOptions& options, VolumeKind volume);

// The files FOLDER holds: full path and size.
struct FolderFile {
    std::u16string path;
    std::uint64_t size = 0;
};

// Whether the two files hold the same bytes (both of the size given); nothing when that cannot
// be told (one cannot be read).
using SameContents = std::function<std::optional<bool>(const std::u16string& recording, const std::u16string& other)>;
// A digest of a file's bytes; nothing when it cannot be read. The print is of a few of its
// bytes (cheap, and equal for equal files), the hash of all of them.
using ContentHash = Sha256::Digest;
using Fingerprint = std::function<std::optional<ContentHash>(const std::u16string& path)>;

// Marks each entry still to be copied already imported where a file of FOLDER of the same size, or
// an earlier entry's recording that this import copies, has the same contents. Only files of the
// same size are looked at: by their prints, then, only where two prints are equal, by their hashes,
// then, only where two hashes are equal, byte by byte; each print and hash is taken at most once,
// and two files that alone share a size or a print are compared at once. So the work grows with the
// number of files, not their pairs, and a recorder that cuts its recordings at one length is not
// read whole to tell them apart. A file of FOLDER of the same size that cannot be read may be its
// copy: where no other file is, the entry is skipped, not copied a second time.
void FindAlreadyImported(ImportPlan& plan, const std::vector<FolderFile>& folder, const Fingerprint& print,
                         const Fingerprint& hash, const SameContents& same);
// Why an entry is skipped that FindAlreadyImported could not compare with `other`.
std::string CannotCompareText(std::u16string_view other);

// The paths taken in FOLDER, folded for comparison (FoldedPath).
using TakenPaths = std::unordered_set<std::u16string>;
std::u16string FoldedPath(std::u16string_view path);

// Each copy's name: the pattern's, with " (2)", " (3)", ... where a file of FOLDER or an earlier
// copy has it; a copy to retime keeps its own path where that is the name. One already imported
// as another entry's copy gets that copy's destination.
void AssignDestinations(ImportPlan& plan, const TakenPaths& taken);

} // namespace tollex::retime
