// What the undo of an import does with each copy of its journal: remove it where it still holds
// the bytes the import recorded and its recording still holds them too, and leave everything
// else. A journal is a file anyone can write: its CRCs tell damage, not who wrote it, so what it
// names is checked before anything is removed.
#pragma once

#include "retimer/logic/journal.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tollex::retime {

enum class CopyVerdict {
    kRemove,
    kNotMade,      // not recorded as made by the import (failed, not reached, or the import was killed)
    kGone,         // no longer there: nothing to remove
    kChangedSince, // another size, another last write or creation, or read-only now: kept
    kOnlyCopy,     // its recording is no longer where it was, or holds other bytes: the copy is kept
    kUnverified,   // its bytes cannot be checked (no hash in the journal, the copy unreadable): kept
};

// A file as it is now.
struct FileNow {
    std::uint64_t size = 0;
    std::uint32_t attributes = 0;
    FileTimes times;
};

struct CopyJudgement {
    CopyVerdict verdict = CopyVerdict::kChangedSince;
    std::string reason;
};

// Why an import's journal cannot be undone, empty when it can: its FOLDER is not a plain full
// path, a copy (made or moved, either place) or temporary file it names lies outside it, or a
// recording lies in it. A journal
// of version 1 names no FOLDER; its copies are all kept (JudgeCopy), so none of this applies.
std::string ImportJournalProblem(const JournalContents& journal);

// A full path in its plain form: "X:\..." or "\server\share\...", without empty, "." or ".."
// parts, a part that ends in a dot or a blank (which the system trims), or a character no name
// may hold. `root` lets "X:" and "X:\" through (a FOLDER that is a drive's root).
bool IsPlainFullPath(std::u16string_view path, bool root = false);

// Judges `copy` and `recording` as they are now (nothing: not there) before any byte is read. The
// copy's last access is not judged: playing it moves it. kRemove here means "read them".
CopyJudgement JudgeCopy(const CopyEntry& entry, const std::optional<ImportResult>& result,
                        const std::optional<FileNow>& copy, const std::optional<FileNow>& recording);

// Judges the SHA-256 (hex) of the copy's bytes and of the recording's as read now (nothing: could
// not be read) against the one the import recorded. kRemove only where all three agree.
CopyJudgement JudgeCopyBytes(const CopyEntry& entry, const ImportResult& result, const std::optional<std::string>& copy,
                             const std::optional<std::string>& recording);

// Outcomes of the copies that make an undo's exit code 1: kept because changed since, the
// recording's only copy, or not verified.
bool IsUndoFailure(CopyVerdict verdict);

// What the undo of an import does with a copy it gave its times and moved (an M line): back to
// its old place and old times where it still holds the bytes the journal recorded and that
// place is free; else left where it is.
enum class MoveVerdict {
    kMoveBack,
    kNotMoved,      // not recorded as moved (failed, not reached, or the import was killed)
    kGone,          // no longer at its new place
    kChangedSince,  // another size, read-only now, or other bytes: kept
    kOldPlaceTaken, // a file is at its old place now: kept
    kUnverified,    // its bytes cannot be read: kept
};

struct MoveJudgement {
    MoveVerdict verdict = MoveVerdict::kChangedSince;
    std::string reason;
};

// Judges the copy at its new place and what is at its old one as they are now (nothing: not there)
// before a byte is read. kMoveBack here means "read it".
MoveJudgement JudgeMove(const MoveEntry& move, const std::optional<ImportResult>& result,
                        const std::optional<FileNow>& copy, bool oldPlaceTaken);
// Judges the SHA-256 (hex) of the copy's bytes read now (nothing: could not be read).
MoveJudgement JudgeMoveBytes(const MoveEntry& move, const std::optional<std::string>& copy);

bool IsUndoFailure(MoveVerdict verdict);

} // namespace tollex::retime
