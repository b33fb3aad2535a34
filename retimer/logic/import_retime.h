// An already imported recording whose copy has other times than this import gives: the copy is
// given them, and this import's place for it, where an earlier import of this program made it
// (its journal names the copy with the hash of its bytes and its times) and it is still as that
// import left it. A copy nobody can tell was made here, or one changed since, is left alone.
#pragma once

#include "retimer/logic/import_plan.h"
#include "retimer/logic/journal.h"

#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace tollex::retime {

// A copy as an import journal records it made or moved: its bytes' hash and the times it got.
struct MadeCopy {
    std::string sha256;
    FileTimes times;
    VolumeKind volume = VolumeKind::kExact;
    std::u16string path;   // the copy's, as the journal wrote it
    std::u16string source; // the recording it was made of (a C line's; empty for a move)
    std::uint64_t size = 0;
};
// By the copy's path, folded (FoldedPath).
using MadeCopies = std::unordered_multimap<std::u16string, MadeCopy>;

// The copies one journal records: of each C line with a hash in its I line, and of each M line
// (its new place, written before the move, and its hash).
void AddMadeCopies(const JournalContents& journal, MadeCopies& made);

// Whether a copy with times `now` has the times `wanted` this import gives it: the last write,
// and the creation where the volume keeps one; never the last access (playing the copy moves
// it). A time of 0 is not given, so not judged.
bool HasImportTimes(VolumeKind volume, const FileTimes& wanted, const FileTimes& now);

// The copy an entry was found already imported by, as it is now.
struct FoundCopy {
    FileTimes times;
    std::uint32_t attributes = 0;
    std::optional<std::string> sha256; // of its bytes (hex); nothing when they could not be read
};

// Decides `e`, already imported by a file of FOLDER (not another entry's copy) whose times are not
// this import's (HasImportTimes): to retime (its destination then the pattern's, for
// AssignDestinations to number) where `records` (what the journals say of that path) hold one with
// its bytes and times and it is not read-only; else left, with a note saying why.
void DecideRetime(ImportEntry& e, const FoundCopy& found, const std::vector<const MadeCopy*>& records,
                  VolumeKind volume);

// Whether the file at a path the journals name (`records`: all they say of it) holds other bytes
// than any copy they record there: `now`, the SHA-256 of what is there (nothing: gone, or
// unreadable, which tells nothing).
bool ChangedSinceMade(const std::vector<const MadeCopy*>& records, const std::optional<std::string>& now);
// Says in `e`'s reason that `copy` is left as it is, for a recording to copy again (an earlier
// import's copy of a recording at its path, of its size, holds other bytes now).
void NoteChangedCopy(ImportEntry& e, std::u16string_view copy);

// The reason of an entry to retime ("its copy's times will be ...", and where it was), once
// AssignDestinations gave it its place; and of one retimed.
std::string RetimeText(const ImportEntry& e, VolumeKind volume, const Clock& clock, bool done);
void SayRetimes(ImportPlan& plan, const Clock& clock);

} // namespace tollex::retime
