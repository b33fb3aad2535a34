// The one computation behind preview, report and apply: for each file its old and new times,
// its recording length, and what is to happen to it and why.
#pragma once

#include "core/local_date_time.h"
#include "retimer/logic/types.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tollex::retime {

// How the offset is found; the three are alternatives.
enum class OffsetSource { kNone, kShift, kReference, kRecorderNow };

struct Reference {
    std::u16string path; // as given; the caller makes it a full path before planning
    LocalDateTime real;  // when the recording really ended, local
};

struct Correction {
    OffsetSource source = OffsetSource::kNone;
    Ticks shift = 0;
    std::vector<Reference> references;
    LocalDateTime recorderShows{};
    bool startFromLength = false;
    unsigned times = kCreation | kLastWrite;
    // The files the offset is for (full paths, as listed), as a window's clock check picks them
    // by stretch; empty: every file. The others keep their times.
    std::vector<std::u16string> only;
};

struct Length {
    bool known = false;
    Ticks ticks = 0;
    std::string problem; // why it is not known, for the report
};

// What a listing found about one file.
struct FileFacts {
    std::u16string path; // full path, without the \\?\ prefix
    std::uint32_t attributes = 0;
    FileTimes times;
    VolumeKind volume = VolumeKind::kExact;
    // Where the new times go when that is not the file itself (an import's copy): its volume
    // keeps them, and they are worked out to show there the wall times they stand for.
    std::optional<VolumeKind> writtenTo;
    std::uint64_t size = 0;
    Length length;    // read only for start-from-length
    std::string skip; // why the listing already knows the file is to be left alone
};

enum class Outcome {
    kPlanned,   // to be written
    kUnchanged, // nothing to do: the new times are the old ones
    kRefused,   // the volume or a file time cannot hold a new time; nothing written
    kDone,
    kFailed,
    kSkipped, // held open, denied, gone, a folder, a reparse point: left as it was
};

const char* OutcomeName(Outcome outcome, bool dryRun);

// Outcomes that make the run's exit code 1.
bool IsFailure(Outcome outcome);

inline constexpr std::size_t kNoEntry = static_cast<std::size_t>(-1);

struct PlanEntry {
    FileFacts file;
    FileTimes newTimes;
    Outcome outcome = Outcome::kPlanned;
    std::string reason;           // why refused, skipped or failed; notes for the others
    bool putBackReadOnly = false; // undo: a killed run left the read-only attribute cleared
    // With references: the entry of the reference whose offset this file takes, when that is
    // another file. The reference is written first; if it is not, this file is left alone,
    // so that the same correction given again cannot work the offset out a second time.
    std::size_t reference = kNoEntry;
    bool isReference = false;
    // The corrected end of the recording (its last write moved by the offset), whether or not
    // the last write itself is written.
    Ticks end = 0;

    // The times that differ from the old ones.
    unsigned Changed() const;
};

struct Plan {
    bool ok = false;
    std::string error;              // a bad argument found while planning, e.g. a reference not listed (a reason)
    std::vector<PlanEntry> entries; // in folder-then-name natural order
};

// The offset the recorder's clock is off by: PC local now (whole seconds) minus what it shows.
Ticks RecorderNowOffset(const LocalDateTime& shows, const Clock& clock);

// The files in the order of a plan's entries: folder, then name, in natural order (PathBefore).
void SortAsPlanned(std::vector<FileFacts>& files);

Plan BuildPlan(std::vector<FileFacts> files, const Correction& correction, const Clock& clock);

// A reference's outcome lets the files of its stretch be written: it is to be written, was
// written, or needs nothing.
bool ReferenceLetsThrough(Outcome referenceOutcome);
// The reason a file is left alone because its reference was not written.
std::string ReferenceNotWritten(const PlanEntry& reference);
// Files still planned whose reference will not be written are left alone (kSkipped), with
// ReferenceNotWritten as their reason.
void HoldBackStretches(Plan& plan);

} // namespace tollex::retime
