// The journal of a run: written and flushed before the first file is touched, outcomes appended
// as files are done, read back by undo. UTF-8 lines of tab-separated fields, each ending in a
// CRC-32 of the rest, so that a damaged line is told from a good one.
#pragma once

#include "retimer/logic/import_plan.h"
#include "retimer/logic/plan.h"
#include "retimer/logic/types.h"

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace tollex::retime {

enum class RunKind { kApply, kUndo, kImport };

struct JournalHeader {
    RunKind kind = RunKind::kApply;
    Ticks started = 0;     // UTC
    Ticks offset = 0;      // the local offset the run used
    std::u16string undoes; // the journal an undo run undoes, else empty
};

// A file the run is about to write, as undo needs it.
struct JournalEntry {
    std::size_t index = 0;
    std::u16string path;
    VolumeKind volume = VolumeKind::kExact;
    std::uint32_t attributes = 0;
    FileTimes oldTimes;
    FileTimes newTimes;

    unsigned Changed() const;
};

// A copy an import is about to make, as its undo needs it.
struct CopyEntry {
    std::size_t index = 0;
    VolumeKind volume = VolumeKind::kExact; // the copy's
    std::uint64_t size = 0;
    FileTimes times; // as written to the copy
    std::u16string source;
    std::u16string destination;
    // The temporary file the copy is made in, named before it is made, so that a later import
    // removes it if this one is killed (empty in journals of version 1).
    std::u16string temporary;
};

// A copy an earlier import made that an import is about to give its times and move, as its
// undo needs it.
struct MoveEntry {
    std::size_t index = 0;
    VolumeKind volume = VolumeKind::kExact; // the copy's
    std::uint64_t size = 0;
    FileTimes oldTimes; // as the copy had them
    FileTimes newTimes;
    std::string sha256; // of the copy's bytes (hex), as checked before the move
    std::u16string from;
    std::u16string to;
};

// What an import did with one recording.
struct ImportResult {
    ImportOutcome outcome = ImportOutcome::kFailed;
    Removal removal = Removal::kNotAsked;
    std::string reason;
    // Of the copy's bytes as read from the recording, once verified (hex); for a copy moved (an
    // M line), of the bytes moved, once it has its times and place. Else empty.
    std::string sha256;
};

// Lines, each with its '\n'. `folder`: an import's FOLDER.
std::string JournalHeaderLine(const JournalHeader& header, std::u16string_view folder = {});
// An entry's line: local stamps by its ticks, for a reader, as the clock reads the volume's times
// (or at one offset).
std::string JournalEntryLine(const JournalEntry& entry, const Clock& clock);
std::string JournalEntryLine(const JournalEntry& entry, Ticks offset);
std::string JournalOutcomeLine(std::size_t index, Outcome outcome, std::string_view reason);
std::string JournalEndLine(std::size_t files);
// An import's: a `C` line per copy before the first is made, an `I` line as each recording is
// done.
std::string JournalCopyLine(const CopyEntry& entry, const Clock& clock);
std::string JournalImportLine(std::size_t index, const ImportResult& result);
// An `M` line per copy to retime and move, with the C lines; an `N` line before a copy or a move
// is given another name than its line holds (that one was taken by then), with that name.
std::string JournalMoveLine(const MoveEntry& entry, const Clock& clock);
std::string JournalRenameLine(std::size_t index, std::u16string_view path);

struct JournalContents {
    bool valid = false; // a header line of ours was read
    int version = 0;    // 1: written before journals held an import's FOLDER and its copies' hashes
    JournalHeader header;
    std::u16string folder; // an import's FOLDER (empty in journals of version 1)
    std::vector<JournalEntry> entries;
    std::map<std::size_t, std::pair<Outcome, std::string>> outcomes;
    std::vector<CopyEntry> copies;                // an import's, its N lines applied
    std::vector<MoveEntry> moves;                 // an import's, its N lines applied
    std::map<std::size_t, ImportResult> imported; // an import's outcomes
    bool complete = false;                        // the end line was read: the run finished
    bool cutTail = false;                         // the last line had no end (a run killed while writing it)
    std::vector<std::string> problems;            // reasons ("line 7: damaged ..."), one per line not used
};

// Reads `bytes`, whatever they hold, into what can be used; never fails badly.
JournalContents ReadJournal(std::string_view bytes);

std::uint32_t Crc32(std::string_view bytes);

} // namespace tollex::retime
