/*
 * Gives copies an earlier import made the times and place the plan now wants, without copying
 * their bytes again. FindCopiesToRetime works on the plan: it gathers the copies whose times
 * differ, hashes those the import journals know and lets DecideRetime settle each; it also notes
 * copies whose bytes changed since they were made. RetimeCopy then carries out one entry, and
 * checks the file again through a handle it keeps to the end, as time may have passed since the
 * plan. It sets the times before the move and checks them after it, and a failure on the way tries
 * to undo what was done.
 */
#include "retimer/engine/import_retime_run.h"

#include "retimer/logic/reason_codes.h"

#include "retimer/engine/file_contents.h"
#include "retimer/engine/file_error.h"
#include "retimer/engine/handle_times.h"
#include "retimer/logic/import_retime.h"
#include "retimer/engine/journal_file.h"
#include "retimer/engine/listing.h"
#include "retimer/engine/long_path.h"
#include "retimer/engine/recorder_files.h"
#include "retimer/logic/sha256.h"
#include "win32/unique_handle.h"
#include "retimer/logic/volume_rules.h"
#include "retimer/engine/wide.h"

#include <windows.h>

#include <optional>
#include <unordered_map>
#include <unordered_set>

namespace tollex::retimer {

namespace {

using retime::ImportOutcome;

// The folder of a file in a drive's root comes out as "D:", without its '\\'; whoever asks the
// system about it has to add that again.
std::wstring FolderOf(const std::wstring& path) { return path.substr(0, path.find_last_of(L'\\')); }

// What the import journals of the journal folder record of the copies they made and moved.
retime::MadeCopies MadeCopiesIn(const std::wstring& journalFolder) {
    retime::MadeCopies made;
    const std::optional<std::wstring> folder =
        journalFolder.empty() ? DefaultJournalFolder() : std::optional(journalFolder);
    if (!folder)
        return made;
    for (const std::wstring& path : JournalsIn(*folder)) {
        const std::optional<std::string> bytes = ReadWholeFile(path, static_cast<std::size_t>(kJournalLimit));
        if (bytes)
            retime::AddMadeCopies(retime::ReadJournal(*bytes), made);
    }
    return made;
}

// Whether the file at `path` is the one `held` tells (read before it was moved: under Wine a
// handle of a file moved since gives the volume serial 0).
bool IsAt(const retime::FileId& held, const std::wstring& path) {
    win::UniqueFile there(::CreateFileW(LongPath(path).c_str(), FILE_READ_ATTRIBUTES,
                                        FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                                        FILE_FLAG_OPEN_REPARSE_POINT, nullptr));
    const std::optional<retime::FileId> now = there ? FileIdOf(there.get()) : std::nullopt;
    return now && *now == held;
}

// Without the flags to replace or to copy, a name already taken or a place on another volume is an
// error, and the file stays where it was. It returns only when the move is on the disk.
DWORD Move(const std::wstring& from, const std::wstring& to) {
    return ::MoveFileExW(LongPath(from).c_str(), LongPath(to).c_str(), MOVEFILE_WRITE_THROUGH) ? ERROR_SUCCESS
                                                                                               : ::GetLastError();
}

} // namespace

void FindCopiesToRetime(retime::ImportPlan& plan, const std::wstring& journalFolder, CopyBuffers& buffers) {
    std::vector<std::pair<std::size_t, retime::FoundCopy>> found;
    for (std::size_t i = 0; i < plan.entries.size(); ++i) {
        const retime::ImportEntry& e = plan.entries[i];
        if (e.outcome != ImportOutcome::kAlreadyImported || e.sameAs != retime::kNoEntry || e.destination.empty())
            continue;
        WIN32_FILE_ATTRIBUTE_DATA data{};
        // A copy that cannot be looked at now stays in the plan as already imported.
        if (!::GetFileAttributesExW(LongPath(Wide(e.destination)).c_str(), GetFileExInfoStandard, &data))
            continue;
        const retime::FileTimes now{ToTicks(data.ftCreationTime), ToTicks(data.ftLastAccessTime),
                                    ToTicks(data.ftLastWriteTime)};
        // The hash is left empty for now: taking it reads the whole file, which is done below only
        // for copies with a record.
        if (!retime::HasImportTimes(plan.volume, e.times, now))
            found.push_back({i, {now, data.dwFileAttributes, std::nullopt}});
    }
    bool copies = false;
    for (const retime::ImportEntry& e : plan.entries)
        copies = copies || e.outcome == ImportOutcome::kToCopy;
    // The journals are read only when something needs them: a copy with other times, or a
    // recording about to be copied.
    if (found.empty() && !copies)
        return;
    const retime::MadeCopies made = MadeCopiesIn(journalFolder);
    // One path can have several records, from several imports. The pointers lead into `made`,
    // which is not changed after this.
    const auto recordsOf = [&](const std::u16string& path) {
        std::vector<const retime::MadeCopy*> records;
        const auto [first, last] = made.equal_range(retime::FoldedPath(path));
        for (auto it = first; it != last; ++it)
            records.push_back(&it->second);
        return records;
    };
    // Sharing with readers only makes the open fail while somebody has the file open for writing,
    // so no hash is taken of a file being changed; the answer is then empty.
    const auto hashOf = [&](const std::u16string& path) {
        win::UniqueFile file(::CreateFileW(LongPath(Wide(path)).c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                           OPEN_EXISTING, FILE_FLAG_OPEN_REPARSE_POINT, nullptr));
        return file ? HexHashOf(file.get(), buffers) : std::nullopt;
    };
    for (auto& [i, copy] : found) {
        retime::ImportEntry& e = plan.entries[i];
        const std::vector<const retime::MadeCopy*> records = recordsOf(e.destination);
        if (!records.empty())
            copy.sha256 = hashOf(e.destination);
        retime::DecideRetime(e, copy, records, plan.volume);
    }
    // A recording copied again whose copy an earlier import made (of a recording at its path, of
    // its size) holds other bytes now: that copy is said, and left.
    if (!copies)
        return;
    // The same records found by the recording they were made from, as `made` itself is searched by
    // the path of the copy.
    std::unordered_multimap<std::u16string, const retime::MadeCopy*> bySource;
    for (const auto& [path, record] : made)
        if (!record.source.empty())
            bySource.emplace(retime::FoldedPath(record.source), &record);
    for (retime::ImportEntry& e : plan.entries) {
        if (e.outcome != ImportOutcome::kToCopy)
            continue;
        // The size is tested first, so only a record that fits uses up its path. With records of
        // 500 and 700 bytes for one copy and a recording of 700, the first is passed over without
        // being entered and the second is still looked at.
        std::unordered_set<std::u16string> said;
        const auto [first, last] = bySource.equal_range(retime::FoldedPath(e.source.path));
        for (auto it = first; it != last; ++it) {
            const retime::MadeCopy& record = *it->second;
            if (record.size != e.source.size || !said.insert(retime::FoldedPath(record.path)).second)
                continue;
            if (retime::ChangedSinceMade(recordsOf(record.path), hashOf(record.path)))
                retime::NoteChangedCopy(e, record.path);
        }
    }
}

// Needs an entry whose `retime` is filled in: where the copy is, its old times and its hash.
// Success is told as already imported, since no bytes were copied.
Copied RetimeCopy(retime::ImportEntry& e, retime::VolumeKind volume, const retime::Clock& clock, CopyBuffers& buffers,
                  const Naming& naming) {
    const auto notRetimed = [](const std::string& why) {
        return Copied{ImportOutcome::kFailed, retime::Joined(retime::Reason(retime::Why::kCopyNotRetimed), why)};
    };
    const std::wstring from = Wide(e.retime.from);
    // Held from its check to its move: nobody writes it meanwhile, and the file moved is this one.
    win::UniqueFile copy(::CreateFileW(LongPath(from).c_str(), GENERIC_READ | FILE_WRITE_ATTRIBUTES,
                                       FILE_SHARE_READ | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                                       FILE_FLAG_OPEN_REPARSE_POINT, nullptr));
    if (!copy)
        return notRetimed(FileErrorText(retime::Why::kCannotOpen, ::GetLastError()));
    FILE_BASIC_INFO info{};
    LARGE_INTEGER size{};
    if (!::GetFileInformationByHandleEx(copy.get(), FileBasicInfo, &info, sizeof info) ||
        !::GetFileSizeEx(copy.get(), &size))
        return notRetimed(FileErrorText(retime::Why::kCannotRead, ::GetLastError()));
    const retime::FileTimes old{info.CreationTime.QuadPart, info.LastAccessTime.QuadPart, info.LastWriteTime.QuadPart};
    // The quick checks come before the hash, which reads the whole file. Last access is not
    // compared, as reading alone may have moved it.
    if ((info.FileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT | FILE_ATTRIBUTE_READONLY)) ||
        static_cast<std::uint64_t>(size.QuadPart) != e.source.size || old.lastWrite != e.retime.oldTimes.lastWrite ||
        old.creation != e.retime.oldTimes.creation)
        return notRetimed(retime::Reason(retime::Why::kChangedSinceListed));
    const std::optional<std::string> hash = HexHashOf(copy.get(), buffers);
    if (!hash)
        return notRetimed(retime::Reason(retime::Why::kCopyUnreadableToCompare, {Utf8(from)}));
    if (*hash != e.retime.sha256)
        return notRetimed(retime::Reason(retime::Why::kCopyChanged, {Utf8(from)}));

    std::wstring destination = Wide(e.destination);
    const std::wstring folder = FolderOf(destination);
    // With its '\\', since "D:" alone would be the current folder of that drive.
    const DWORD folderAttributes = ::GetFileAttributesW(LongPath(folder + L"\\").c_str());
    if ((folderAttributes == INVALID_FILE_ATTRIBUTES || !(folderAttributes & FILE_ATTRIBUTE_DIRECTORY)) &&
        !MakeFolders(folder))
        return notRetimed(FileErrorText(retime::Why::kFolderNotMade, ::GetLastError()));

    // Its times first, then its place, as a copy gets them; whatever fails puts the old ones back.
    const retime::FileTimes& times = e.times;
    // `why` is put together before this runs, so the calls here cannot overwrite the error it
    // tells. The move back comes before the old times, because a rename may change the last write.
    // Where it cannot be moved back, e.destination tells the name it has now.
    const auto failed = [&](const std::string& why, bool moved) {
        if (moved && Move(destination, from) == ERROR_SUCCESS)
            destination = from;
        SetTimes(copy.get(), old);
        e.destination = U16(destination);
        return notRetimed(why);
    };
    if (!SetTimes(copy.get(), times))
        return failed(FileErrorText(retime::Why::kCopyTimesNotSet, ::GetLastError()), false);
    retime::FileTimes got;
    if (!GetTimes(copy.get(), got))
        return failed(FileErrorText(retime::Why::kCopyTimesNotRead, ::GetLastError()), false);
    // A time of 0 is one not asked for: with only a last write given, `asked` is kLastWrite alone.
    const unsigned asked = (times.creation ? retime::kCreation : 0u) | (times.lastAccess ? retime::kLastAccess : 0u) |
                           (times.lastWrite ? retime::kLastWrite : 0u);
    // A volume may store less than it was given (FAT keeps a last write in steps of 2 seconds), so
    // the times read back are judged with its kind in mind.
    const retime::ReadBackVerdict verdict = retime::JudgeReadBack(volume, asked, times, got);
    if (!verdict.stored)
        return failed(NotKeptText(verdict, times, got, volume, clock), false);

    // Paths that fold to the same are one place: the file stays there and only its times change.
    if (retime::FoldedPath(U16(destination)) != retime::FoldedPath(e.retime.from)) {
        const std::optional<retime::FileId> identity = FileIdOf(copy.get());
        if (!identity)
            return failed(FileErrorText(retime::Why::kCannotRead, ::GetLastError()), false);
        // `destination` comes back as the name the file got, which need not be the plan's. Where
        // `named` is empty, the planned destination is the base for the numbered names.
        const DWORD error = RenameToFree([&](const std::wstring& name) { return Move(from, name); }, destination,
                                         Wide(e.named.empty() ? e.destination : e.named), naming);
        if (error != ERROR_SUCCESS) {
            // The file never left its old place, and the names tried may have changed
            // `destination`; with `moved` false nothing is moved back.
            destination = from;
            if (error == ERROR_ALREADY_EXISTS || error == ERROR_FILE_EXISTS)
                return failed(retime::Reason(retime::Why::kNameTaken, {Utf8(Wide(e.destination))}), false);
            return failed(FileErrorText(retime::Why::kCopyNotNamed, error), false);
        }
        // Another file put at its old place meanwhile would have been moved instead: it goes back.
        if (!IsAt(*identity, destination)) {
            if (Move(destination, from) == ERROR_SUCCESS)
                destination = from;
            e.destination = U16(destination);
            // The handle still belongs to the copy that was checked, wherever it is now, so the
            // old times go to it and not to the file moved by mistake.
            SetTimes(copy.get(), old);
            return notRetimed(retime::Reason(retime::Why::kChangedSinceListed));
        }
        // A rename may move the last write (fusefat sets it to now): set again, all together.
        const unsigned kept =
            retime::kLastAccess | retime::kLastWrite | (verdict.creationNotKept ? 0u : retime::kCreation);
        // Compared with `got`, what the volume really stored, and not with the times asked for,
        // which it may have rounded. Where they differ they are set once more, read and compared
        // again; if any of that fails, the copy goes back. A creation the volume did not keep is
        // neither compared nor set: 0 stands in its place.
        retime::FileTimes after;
        if (!GetTimes(copy.get(), after))
            return failed(FileErrorText(retime::Why::kCopyTimesUnreadAfterRename, ::GetLastError()), true);
        if (!retime::SameTimes(volume, kept, got, after) &&
            (!SetTimes(copy.get(), {verdict.creationNotKept ? 0 : got.creation, got.lastAccess, got.lastWrite}) ||
             !GetTimes(copy.get(), after) || !retime::SameTimes(volume, kept, got, after)))
            return failed(retime::Reason(retime::Why::kCopyTimesMovedByRename), true);
    }
    // Reached only when everything held: the entry now has the name the file really got, and only
    // here does its state become kRetimed.
    e.destination = U16(destination);
    e.retime.state = retime::RetimeState::kRetimed;
    return {ImportOutcome::kAlreadyImported, ""};
}

} // namespace tollex::retimer
