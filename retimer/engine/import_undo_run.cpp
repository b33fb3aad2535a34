#include "retimer/engine/import_undo_run.h"

#include "retimer/logic/reason_codes.h"

#include "retimer/engine/file_contents.h"
#include "retimer/engine/file_error.h"
#include "retimer/engine/handle_times.h"
#include "retimer/engine/import_copy.h"
#include "retimer/engine/listing.h"
#include "retimer/engine/long_path.h"
#include "retimer/engine/recorder_files.h"
#include "retimer/logic/sha256.h"
#include "win32/unique_handle.h"
#include "retimer/engine/wide.h"

#include <windows.h>

#include <optional>

namespace tollex::retimer {

namespace {

std::optional<retime::FileNow> FileNow(const std::u16string& path) {
    WIN32_FILE_ATTRIBUTE_DATA data{};
    if (!::GetFileAttributesExW(LongPath(Wide(path)).c_str(), GetFileExInfoStandard, &data) ||
        (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
        return std::nullopt;
    return retime::FileNow{
        (static_cast<std::uint64_t>(data.nFileSizeHigh) << 32) | data.nFileSizeLow,
        data.dwFileAttributes,
        {ToTicks(data.ftCreationTime), ToTicks(data.ftLastAccessTime), ToTicks(data.ftLastWriteTime)}};
}

// The path the system reached the open file or folder by, links followed, folded for
// comparison; nothing when it does not say.
std::optional<std::u16string> FinalPath(HANDLE file) {
    const std::optional<std::wstring> path = FinalPathOf(file);
    return path ? std::optional(retime::FoldedPath(U16(*path))) : std::nullopt;
}

// FOLDER as the system reaches it; each copy must be reached at that path and its own below it.
class Folder {
public:
    explicit Folder(const std::u16string& folder) : given_(retime::FoldedPath(folder)) {
        const std::wstring root = folder.size() == 2 ? Wide(folder) + L"\\" : Wide(folder);
        if (given_.ends_with(u'\\'))
            given_.pop_back(); // "D:\" for a drive's root
        win::UniqueFile handle(::CreateFileW(LongPath(root).c_str(), FILE_READ_ATTRIBUTES,
                                             FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                             OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
        if (handle)
            final_ = FinalPath(handle.get());
        if (final_ && final_->ends_with(u'\\'))
            final_->pop_back();
    }
    // Whether the open file is the copy at `path`, reached without a link.
    bool Reaches(HANDLE file, const std::u16string& path) const {
        const auto got = FinalPath(file);
        return final_ && got && *got == *final_ + retime::FoldedPath(path).substr(given_.size());
    }

private:
    std::u16string given_;
    std::optional<std::u16string> final_;
};

// The copy opened for its check and its removal: read by others, written by nobody meanwhile,
// the link itself where it is one.
win::UniqueFile OpenCopy(const std::u16string& path) {
    return win::UniqueFile(::CreateFileW(LongPath(Wide(path)).c_str(), GENERIC_READ | DELETE, FILE_SHARE_READ, nullptr,
                                         OPEN_EXISTING, FILE_FLAG_OPEN_REPARSE_POINT | FILE_FLAG_SEQUENTIAL_SCAN,
                                         nullptr));
}

bool IsLinkOrFolder(HANDLE file) {
    FILE_BASIC_INFO info{};
    return !::GetFileInformationByHandleEx(file, FileBasicInfo, &info, sizeof info) ||
           (info.FileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT));
}

// One copy judged, its bytes read and, where it is to go and this is no dry run, removed through
// the handle that was checked.
CopyUndone Undo(const retime::CopyEntry& c, const std::optional<retime::ImportResult>& result, const Folder& folder,
                CopyBuffers& buffers, bool dryRun) {
    const retime::CopyJudgement first = retime::JudgeCopy(c, result, FileNow(c.destination), FileNow(c.source));
    CopyUndone u{&c, first.verdict, first.reason};
    if (u.verdict != retime::CopyVerdict::kRemove)
        return u;
    win::UniqueFile copy = OpenCopy(c.destination);
    if (!copy) {
        u.verdict = retime::CopyVerdict::kUnverified;
        u.reason = FileErrorText(retime::Why::kKeptItCannotOpen, ::GetLastError());
        if (!retime::HasReason(u.reason, retime::Why::kKeptItCannotOpen))
            u.reason = retime::Joined(retime::Reason(retime::Why::kKept), u.reason);
        return u;
    }
    if (IsLinkOrFolder(copy.get()) || !folder.Reaches(copy.get(), c.destination)) {
        u.verdict = retime::CopyVerdict::kChangedSince;
        u.reason = retime::Reason(retime::Why::kKeptLinkOut);
        return u;
    }
    const std::optional<std::string> copyHash = HexHashOf(copy.get(), buffers);
    win::UniqueFile recording = OpenRecording(Wide(c.source));
    // Not told apart: taken as the same, which keeps the copy.
    if (recording && retime::MayBeOneFile(FileIdOf(copy.get()), FileIdOf(recording.get()))) {
        u.verdict = retime::CopyVerdict::kOnlyCopy;
        u.reason = retime::Reason(retime::Why::kKeptSourcePath);
        return u;
    }
    const std::optional<std::string> recordingHash =
        recording ? HexHashOf(recording.get(), buffers) : std::optional<std::string>();
    const retime::CopyJudgement bytes = retime::JudgeCopyBytes(c, *result, copyHash, recordingHash);
    u.verdict = bytes.verdict;
    u.reason = bytes.reason;
    if (u.verdict != retime::CopyVerdict::kRemove || dryRun)
        return u;
    FILE_DISPOSITION_INFO disposition{TRUE};
    u.removed = ::SetFileInformationByHandle(copy.get(), FileDispositionInfo, &disposition, sizeof disposition);
    if (!u.removed)
        u.reason = FileErrorText(retime::Why::kCannotRemove, ::GetLastError());
    return u;
}

// One copy moved, judged, its bytes read and, where it is to go back and this is no dry run,
// moved back through a handle held from its check on, and given its old times.
MoveUndone UndoMove(const retime::MoveEntry& m, const std::optional<retime::ImportResult>& result, const Folder& folder,
                    CopyBuffers& buffers, bool dryRun) {
    const std::wstring from = Wide(m.from), to = Wide(m.to);
    const DWORD oldPlace = ::GetFileAttributesW(LongPath(from).c_str());
    const DWORD oldPlaceError = oldPlace == INVALID_FILE_ATTRIBUTES ? ::GetLastError() : ERROR_SUCCESS;
    const bool taken = oldPlaceError != ERROR_FILE_NOT_FOUND && oldPlaceError != ERROR_PATH_NOT_FOUND;
    const retime::MoveJudgement first = retime::JudgeMove(m, result, FileNow(m.to), taken);
    MoveUndone u{&m, first.verdict, first.reason};
    if (u.verdict != retime::MoveVerdict::kMoveBack)
        return u;
    win::UniqueFile copy(::CreateFileW(LongPath(to).c_str(), GENERIC_READ | FILE_WRITE_ATTRIBUTES,
                                       FILE_SHARE_READ | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                                       FILE_FLAG_OPEN_REPARSE_POINT | FILE_FLAG_SEQUENTIAL_SCAN, nullptr));
    if (!copy) {
        u.verdict = retime::MoveVerdict::kUnverified;
        u.reason = FileErrorText(retime::Why::kKeptItCannotOpen, ::GetLastError());
        return u;
    }
    if (IsLinkOrFolder(copy.get()) || !folder.Reaches(copy.get(), m.to)) {
        u.verdict = retime::MoveVerdict::kChangedSince;
        u.reason = retime::Reason(retime::Why::kKeptLinkOut);
        return u;
    }
    const retime::MoveJudgement bytes = retime::JudgeMoveBytes(m, HexHashOf(copy.get(), buffers));
    u.verdict = bytes.verdict;
    u.reason = bytes.reason;
    if (u.verdict != retime::MoveVerdict::kMoveBack || dryRun)
        return u;
    const std::wstring oldFolder = from.substr(0, from.find_last_of(L'\\'));
    if (::GetFileAttributesW(LongPath(oldFolder + L"\\").c_str()) == INVALID_FILE_ATTRIBUTES &&
        !MakeFolders(oldFolder)) {
        u.reason = FileErrorText(retime::Why::kCannotMoveBack, ::GetLastError());
        return u;
    }
    if (!::MoveFileExW(LongPath(to).c_str(), LongPath(from).c_str(), MOVEFILE_WRITE_THROUGH)) {
        u.reason = FileErrorText(retime::Why::kCannotMoveBack, ::GetLastError());
        return u;
    }
    u.moved = true;
    // Its old times, all three as the import found them; only the last write is judged (a
    // platform may keep no creation, and a read moves the last access).
    retime::FileTimes now;
    if (!SetTimes(copy.get(), m.oldTimes) || !GetTimes(copy.get(), now) ||
        !retime::SameTimes(m.volume, retime::kLastWrite, m.oldTimes, now))
        u.reason = retime::Reason(retime::Why::kOldTimesNotBack);
    return u;
}

// Why a journal's path is none this program wrote (the system would read it otherwise than
// written); empty if none.
std::string PathProblem(const retime::JournalContents& journal) {
    const auto plain = [](const std::u16string& path) {
        const auto full = FullPath(Wide(path));
        return full && retime::FoldedPath(U16(*full)) == retime::FoldedPath(path);
    };
    if (journal.folder.size() > 2 && !plain(journal.folder))
        return retime::Reason(retime::Why::kJournalFolderNotAsWritten, {Utf8(Wide(journal.folder))});
    for (const retime::CopyEntry& c : journal.copies)
        if (!plain(c.destination))
            return retime::Reason(retime::Why::kJournalCopyNotAsWritten, {Utf8(Wide(c.destination))});
    for (const retime::MoveEntry& m : journal.moves)
        for (const std::u16string* path : {&m.from, &m.to})
            if (!plain(*path))
                return retime::Reason(retime::Why::kJournalCopyNotAsWritten, {Utf8(Wide(*path))});
    return {};
}

// Why the journal is not undone at all, empty when it may be. Every copy there now must be
// reached in FOLDER: a journal that leads out of its FOLDER through a link is refused as one
// naming a file outside it is. Each removal checks again through the handle it removes by.
std::string Refusal(const retime::JournalContents& journal, const Folder& folder) {
    if (std::string problem = retime::ImportJournalProblem(journal); !problem.empty())
        return problem;
    if (journal.version < 2)
        return {}; // no FOLDER, no hashes: every copy is kept
    if (std::string problem = PathProblem(journal); !problem.empty())
        return problem;
    for (const retime::CopyEntry& c : journal.copies) {
        win::UniqueFile copy = FileNow(c.destination) ? OpenCopy(c.destination) : win::UniqueFile();
        if (copy && (IsLinkOrFolder(copy.get()) || !folder.Reaches(copy.get(), c.destination)))
            return retime::Reason(retime::Why::kJournalCopyLinkOut, {Utf8(Wide(c.destination))});
    }
    for (const retime::MoveEntry& m : journal.moves) {
        win::UniqueFile copy = FileNow(m.to) ? OpenCopy(m.to) : win::UniqueFile();
        if (copy && (IsLinkOrFolder(copy.get()) || !folder.Reaches(copy.get(), m.to)))
            return retime::Reason(retime::Why::kJournalCopyLinkOut, {Utf8(Wide(m.to))});
    }
    return {};
}

} // namespace

ImportUndone UndoImport(const retime::JournalContents& journal, bool dryRun) {
    ImportUndone undone;
    const Folder folder(journal.folder);
    undone.refused = Refusal(journal, folder);
    if (!undone.refused.empty())
        return undone;
    CopyBuffers buffers;
    undone.copies.reserve(journal.copies.size());
    for (const retime::CopyEntry& c : journal.copies) {
        const auto result = journal.imported.find(c.index);
        undone.copies.push_back(Undo(c, result == journal.imported.end() ? std::nullopt : std::optional(result->second),
                                     folder, buffers, dryRun));
    }
    undone.moves.reserve(journal.moves.size());
    for (const retime::MoveEntry& m : journal.moves) {
        const auto result = journal.imported.find(m.index);
        undone.moves.push_back(UndoMove(m,
                                        result == journal.imported.end() ? std::nullopt : std::optional(result->second),
                                        folder, buffers, dryRun));
    }
    return undone;
}

} // namespace tollex::retimer
