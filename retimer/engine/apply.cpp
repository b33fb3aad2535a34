#include "retimer/engine/apply.h"

#include "retimer/engine/file_error.h"
#include "retimer/engine/handle_times.h"
#include "retimer/engine/listing.h"
#include "retimer/engine/long_path.h"
#include "win32/unique_handle.h"
#include "retimer/logic/volume_rules.h"
#include "retimer/engine/wide.h"

#include <windows.h>

namespace tollex::retimer {

namespace {

using retime::FileTimes;
using retime::Joined;
using retime::Outcome;

// The attributes SetFileAttributes takes; the others (directory, compressed, ...) it must not
// be handed.
constexpr DWORD kSettable = FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM |
                            FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_TEMPORARY | FILE_ATTRIBUTE_OFFLINE |
                            FILE_ATTRIBUTE_NOT_CONTENT_INDEXED;

bool SetAttributes(const std::wstring& path, DWORD attributes) {
    attributes &= kSettable;
    return ::SetFileAttributesW(path.c_str(), attributes ? attributes : FILE_ATTRIBUTE_NORMAL);
}

// Puts the read-only attribute back however the write ended.
class AttributeGuard {
public:
    AttributeGuard(const std::wstring& path, DWORD restore) : path_(path), restore_(restore) {}
    AttributeGuard(const AttributeGuard&) = delete;
    AttributeGuard& operator=(const AttributeGuard&) = delete;
    ~AttributeGuard() {
        if (armed_)
            SetAttributes(path_, restore_);
    }
    void Arm() { armed_ = true; }
    // Puts it back now; false when that failed.
    bool Restore() {
        if (!armed_)
            return true;
        armed_ = false;
        return SetAttributes(path_, restore_);
    }

private:
    const std::wstring& path_;
    DWORD restore_;
    bool armed_ = false;
};

Applied Write(const retime::PlanEntry& entry, const retime::Clock& clock) {
    const std::wstring path = LongPath(Wide(entry.file.path));
    const DWORD attributes = ::GetFileAttributesW(path.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES)
        return {Outcome::kSkipped, FileErrorText(retime::Why::kCannotRead, ::GetLastError())};
    if (attributes & FILE_ATTRIBUTE_DIRECTORY)
        return {Outcome::kSkipped, retime::Reason(retime::Why::kFolderNow)};
    if (attributes & FILE_ATTRIBUTE_REPARSE_POINT)
        return {Outcome::kSkipped, retime::Reason(retime::Why::kLinkNotFollowed)};

    const DWORD wanted = entry.putBackReadOnly ? attributes | FILE_ATTRIBUTE_READONLY : attributes;
    AttributeGuard guard(path, wanted);
    if (attributes & FILE_ATTRIBUTE_READONLY) {
        // A read-only file cannot even be opened to change its times.
        if (!SetAttributes(path, attributes & ~FILE_ATTRIBUTE_READONLY))
            return {Outcome::kSkipped, FileErrorText(retime::Why::kReadOnlyStays, ::GetLastError())};
    }
    if (wanted != attributes)
        guard.Arm();
    if (attributes & FILE_ATTRIBUTE_READONLY)
        guard.Arm();

    win::UniqueFile file(::CreateFileW(path.c_str(), FILE_READ_DATA | FILE_READ_ATTRIBUTES | FILE_WRITE_ATTRIBUTES,
                                       FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                       FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OPEN_REPARSE_POINT, nullptr));
    if (!file)
        return {Outcome::kSkipped, FileErrorText(retime::Why::kCannotOpen, ::GetLastError())};
    // The basic information only: under Wine the full one costs a hundred times more.
    FILE_BASIC_INFO info{};
    if (!::GetFileInformationByHandleEx(file.get(), FileBasicInfo, &info, sizeof info))
        return {Outcome::kSkipped, FileErrorText(retime::Why::kCannotRead, ::GetLastError())};
    if (info.FileAttributes & FILE_ATTRIBUTE_DIRECTORY)
        return {Outcome::kSkipped, retime::Reason(retime::Why::kFolderNow)};
    if (info.FileAttributes & FILE_ATTRIBUTE_REPARSE_POINT)
        return {Outcome::kSkipped, retime::Reason(retime::Why::kLinkNotFollowed)};
    const FileTimes current{info.CreationTime.QuadPart, info.LastAccessTime.QuadPart, info.LastWriteTime.QuadPart};
    const unsigned changed = entry.Changed();
    // New times were worked out from the listed ones; a file written since would get wrong ones.
    if (!retime::SameTimes(retime::VolumeKind::kExact, changed, current, entry.file.times))
        return {Outcome::kSkipped, retime::Reason(retime::Why::kChangedSinceListed)};

    // The times not changed are given as they are now: a file system may drop a change of the
    // last write that comes without the last access.
    FileTimes asked = current;
    if (changed & retime::kCreation)
        asked.creation = entry.newTimes.creation;
    if (changed & retime::kLastAccess)
        asked.lastAccess = entry.newTimes.lastAccess;
    if (changed & retime::kLastWrite)
        asked.lastWrite = entry.newTimes.lastWrite;

    std::string note;
    if (changed) {
        if (!SetTimes(file.get(), asked))
            return {Outcome::kFailed, FileErrorText(retime::Why::kTimesNotSet, ::GetLastError())};
        FileTimes got;
        if (!GetTimes(file.get(), got)) {
            const DWORD error = ::GetLastError();
            const bool back = SetTimes(file.get(), current);
            return {Outcome::kFailed,
                    Joined(FileErrorText(retime::Why::kTimesNotReadBack, error),
                           retime::Reason(back ? retime::Why::kOldTimesBack : retime::Why::kOldTimesNotBack))};
        }
        const auto verdict = retime::JudgeReadBack(entry.file.volume, changed, asked, got);
        if (!verdict.stored) {
            const std::string why = NotKeptText(verdict, asked, got, entry.file.volume, clock);
            FileTimes again;
            const bool back = SetTimes(file.get(), current) && GetTimes(file.get(), again) &&
                              retime::SameTimes(entry.file.volume, changed, again, current);
            return {Outcome::kFailed,
                    Joined(why, retime::Reason(back ? retime::Why::kOldTimesBack : retime::Why::kOldTimesNotBack))};
        }
        if (verdict.creationNotKept)
            note = retime::Reason(retime::Why::kNoCreationTime);
    }
    file.reset();
    if (!guard.Restore())
        return {Outcome::kFailed, FileErrorText(retime::Why::kReadOnlyNotBack, ::GetLastError())};
    if (entry.putBackReadOnly)
        retime::AddReason(note, retime::Reason(retime::Why::kReadOnlyBack));
    return {Outcome::kDone, note};
}

} // namespace

Applied ApplyEntry(const retime::PlanEntry& entry, const retime::Clock& clock) {
    Applied applied = Write(entry, clock);
    if (!entry.reason.empty() && applied.outcome == Outcome::kDone)
        applied.reason = Joined(entry.reason, applied.reason);
    return applied;
}

} // namespace tollex::retimer
