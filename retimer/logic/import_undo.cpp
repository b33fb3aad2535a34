/*
 * Decides what the undo of an import may do with each copy or move in its journal, working only on
 * values handed in. ImportJournalProblem checks the paths the journal names. Each copy is then
 * judged twice: JudgeCopy goes by the recorded result, sizes, times and attributes, and only its
 * kRemove leads on to JudgeCopyBytes, which compares hashes. JudgeMove and JudgeMoveBytes are the
 * same pair for moves. In all four the first test that fails gives the verdict, so the order of
 * tests decides which reason is reported.
 */
#include "retimer/logic/import_undo.h"

#include "retimer/logic/reason_codes.h"

#include "retimer/logic/utf.h"
#include "retimer/logic/volume_rules.h"

namespace tollex::retime {

namespace {

constexpr std::uint32_t kReadOnly = 0x1;

// `path` lies under `folder` (not `folder` itself).
bool Under(std::u16string_view path, std::u16string_view folder) {
    // The added separator keeps a sibling out: without it, D:\Rec would count D:\Recordings\a.wav
    // as lying under it.
    std::u16string f = FoldedPath(folder);
    if (!f.ends_with(u'\\'))
        f.push_back(u'\\');
    return FoldedPath(path).starts_with(f) && path.size() > f.size();
}

// The caller splits at backslashes only, so '/' is refused here, as Windows would take it for a
// separator too. Refusing ':' also keeps out names of NTFS streams such as a.wav:x.
bool PlainPart(std::u16string_view part) {
    if (part.empty() || part == u"." || part == u".." || part.back() == u'.' || part.back() == u' ')
        return false;
    for (char16_t c : part)
        if (c < 0x20 || std::u16string_view(u"<>:\"/|?*").find(c) != std::u16string_view::npos)
            return false;
    return true;
}

} // namespace

bool IsPlainFullPath(std::u16string_view path, bool root) {
    std::size_t rest = 0;
    const bool drive = path.size() >= 2 && path[1] == u':' &&
                       ((path[0] >= u'A' && path[0] <= u'Z') || (path[0] >= u'a' && path[0] <= u'z'));
    if (drive) {
        if (path.size() == 2 || (path.size() == 3 && path[2] == u'\\'))
            return root;
        // "D:x" is relative to the current directory of drive D, so it is no full path.
        if (path[2] != u'\\')
            return false;
        rest = 3;
    } else if (path.starts_with(u"\\\\")) {
        // \\server\share\: the server and share are parts like any other; \\?\ and \\.\ are not.
        rest = 2;
    } else {
        return false;
    }
    // Counts the separators passed, not the parts, because the break skips the increment.
    // "\\server\share" ends with 1 and passes; "\\server" ends with 0 and is refused. A closing
    // backslash, as in "D:\Rec\", leaves an empty last part and is refused as well.
    std::size_t parts = 0;
    for (std::size_t start = rest;; ++parts) {
        const auto end = path.find(u'\\', start);
        if (!PlainPart(path.substr(start, end == path.npos ? path.npos : end - start)))
            return false;
        if (end == path.npos)
            break;
        start = end + 1;
    }
    return drive || parts >= 1; // a UNC path names a share at least
}

std::string ImportJournalProblem(const JournalContents& journal) {
    if (journal.version < 2)
        return {};
    const std::u16string& folder = journal.folder;
    if (!IsPlainFullPath(folder, true))
        return Reason(Why::kJournalFolderNotPlain, {ToUtf8(folder)});
    std::vector<std::u16string> sources;
    for (const CopyEntry& c : journal.copies) {
        if (!IsPlainFullPath(c.destination) || !Under(c.destination, folder))
            return Reason(Why::kJournalCopyOutside, {ToUtf8(c.destination), ToUtf8(folder)});
        // An empty temporary name is accepted. Otherwise the plain path test comes first, so a
        // backslash is sure to be there when the last part is cut out for the name test.
        if (!c.temporary.empty() && (!IsPlainFullPath(c.temporary) || !Under(c.temporary, folder) ||
                                     !IsTemporaryCopyName(c.temporary.substr(c.temporary.rfind(u'\\') + 1))))
            return Reason(Why::kJournalTemporaryOutside, {ToUtf8(c.temporary), ToUtf8(folder)});
        sources.push_back(c.source);
    }
    // Both ends matter: undoing a move takes the file from `to` and puts it back at `from`.
    for (const MoveEntry& m : journal.moves)
        for (const std::u16string* path : {&m.from, &m.to})
            if (!IsPlainFullPath(*path) || !Under(*path, folder))
                return Reason(Why::kJournalCopyOutside, {ToUtf8(*path), ToUtf8(folder)});
    return FolderOverlap(folder, sources);
}

CopyJudgement JudgeCopy(const CopyEntry& entry, const std::optional<ImportResult>& result,
                        const std::optional<FileNow>& copy, const std::optional<FileNow>& recording) {
    // A copy that failed left no file of its own: what has its name now is someone else's. So
    // is one an import stopped before it was recorded as made: another import may have made it
    // since, under the same name, with the same times.
    if (!result)
        return {CopyVerdict::kNotMade, Reason(Why::kNotMadeEnded)};
    if (result->outcome != ImportOutcome::kImported)
        return {CopyVerdict::kNotMade, Reason(Why::kNotMade, {ImportOutcomeName(result->outcome, false)})};
    if (!copy)
        return {CopyVerdict::kGone, Reason(Why::kGoneSinceImport)};
    unsigned judged = kLastWrite;
    // Where the volume keeps no creation time, comparing it would make an untouched copy look
    // changed.
    if (!CreationNotKept(entry.volume, entry.times, copy->times))
        judged |= kCreation;
    if (copy->size != entry.size || !SameTimes(entry.volume, judged, copy->times, entry.times))
        return {CopyVerdict::kChangedSince, Reason(Why::kChangedSinceImport)};
    if (copy->attributes & kReadOnly)
        return {CopyVerdict::kChangedSince, Reason(Why::kReadOnlySinceImport)};
    // The import removed the recording after copying it, so this copy is kept whatever its bytes
    // are.
    if (result->removal == Removal::kRemoved)
        return {CopyVerdict::kOnlyCopy, Reason(Why::kOnlyCopyRemoved)};
    // Written before journals held hashes: nothing tells that the file there is still the copy,
    // nor that the recording now at its path is the one copied.
    if (result->sha256.empty())
        return {CopyVerdict::kUnverified, Reason(Why::kNoHash)};
    // A recording of another size cannot hold the copied bytes, so this is settled without reading
    // it.
    if (!recording || recording->size != entry.size)
        return {CopyVerdict::kOnlyCopy, Reason(Why::kOnlyCopyMoved, {ToUtf8(entry.source)})};
    return {CopyVerdict::kRemove, ""};
}

CopyJudgement JudgeCopyBytes(const CopyEntry& entry, const ImportResult& result, const std::optional<std::string>& copy,
                             const std::optional<std::string>& recording) {
    // The copy is judged before the recording, so a changed copy is reported as such even when the
    // recording is unreadable. JudgeCopy has already turned away results without a hash.
    if (!copy)
        return {CopyVerdict::kUnverified, Reason(Why::kKeptUnreadable)};
    if (*copy != result.sha256)
        return {CopyVerdict::kChangedSince, Reason(Why::kKeptOtherBytes)};
    if (!recording)
        return {CopyVerdict::kOnlyCopy, Reason(Why::kOnlyCopyUnreadable, {ToUtf8(entry.source)})};
    if (*recording != result.sha256)
        return {CopyVerdict::kOnlyCopy, Reason(Why::kOnlyCopyOtherBytes, {ToUtf8(entry.source)})};
    return {CopyVerdict::kRemove, ""};
}

bool IsUndoFailure(CopyVerdict verdict) {
    // kNotMade and kGone are left out: there is no copy of this import that the undo had to keep.
    return verdict == CopyVerdict::kChangedSince || verdict == CopyVerdict::kOnlyCopy ||
           verdict == CopyVerdict::kUnverified;
}

MoveJudgement JudgeMove(const MoveEntry& move, const std::optional<ImportResult>& result,
                        const std::optional<FileNow>& copy, bool oldPlaceTaken) {
    // The run records the move as done, with the hash of what it moved, only once it is made.
    if (!result || result->outcome != ImportOutcome::kAlreadyImported || result->sha256 != move.sha256)
        return {MoveVerdict::kNotMoved, Reason(Why::kMoveNotRecorded)};
    if (!copy)
        return {MoveVerdict::kGone, Reason(Why::kGoneSinceImport)};
    // Unlike JudgeCopy, this does not judge the times; size, attributes and later the hash decide.
    if (copy->size != move.size)
        return {MoveVerdict::kChangedSince, Reason(Why::kChangedSinceImport)};
    if (copy->attributes & kReadOnly)
        return {MoveVerdict::kChangedSince, Reason(Why::kReadOnlySinceImport)};
    if (oldPlaceTaken)
        return {MoveVerdict::kOldPlaceTaken, Reason(Why::kOldPlaceTaken, {ToUtf8(move.from)})};
    return {MoveVerdict::kMoveBack, ""};
}

MoveJudgement JudgeMoveBytes(const MoveEntry& move, const std::optional<std::string>& copy) {
    // Only one file is compared, since moving the copy back destroys no bytes and needs no second
    // holder of them.
    if (!copy)
        return {MoveVerdict::kUnverified, Reason(Why::kKeptUnreadable)};
    if (*copy != move.sha256)
        return {MoveVerdict::kChangedSince, Reason(Why::kKeptOtherBytes)};
    return {MoveVerdict::kMoveBack, ""};
}

bool IsUndoFailure(MoveVerdict verdict) {
    // A taken old place counts as a failure because the copy stays at its new place.
    return verdict == MoveVerdict::kChangedSince || verdict == MoveVerdict::kOldPlaceTaken ||
           verdict == MoveVerdict::kUnverified;
}

} // namespace tollex::retime
