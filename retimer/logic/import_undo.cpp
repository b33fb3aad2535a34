#include "import_undo.h"

#include "utf.h"
#include "volume_rules.h"

namespace tollex::retime {

namespace {

constexpr std::uint32_t kReadOnly = 0x1;

// `path` lies under `folder` (not `folder` itself).
bool Under(std::u16string_view path, std::u16string_view folder) {
    std::u16string f = FoldedPath(folder);
    if (!f.ends_with(u'\\'))
        f.push_back(u'\\');
    return FoldedPath(path).starts_with(f) && path.size() > f.size();
}

bool PlainPart(std::u16string_view part) {
    if (part.empty() || part == u"." || part == u".." || part.back() == u'.' || part.back() == u' ')
        return false;
    for (char16_t c : part)
        if (c < 0x20 || std::u16string_view(u"<>:\"/|?*").find(c) != std::u16string_view::npos)
            return false;
    return true;
}

std::string KeptOnlyCopy(std::string_view why) { return "kept: " + std::string(why) + ", this is its only copy"; }

} // namespace

bool IsPlainFullPath(std::u16string_view path, bool root) {
    std::size_t rest = 0;
    const bool drive = path.size() >= 2 && path[1] == u':' &&
                       ((path[0] >= u'A' && path[0] <= u'Z') || (path[0] >= u'a' && path[0] <= u'z'));
    if (drive) {
        if (path.size() == 2 || (path.size() == 3 && path[2] == u'\\'))
            return root;
        if (path[2] != u'\\')
            return false;
        rest = 3;
    } else if (path.starts_with(u"\\\\")) {
        // \\server\share\: the server and share are parts like any other; \\?\ and \\.\ are not.
        rest = 2;
    } else {
        return false;
    }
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
        return "the folder it names (" + ToUtf8(folder) + ") is not a plain full path";
    std::vector<std::u16string> sources;
    for (const CopyEntry& c : journal.copies) {
        if (!IsPlainFullPath(c.destination) || !Under(c.destination, folder))
            return "the copy " + ToUtf8(c.destination) + " does not lie in the folder it names, " + ToUtf8(folder);
        if (!c.temporary.empty() && (!IsPlainFullPath(c.temporary) || !Under(c.temporary, folder) ||
                                     !IsTemporaryCopyName(c.temporary.substr(c.temporary.rfind(u'\\') + 1))))
            return "the temporary file " + ToUtf8(c.temporary) + " is not one in the folder it names, " +
                   ToUtf8(folder);
        sources.push_back(c.source);
    }
    if (std::string overlap = FolderOverlap(folder, sources); !overlap.empty())
        return overlap;
    return {};
}

CopyJudgement JudgeCopy(const CopyEntry& entry, const std::optional<ImportResult>& result,
                        const std::optional<FileNow>& copy, const std::optional<FileNow>& recording) {
    // A copy that failed left no file of its own: what has its name now is someone else's. So
    // is one an import stopped before it was recorded as made: another import may have made it
    // since, under the same name, with the same times.
    if (!result)
        return {CopyVerdict::kNotMade, "not recorded as made by the import (it ended before); left as it is"};
    if (result->outcome != ImportOutcome::kImported)
        return {CopyVerdict::kNotMade, "not made by the import (" +
                                           std::string(ImportOutcomeName(result->outcome, false)) + ")"};
    if (!copy)
        return {CopyVerdict::kGone, "gone since the import"};
    unsigned judged = kLastWrite;
    if (!CreationNotKept(entry.volume, entry.times, copy->times))
        judged |= kCreation;
    if (copy->size != entry.size || !SameTimes(entry.volume, judged, copy->times, entry.times))
        return {CopyVerdict::kChangedSince, "changed since the import; kept"};
    if (copy->attributes & kReadOnly)
        return {CopyVerdict::kChangedSince, "made read-only since the import; kept"};
    if (result->removal == Removal::kRemoved)
        return {CopyVerdict::kOnlyCopy, KeptOnlyCopy("its recording was removed from the recorder")};
    // Written before journals held hashes: nothing tells that the file there is still the copy,
    // nor that the recording now at its path is the one copied.
    if (result->sha256.empty())
        return {CopyVerdict::kUnverified,
                "kept: the journal, written by an earlier version, holds no hash of the copy to check it by"};
    if (!recording || recording->size != entry.size)
        return {CopyVerdict::kOnlyCopy, KeptOnlyCopy("its recording is no longer at " + ToUtf8(entry.source))};
    return {CopyVerdict::kRemove, ""};
}

CopyJudgement JudgeCopyBytes(const CopyEntry& entry, const ImportResult& result,
                             const std::optional<std::string>& copy, const std::optional<std::string>& recording) {
    if (!copy)
        return {CopyVerdict::kUnverified, "kept: it cannot be read to check its bytes"};
    if (*copy != result.sha256)
        return {CopyVerdict::kChangedSince, "kept: it holds other bytes than the copy the import made"};
    if (!recording)
        return {CopyVerdict::kOnlyCopy, KeptOnlyCopy("its recording at " + ToUtf8(entry.source) + " cannot be read")};
    if (*recording != result.sha256)
        return {CopyVerdict::kOnlyCopy,
                KeptOnlyCopy("the recording at " + ToUtf8(entry.source) + " now holds other bytes")};
    return {CopyVerdict::kRemove, ""};
}

bool IsUndoFailure(CopyVerdict verdict) {
    return verdict == CopyVerdict::kChangedSince || verdict == CopyVerdict::kOnlyCopy ||
           verdict == CopyVerdict::kUnverified;
}

} // namespace tollex::retime
