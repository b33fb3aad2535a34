#include "apply.h"

#include "file_error.h"
#include "handle_times.h"
#include "listing.h"
#include "long_path.h"
#include "unique_handle.h"
#include "volume_rules.h"
#include "wide.h"

#include <windows.h>

namespace tollex::retimer {

namespace {

using retime::FileTimes;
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
        return {Outcome::kSkipped, FileErrorText("cannot be read", ::GetLastError())};
    if (attributes & FILE_ATTRIBUTE_DIRECTORY)
        return {Outcome::kSkipped, "a folder now"};
    if (attributes & FILE_ATTRIBUTE_REPARSE_POINT)
        return {Outcome::kSkipped, "a reparse point (link); not followed"};

    const DWORD wanted = entry.putBackReadOnly ? attributes | FILE_ATTRIBUTE_READONLY : attributes;
    AttributeGuard guard(path, wanted);
    if (attributes & FILE_ATTRIBUTE_READONLY) {
        // A read-only file cannot even be opened to change its times.
        if (!SetAttributes(path, attributes & ~FILE_ATTRIBUTE_READONLY))
            return {Outcome::kSkipped,
                    FileErrorText("the read-only attribute cannot be cleared", ::GetLastError())};
    }
    if (wanted != attributes)
        guard.Arm();
    if (attributes & FILE_ATTRIBUTE_READONLY)
        guard.Arm();

    win::UniqueFile file(::CreateFileW(path.c_str(),
                                       FILE_READ_DATA | FILE_READ_ATTRIBUTES | FILE_WRITE_ATTRIBUTES,
                                       FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                       FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OPEN_REPARSE_POINT,
                                       nullptr));
    if (!file)
        return {Outcome::kSkipped, FileErrorText("cannot be opened", ::GetLastError())};
    // The basic information only: under Wine the full one costs a hundred times more.
    FILE_BASIC_INFO info{};
    if (!::GetFileInformationByHandleEx(file.get(), FileBasicInfo, &info, sizeof info))
        return {Outcome::kSkipped, FileErrorText("cannot be read", ::GetLastError())};
    if (info.FileAttributes & FILE_ATTRIBUTE_DIRECTORY)
        return {Outcome::kSkipped, "a folder now"};
    if (info.FileAttributes & FILE_ATTRIBUTE_REPARSE_POINT)
        return {Outcome::kSkipped, "a reparse point (link); not followed"};
    const FileTimes current{info.CreationTime.QuadPart, info.LastAccessTime.QuadPart,
                            info.LastWriteTime.QuadPart};
    const unsigned changed = entry.Changed();
    // New times were worked out from the listed ones; a file written since would get wrong ones.
    if (!retime::SameTimes(retime::VolumeKind::kExact, changed, current, entry.file.times))
        return {Outcome::kSkipped, "changed since it was listed"};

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
            return {Outcome::kFailed, FileErrorText("the times cannot be set", ::GetLastError())};
        FileTimes got;
        if (!GetTimes(file.get(), got)) {
            const DWORD error = ::GetLastError();
            const bool back = SetTimes(file.get(), current);
            return {Outcome::kFailed, FileErrorText("the times cannot be read back", error) +
                                          (back ? "; old times put back" : "; old times NOT put back")};
        }
        const auto verdict = retime::JudgeReadBack(entry.file.volume, changed, asked, got);
        if (!verdict.stored) {
            const std::string why = NotKeptText(verdict, asked, got, entry.file.volume, clock);
            FileTimes again;
            const bool back = SetTimes(file.get(), current) && GetTimes(file.get(), again) &&
                              retime::SameTimes(entry.file.volume, changed, again, current);
            return {Outcome::kFailed, why + (back ? "; old times put back" : "; old times could not be put back")};
        }
        if (verdict.creationNotKept)
            note = "this platform keeps no creation time; creation reads as the last write";
    }
    file.reset();
    if (!guard.Restore())
        return {Outcome::kFailed, FileErrorText("times set, but the read-only attribute cannot be put back",
                                            ::GetLastError())};
    if (entry.putBackReadOnly)
        note += std::string(note.empty() ? "" : "; ") + "read-only attribute put back";
    return {Outcome::kDone, note};
}

} // namespace

Applied ApplyEntry(const retime::PlanEntry& entry, const retime::Clock& clock) {
    Applied applied = Write(entry, clock);
    if (!entry.reason.empty() && applied.outcome == Outcome::kDone)
        applied.reason = entry.reason + (applied.reason.empty() ? "" : "; " + applied.reason);
    return applied;
}

} // namespace tollex::retimer
