// The recorder's clock found out from its recordings: where it ran back between two recordings,
// where it showed its default date or a date still to come, and the stretches of recordings one
// clock setting made. Codes and numbers only; the words are the caller's.
#pragma once

#include "retimer/logic/plan.h"
#include "retimer/logic/types.h"

#include <optional>
#include <string>
#include <vector>

namespace tollex::retime {

// A bit each, so that a recording's findings are one number.
enum ClockFinding : unsigned {
    kRanBack = 1,     // it starts more than kClockTolerance before the recording before it ended
    kDefaultDate = 2, // it ended before kEarliestPlausible, as the wall clock reads it
    kFuture = 4,      // it ended more than kFutureMargin after the PC's clock now
};
inline constexpr ClockFinding kClockFindings[] = {kRanBack, kDefaultDate, kFuture};

// FAT keeps times to 2 s, so two recordings of one clock may overlap by that much.
inline constexpr Ticks kClockTolerance = 2 * kSecond;
// Recorders run a little fast.
inline constexpr Ticks kFutureMargin = 3600 * kSecond;
// No recorder in use today was made before this (wall-clock year).
inline constexpr int kEarliestPlausibleYear = 2005;

enum class DateKind { kPlausible, kDefault, kFuture };

enum class StretchVerdict {
    kRight,     // plausible dates, and no run back to or from another plausible stretch
    kWrong,     // default or future dates, or ran back before a remembered corrected end
    kUndecided, // plausible, meeting another plausible stretch at a run back: a reference decides
};

// The last recording an earlier import took from a sequence: its full path as the recorder's
// folder is named now, and its corrected end (UTC).
struct RememberedRecording {
    std::u16string path;
    Ticks end = 0;
};

// The sequence a recording's path belongs to: its folder and the text before the last number of
// its name, case folded. Two paths of one sequence have the same key.
std::u16string SequenceKey(std::u16string_view path);

inline constexpr std::size_t kNoRecording = static_cast<std::size_t>(-1);

// The recording another one is compared with: a listed one, or one of the memory.
struct Before {
    std::size_t index = kNoRecording; // into the files, or into the memory when `remembered`
    bool remembered = false;
};

struct RecordingClock {
    unsigned findings = 0; // ClockFinding bits
    DateKind date = DateKind::kPlausible;
    Ticks start = 0;                    // UTC: last write minus length, or the last write when no length is known
    Ticks end = 0;                      // UTC: the last write
    Before before;                      // none for the first of its sequence
    Ticks gap = 0;                      // ran back: the end before minus this start
    std::size_t stretch = kNoRecording; // into ClockCheck::stretches; none when not checked
};

struct ClockStretch {
    std::u16string folder;           // as the first recording's path has it, with its last '\'
    std::size_t number = 0;          // 1, 2, ... in the recorder's order, per folder
    std::size_t first = 0, last = 0; // indexes into the files
    std::size_t count = 0;
    DateKind date = DateKind::kPlausible;
    StretchVerdict verdict = StretchVerdict::kRight;
    unsigned findings = 0; // of all its recordings
    // When it begins at a run back: the recording it ran back from, and how far.
    std::optional<Before> ranBackFrom;
    Ticks gap = 0;
    Ticks start = 0, end = 0; // the earliest start and the latest end of its recordings (UTC)
};

struct ClockCheck {
    std::vector<RecordingClock> recordings; // by index of the files
    std::vector<std::size_t> order;         // indexes of the files in the recorder's order
    std::vector<ClockStretch> stretches;    // in the recorder's order
    std::size_t withFindings = 0;           // recordings with a finding
    std::size_t unchecked = 0;              // files with a `skip` reason: in no stretch, before none
};

// Checks the clock of `files` (any order, as listed; lengths where known). Sequences are a folder's
// names with the same text before their last number (REC011, REC012); a name without a number is a
// sequence of its own. A file the listing left alone (its `skip` set: a link, or changed since
// listed) is not checked: its times are not a recording's. `memory` supplies recordings no longer
// listed.
ClockCheck CheckClock(const std::vector<FileFacts>& files, const Clock& clock,
                      const std::vector<RememberedRecording>& memory = {});

// Where a stretch between two whose true times are known can lie: after the earlier one's
// corrected end, before the later one's corrected start (either may be unknown), each within
// kClockTolerance.
struct StretchRange {
    std::optional<Ticks> after;
    std::optional<Ticks> before;
};
StretchRange RangeBetween(std::optional<Ticks> earlierCorrectedEnd, std::optional<Ticks> laterCorrectedStart);
// The same from the two stretches (null: not known) and the offsets that correct them (0 for one
// that is right).
StretchRange RangeBetween(const ClockStretch* earlier, Ticks earlierOffset, const ClockStretch* later,
                          Ticks laterOffset);

// The offsets that keep `stretch` inside `range`: from `lowest` to `highest`, both included; none
// when the stretch is longer than the range.
struct OffsetRange {
    std::optional<Ticks> lowest;
    std::optional<Ticks> highest;
    bool possible = true;
};
OffsetRange OffsetsInside(const ClockStretch& stretch, const StretchRange& range);
bool KeepsInside(const ClockStretch& stretch, Ticks offset, const StretchRange& range);

// The report's word of a finding: "ran-back", "default-date", "future".
const char* FindingToken(ClockFinding finding);
// A recording's findings in the report: "ok", or the tokens joined by commas.
std::string FindingsTokens(unsigned findings);

} // namespace tollex::retime
