#include "retimer/engine/import_copy.h"

#include "retimer/engine/file_contents.h"

#include "retimer/logic/reason_codes.h"

#include "retimer/engine/file_error.h"
#include "retimer/engine/handle_times.h"
#include "retimer/logic/import_names.h"
#include "retimer/engine/long_path.h"
#include "retimer/engine/recorder_files.h"
#include "retimer/logic/sha256.h"
#include "win32/unique_handle.h"
#include "retimer/logic/volume_rules.h"
#include "retimer/engine/wide.h"

#include <windows.h>

#include <algorithm>
#include <cstring>
#include <vector>

namespace tollex::retimer {

namespace {

using retime::ImportOutcome;

std::wstring FolderOf(const std::wstring& path) { return path.substr(0, path.find_last_of(L'\\')); }

// The most numbered names a copy is given before its import says the name is taken.
constexpr int kMostNumbers = 100000;

bool WriteExactly(HANDLE file, const char* bytes, DWORD count) {
    for (DWORD done = 0; done < count;) {
        DWORD wrote = 0;
        if (!::WriteFile(file, bytes + done, count - done, &wrote, nullptr) || wrote == 0)
            return false;
        done += wrote;
    }
    return true;
}

// The free bytes of the folder's volume; nothing when the system does not say.
std::optional<std::uint64_t> FreeBytes(const std::wstring& folder) {
    ULARGE_INTEGER free{};
    if (!::GetDiskFreeSpaceExW(LongPath(folder + L"\\").c_str(), &free, nullptr, nullptr))
        return std::nullopt;
    return free.QuadPart;
}

// A write that failed because the volume is full: said so by the system, or (fusefat under
// Wine answers "access denied") no room left for what is still to come.
bool FullAfterFailure(DWORD error, const std::wstring& folder, std::uint64_t stillToWrite) {
    if (error == ERROR_DISK_FULL || error == ERROR_HANDLE_DISK_FULL)
        return true;
    const auto free = FreeBytes(folder);
    return free && *free < stillToWrite;
}

std::string FullText(const std::wstring& folder) {
    return retime::Reason(retime::Why::kDestinationFull, {Utf8(folder)});
}

// The outcome of a failed read of the recording: its volume gone (the recorder unplugged) stops the
// import; a file that cannot be read fails alone.
Copied RecordingUnreadable(const std::wstring& recording, DWORD error) {
    if (::GetFileAttributesW(LongPath(FolderOf(recording)).c_str()) == INVALID_FILE_ATTRIBUTES)
        return {ImportOutcome::kFailed, retime::Reason(retime::Why::kRecorderGone, static_cast<unsigned>(error)),
                ImportStop::kRecorderGone};
    return {ImportOutcome::kFailed, FileErrorText(retime::Why::kRecordingUnreadable, error)};
}

// The temporary file: removed however the copy ends, unless it got its name.
class TemporaryFile {
public:
    explicit TemporaryFile(std::wstring path) : path_(std::move(path)) {
        // Others may only read it, as its read-back does through a handle of its own.
        file_.reset(::CreateFileW(LongPath(path_).c_str(), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ, nullptr,
                                  CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr));
    }
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;
    ~TemporaryFile() {
        file_.reset();
        if (!named_)
            ::DeleteFileW(LongPath(path_).c_str());
    }
    HANDLE get() const { return file_.get(); }
    const std::wstring& Path() const { return path_; }
    explicit operator bool() const { return file_.valid(); }
    // Closes it and gives it its name, never over a file that has it; the error when it could
    // not.
    DWORD Rename(const std::wstring& name) {
        file_.reset();
        if (!::MoveFileExW(LongPath(path_).c_str(), LongPath(name).c_str(), MOVEFILE_WRITE_THROUGH))
            return ::GetLastError();
        named_ = true;
        return ERROR_SUCCESS;
    }

private:
    std::wstring path_;
    win::UniqueFile file_;
    bool named_ = false;
};

// The sector size of the folder's volume, where the system says it; 0 where it does not.
std::uint32_t SectorSizeOf(const std::wstring& folder) {
    std::wstring root(32768, L'\0');
    if (!::GetVolumePathNameW(LongPath(folder + L"\\").c_str(), root.data(), static_cast<DWORD>(root.size())))
        return 0;
    root.resize(wcslen(root.c_str()));
    DWORD sectorsPerCluster = 0, bytesPerSector = 0, freeClusters = 0, clusters = 0;
    if (!::GetDiskFreeSpaceW(root.c_str(), &sectorsPerCluster, &bytesPerSector, &freeClusters, &clusters))
        return 0;
    return bytesPerSector;
}

// Reads `count` bytes at `offset` into `bytes`; an unbuffered handle (sector > 1) only ever
// continues a short read at a sector boundary.
bool ReadAtOffset(HANDLE file, char* bytes, std::uint64_t offset, DWORD asked, DWORD count, std::uint32_t sector) {
    for (DWORD done = 0; done < count;) {
        if (done % sector != 0)
            return false;
        OVERLAPPED at{};
        at.Offset = static_cast<DWORD>(offset + done);
        at.OffsetHigh = static_cast<DWORD>((offset + done) >> 32);
        DWORD got = 0;
        if (!::ReadFile(file, bytes + done, asked - done, &got, &at) || got == 0)
            return false;
        done += got;
    }
    return true;
}

} // namespace

struct WrittenCopy {
    win::UniqueFile recording; // held until the copy has its times
    TemporaryFile copy;
    std::wstring folder, destination;
    std::wstring named; // the pattern's name, which another is numbered from
    std::uint64_t size = 0;
    retime::FileTimes times;
    retime::VolumeKind volume;
    const retime::Clock* clock = nullptr;
    std::vector<retime::BlockDigest> digests; // of each block as read from the recorder
    retime::Sha256 hash;                      // of the copy's bytes, as read back from the disk
};

std::wstring TemporaryCopyPath(const retime::ImportEntry& entry, std::size_t index) {
    return Wide(entry.folder) + L"\\" + Wide(retime::TemporaryCopyName(::GetCurrentProcessId(), index));
}

void WrittenCopyDelete::operator()(WrittenCopy* written) const { delete written; }

Copied ChangedSinceListed(HANDLE recording, const retime::FileFacts& listed) {
    FILE_BASIC_INFO info{};
    if (!::GetFileInformationByHandleEx(recording, FileBasicInfo, &info, sizeof info))
        return RecordingUnreadable(Wide(listed.path), ::GetLastError());
    if (info.FileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT))
        return {ImportOutcome::kSkipped, retime::Reason(retime::Why::kFolderOrLinkNow)};
    // The times of the copy are worked out from the listed ones.
    if (SizeOf(recording) != listed.size || info.LastWriteTime.QuadPart != listed.times.lastWrite)
        return {ImportOutcome::kSkipped, retime::Reason(retime::Why::kChangedSinceListed)};
    return {ImportOutcome::kImported, ""};
}

win::UniqueFile OpenRecording(const std::wstring& path) {
    return win::UniqueFile(
        ::CreateFileW(LongPath(path).c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr));
}

Copied WriteCopy(const CopyJob& job, CopyBuffers& buffers, win::UniqueFile held, PendingCopy& written) {
    written.reset();
    const retime::ImportEntry& e = job.entry;
    const std::wstring recording = Wide(e.source.path);
    // Held since the plan, which checked it then, nobody can have written it; opened now, it is
    // checked here.
    LARGE_INTEGER start{};
    const bool wasHeld = held && ::SetFilePointerEx(held.get(), start, nullptr, FILE_BEGIN);
    win::UniqueFile in = wasHeld ? std::move(held) : OpenRecording(recording);
    if (!in)
        return {ImportOutcome::kSkipped, FileErrorText(retime::Why::kCannotOpen, ::GetLastError())};
    if (!wasHeld) {
        const Copied changed = ChangedSinceListed(in.get(), e.source);
        if (!changed.reason.empty())
            return changed;
        if (!job.recorder.IsListedFile(in.get(), recording))
            return {ImportOutcome::kSkipped, kLinkReason};
    }
    const std::uint64_t size = e.source.size;

    const std::wstring folder = Wide(e.folder);
    const DWORD folderAttributes = ::GetFileAttributesW(LongPath(folder + L"\\").c_str());
    const bool folderThere =
        folderAttributes != INVALID_FILE_ATTRIBUTES && (folderAttributes & FILE_ATTRIBUTE_DIRECTORY);
    if (!folderThere && !MakeFolders(folder))
        return {ImportOutcome::kFailed, FileErrorText(retime::Why::kFolderNotMade, ::GetLastError())};
    PendingCopy pending(new WrittenCopy{std::move(in),
                                        TemporaryFile(TemporaryCopyPath(e, job.index)),
                                        folder,
                                        Wide(e.destination),
                                        Wide(e.named.empty() ? e.destination : e.named),
                                        size,
                                        e.times,
                                        job.volume,
                                        &job.clock,
                                        {},
                                        {}});
    TemporaryFile& out = pending->copy;
    if (!out)
        return {ImportOutcome::kFailed, FileErrorText(retime::Why::kTemporaryNotMade, ::GetLastError())};

    // The recording is read once (a recorder's disk is slow): each block's digest is what the
    // copy read back from the disk is compared with once it is all there.
    pending->digests.reserve(static_cast<std::size_t>(size / CopyBuffers::kBlock + 1));
    for (std::uint64_t done = 0; done < size;) {
        const DWORD block = static_cast<DWORD>(std::min<std::uint64_t>(CopyBuffers::kBlock, size - done));
        if (!ReadExactly(pending->recording.get(), buffers.First(), block))
            return RecordingUnreadable(recording, ::GetLastError());
        pending->digests.push_back(retime::DigestOf(buffers.First(), block));
        if (job.testFlip >= 0 && static_cast<std::uint64_t>(job.testFlip) >= done &&
            static_cast<std::uint64_t>(job.testFlip) < done + block)
            buffers.First()[job.testFlip - done] ^= 0x5A;
        if (!WriteExactly(out.get(), buffers.First(), block)) {
            const DWORD error = ::GetLastError();
            if (FullAfterFailure(error, folder, size - done))
                return {ImportOutcome::kFailed, FullText(folder), ImportStop::kDestinationFull};
            return {ImportOutcome::kFailed, FileErrorText(retime::Why::kCopyNotWritten, error)};
        }
        if (done == 0 && job.testPause)
            ::Sleep(job.testPause);
        done += block;
        if (job.copied)
            job.copied(done);
    }
    written = std::move(pending);
    return {ImportOutcome::kImported, ""};
}

namespace {

// The copy as the disk holds it, through a handle of its own (the writing handle may read what
// the system still caches, and on a FUSE FAT volume under Wine it reads wrong bytes), each block
// compared with the digest of what the recorder gave and hashed, on the finishing thread: the
// hash costs the copy's own thread nothing.
Copied ReadBack(WrittenCopy& written, ReadBackBuffer& buffer) {
    const std::wstring path = LongPath(written.copy.Path());
    std::uint32_t sector = SectorSizeOf(written.folder);
    win::UniqueFile in;
    if (sector > 1 && sector <= ReadBackBuffer::kLargestSector && retime::UsableSectorSize(sector, CopyBuffers::kBlock))
        in.reset(::CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                               FILE_FLAG_NO_BUFFERING | FILE_FLAG_SEQUENTIAL_SCAN, nullptr));
    if (!in) {
        sector = 1;
        in.reset(::CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                               FILE_FLAG_SEQUENTIAL_SCAN, nullptr));
    }
    if (!in)
        return {ImportOutcome::kFailed, FileErrorText(retime::Why::kCopyNotOpenedBack, ::GetLastError())};
    char* bytes = buffer.AlignedTo(sector);
    std::size_t n = 0;
    for (std::uint64_t offset = 0; offset < written.size; ++n) {
        const retime::AlignedRead read = retime::ReadAt(written.size, CopyBuffers::kBlock, sector, offset);
        if (!ReadAtOffset(in.get(), bytes, read.offset, read.asked, read.bytes, sector))
            return {ImportOutcome::kFailed, FileErrorText(retime::Why::kCopyNotReadBack, ::GetLastError())};
        if (n >= written.digests.size() || !(retime::DigestOf(bytes, read.bytes) == written.digests[n]))
            return {ImportOutcome::kFailed, retime::Reason(retime::Why::kCopyDiffers)};
        written.hash.Update(bytes, read.bytes);
        offset += read.bytes;
    }
    return {ImportOutcome::kImported, ""};
}

// Sets the last write and last access again to what they were before a rename, which may move them
// (fusefat: the last write to now); together: FAT drops a change of one alone.
Copied TimesAfterRename(const std::wstring& destination, const retime::FileTimes& before, retime::VolumeKind volume,
                        bool creationKept) {
    win::UniqueFile file(::CreateFileW(LongPath(destination).c_str(), FILE_READ_ATTRIBUTES | FILE_WRITE_ATTRIBUTES,
                                       FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr));
    retime::FileTimes now;
    if (!file || !GetTimes(file.get(), now))
        return {ImportOutcome::kFailed, FileErrorText(retime::Why::kCopyTimesUnreadAfterRename, ::GetLastError())};
    const unsigned mask = retime::kLastAccess | retime::kLastWrite | (creationKept ? retime::kCreation : 0u);
    if (retime::SameTimes(volume, mask, before, now))
        return {ImportOutcome::kImported, ""};
    if (!SetTimes(file.get(), {creationKept ? before.creation : 0, before.lastAccess, before.lastWrite}) ||
        !GetTimes(file.get(), now))
        return {ImportOutcome::kFailed, FileErrorText(retime::Why::kCopyTimesUnsetAfterRename, ::GetLastError())};
    if (!retime::SameTimes(volume, mask, before, now))
        return {ImportOutcome::kFailed, retime::Reason(retime::Why::kCopyTimesMovedByRename)};
    return {ImportOutcome::kImported, ""};
}

} // namespace

DWORD RenameToFree(const std::function<DWORD(const std::wstring&)>& rename, std::wstring& destination,
                   const std::wstring& named, const Naming& naming) {
    DWORD error = rename(destination);
    if (error != ERROR_ALREADY_EXISTS && error != ERROR_FILE_EXISTS)
        return error;
    const std::wstring folder = FolderOf(named);
    const std::u16string name = U16(named.substr(folder.size() + 1));
    const std::u16string taken = retime::FoldedPath(U16(destination));
    // As many names as the plan would try in a folder that full; each taken one costs a look only.
    for (int n = 1; n <= kMostNumbers; ++n) {
        const std::wstring candidate = folder + L"\\" + Wide(retime::NumberedName(name, n));
        if (retime::FoldedPath(U16(candidate)) == taken ||
            ::GetFileAttributesW(LongPath(candidate).c_str()) != INVALID_FILE_ATTRIBUTES)
            continue;
        if (naming && !naming(candidate))
            return ERROR_WRITE_FAULT;
        error = rename(candidate);
        if (error == ERROR_SUCCESS)
            destination = candidate;
        if (error != ERROR_ALREADY_EXISTS && error != ERROR_FILE_EXISTS)
            return error;
    }
    return error;
}

Copied FinishCopy(PendingCopy written, ReadBackBuffer& buffer, std::string& hash, const Naming& naming,
                  std::wstring& renamed) {
    hash.clear();
    renamed.clear();
    TemporaryFile& out = written->copy;
    const std::wstring& folder = written->folder;
    const std::uint64_t size = written->size;
    const retime::FileTimes& times = written->times;
    if (!::FlushFileBuffers(out.get())) {
        const DWORD error = ::GetLastError();
        if (FullAfterFailure(error, folder, 0))
            return {ImportOutcome::kFailed, FullText(folder), ImportStop::kDestinationFull};
        return {ImportOutcome::kFailed, FileErrorText(retime::Why::kCopyNotFlushed, error)};
    }
    if (SizeOf(out.get()) != size)
        return {ImportOutcome::kFailed, retime::Reason(retime::Why::kCopyWrongSize)};
    if (Copied read = ReadBack(*written, buffer); read.outcome != ImportOutcome::kImported)
        return read;

    // Its times before its name: a name never holds a copy without them, which the next import
    // would take for imported and never give them. A time of 0 leaves the copy's own.
    if (!SetTimes(out.get(), times))
        return {ImportOutcome::kFailed, FileErrorText(retime::Why::kCopyTimesNotSet, ::GetLastError())};
    retime::FileTimes got;
    if (!GetTimes(out.get(), got))
        return {ImportOutcome::kFailed, FileErrorText(retime::Why::kCopyTimesNotRead, ::GetLastError())};
    const unsigned asked = (times.creation ? retime::kCreation : 0u) | (times.lastAccess ? retime::kLastAccess : 0u) |
                           (times.lastWrite ? retime::kLastWrite : 0u);
    const retime::ReadBackVerdict verdict = retime::JudgeReadBack(written->volume, asked, times, got);
    if (!verdict.stored)
        return {ImportOutcome::kFailed, NotKeptText(verdict, times, got, written->volume, *written->clock)};
    written->recording.reset();

    std::wstring& destination = written->destination;
    const std::wstring planned = destination;
    const DWORD error =
        RenameToFree([&](const std::wstring& name) { return out.Rename(name); }, destination, written->named, naming);
    if (error != ERROR_SUCCESS) {
        if (error == ERROR_ALREADY_EXISTS || error == ERROR_FILE_EXISTS)
            return {ImportOutcome::kFailed, retime::Reason(retime::Why::kNameTaken, {Utf8(destination)})};
        return {ImportOutcome::kFailed, FileErrorText(retime::Why::kCopyNotNamed, error)};
    }
    if (destination != planned)
        renamed = destination;
    if (Copied kept = TimesAfterRename(destination, got, written->volume, !verdict.creationNotKept);
        kept.outcome != ImportOutcome::kImported) {
        // The copy is this import's own and has no other name: it goes, its recording stays.
        ::DeleteFileW(LongPath(destination).c_str());
        return kept;
    }
    hash = retime::HexDigest(written->hash.Finish());
    return {ImportOutcome::kImported,
            verdict.creationNotKept ? retime::Reason(retime::Why::kNoCreationTime) : std::string()};
}

} // namespace tollex::retimer
