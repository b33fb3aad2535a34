#include "retimer/engine/listing.h"

#include "retimer/logic/reason_codes.h"

#include "retimer/engine/file_byte_source.h"
#include "retimer/engine/long_path.h"
#include "retimer/logic/natural_order.h"
#include "core/paths.h"
#include "win32/unique_handle.h"
#include "retimer/logic/utf.h"
#include "retimer/engine/volume_kinds.h"
#include "retimer/engine/wide.h"

#include <windows.h>

#include <algorithm>
#include <atomic>
#include <unordered_set>

namespace tollex::retimer {

namespace {

retime::FileFacts Facts(std::u16string fullPath, DWORD attributes, const FILETIME& creation, const FILETIME& access,
                        const FILETIME& write, DWORD sizeHigh, DWORD sizeLow, retime::VolumeKind volume) {
    retime::FileFacts f;
    f.attributes = attributes;
    f.size = (static_cast<std::uint64_t>(sizeHigh) << 32) | sizeLow;
    f.times = {ToTicks(creation), ToTicks(access), ToTicks(write)};
    f.volume = volume;
    f.path = std::move(fullPath);
    return f;
}

void ListFolder(const std::wstring& folder, bool recurse, std::size_t deepest, VolumeKinds& volumes,
                std::vector<retime::FileFacts>& files, std::vector<std::u16string>& tooDeep) {
    std::vector<std::pair<std::wstring, std::size_t>> pending{{folder, 0}};
    while (!pending.empty()) {
        std::wstring dir = std::move(pending.back().first);
        const std::size_t level = pending.back().second;
        pending.pop_back();
        if (level > deepest) {
            tooDeep.push_back(U16(dir));
            continue;
        }
        dir = paths::WithTrailingSeparator(dir);
        WIN32_FIND_DATAW found{};
        win::UniqueFind find(::FindFirstFileExW(LongPath(dir + L"*").c_str(), FindExInfoBasic, &found,
                                                FindExSearchNameMatch, nullptr, FIND_FIRST_EX_LARGE_FETCH));
        if (!find)
            continue;
        // A folder's files share its volume; their paths are made once each, in place.
        const retime::VolumeKind volume = volumes.Of(dir);
        const std::u16string prefix = U16(dir);
        do {
            const std::wstring_view name = found.cFileName;
            if (name == L"." || name == L"..")
                continue;
            if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
                // Links to folders are not followed: they may lead out of the tree or round it.
                if (recurse && !(found.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT))
                    pending.emplace_back(dir + std::wstring(name), level + 1);
                continue;
            }
            std::u16string path;
            path.reserve(prefix.size() + name.size());
            path.append(prefix).append(name.begin(), name.end());
            files.push_back(Facts(std::move(path), found.dwFileAttributes, found.ftCreationTime, found.ftLastAccessTime,
                                  found.ftLastWriteTime, found.nFileSizeHigh, found.nFileSizeLow, volume));
        } while (::FindNextFileW(find.get(), &found));
    }
}

// Reads each of many files. Each file costs an open and a close, which mostly wait on the
// system (under Wine, on its server); with a second reader the waits overlap. More readers only
// queue up for the same server and disk: under Wine on a busy machine three helpers took half as
// long again as one. Each read touches only its own file's results, so what comes out is as
// with one reader.
class FileReaders {
public:
    FileReaders(std::size_t count, const std::function<void(std::size_t)>& read) : count_(count), read_(read) {}

    void Run() {
        // A helper once there are kFilesPerHelper files: a thread only pays for itself on a
        // folder's worth of files.
        const std::size_t helpers = std::min(kMaxHelpers, count_ / kFilesPerHelper);
        std::vector<win::UniqueKernelHandle> threads;
        for (std::size_t i = 0; i < helpers; ++i) {
            win::UniqueKernelHandle thread(::CreateThread(nullptr, 0, &FileReaders::Main, this, 0, nullptr));
            if (thread) // without it, the others (and this thread) read its share
                threads.push_back(std::move(thread));
        }
        ReadUntilDone();
        for (const auto& thread : threads)
            ::WaitForSingleObject(thread.get(), INFINITE);
    }

private:
    static constexpr std::size_t kMaxHelpers = 1;
    static constexpr std::size_t kFilesPerHelper = 64;

    static DWORD WINAPI Main(void* self) {
        static_cast<FileReaders*>(self)->ReadUntilDone();
        return 0;
    }

    void ReadUntilDone() {
        for (std::size_t i; (i = next_.fetch_add(1)) < count_;)
            read_(i);
    }

    const std::size_t count_;
    const std::function<void(std::size_t)>& read_;
    std::atomic<std::size_t> next_{0};
};

} // namespace

void ForEachFile(std::size_t count, const std::function<void(std::size_t)>& read) { FileReaders(count, read).Run(); }

retime::Length ReadLength(const std::wstring& fullPath, unsigned long testPause) {
    // Reading the headers moves the last access time on many systems; a preview must leave
    // every time as it was. The handle asks Windows not to move it for this handle's reads
    // (Wine ignores the request), and it may also put the time back if it moved all the same.
    const std::wstring path = LongPath(fullPath);
    const DWORD share = FILE_SHARE_READ | FILE_SHARE_WRITE;
    // No FILE_FLAG_SEQUENTIAL_SCAN: the headers are one small read, and under Wine the server
    // makes one more system call for the hint on every open.
    win::UniqueFile file(
        ::CreateFileW(path.c_str(), GENERIC_READ | FILE_WRITE_ATTRIBUTES, share, nullptr, OPEN_EXISTING, 0, nullptr));
    const bool canRestore = file.valid();
    if (!file) // a read-only file of someone else's may be opened for reading only
        file.reset(::CreateFileW(path.c_str(), GENERIC_READ, share, nullptr, OPEN_EXISTING, 0, nullptr));
    if (!file)
        return {false, 0, retime::Reason(retime::Why::kLengthUnopened, static_cast<unsigned>(::GetLastError()))};
    FILETIME creation{}, access{}, write{};
    if (canRestore) {
        const FILETIME keepAccess{0xFFFFFFFF, 0xFFFFFFFF};
        ::SetFileTime(file.get(), nullptr, &keepAccess, nullptr);
    }
    const bool timesRead = ::GetFileTime(file.get(), &creation, &access, &write);
    if (testPause)
        ::Sleep(testPause);
    const retime::Length length = LengthOf(file.get());
    FILETIME accessAfter{};
    if (canRestore && timesRead && ::GetFileTime(file.get(), nullptr, &accessAfter, nullptr) &&
        ToTicks(accessAfter) != ToTicks(access))
        ::SetFileTime(file.get(), nullptr, &access, &write);
    return length;
}

retime::Length LengthOf(HANDLE file) {
    FileByteSource source(file);
    const media::RecordingLength length = media::ReadRecordingLength(source);
    if (length.status == media::LengthStatus::kOk)
        return {true, length.ticks, ""};
    const retime::Why why = length.status == media::LengthStatus::kUnknownFormat ? retime::Why::kNotRecording
                            : length.status == media::LengthStatus::kDamaged     ? retime::Why::kDamagedHeaders
                                                                                 : retime::Why::kLengthReadError;
    return {false, 0, retime::Reason(why, {media::LengthDetailName(length.detail)})};
}

retime::Ticks ToTicks(const FILETIME& time) {
    return static_cast<retime::Ticks>((static_cast<std::uint64_t>(time.dwHighDateTime) << 32) | time.dwLowDateTime);
}

FILETIME ToFileTime(retime::Ticks ticks) {
    const auto value = static_cast<std::uint64_t>(ticks);
    return {static_cast<DWORD>(value), static_cast<DWORD>(value >> 32)};
}

std::optional<retime::CurrentFile> ReadCurrent(const std::wstring& fullPath) {
    WIN32_FILE_ATTRIBUTE_DATA data{};
    if (!::GetFileAttributesExW(LongPath(fullPath).c_str(), GetFileExInfoStandard, &data))
        return std::nullopt;
    return retime::CurrentFile{
        data.dwFileAttributes,
        {ToTicks(data.ftCreationTime), ToTicks(data.ftLastAccessTime), ToTicks(data.ftLastWriteTime)}};
}

Listing ListFiles(const std::vector<std::u16string>& paths, bool recurse, bool readLengths, VolumeKinds& volumes,
                  std::size_t deepest) {
    Listing listing;
    for (const std::u16string& given : paths) {
        const auto full = FullPath(Wide(given));
        WIN32_FILE_ATTRIBUTE_DATA data{};
        if (!full || !::GetFileAttributesExW(LongPath(*full).c_str(), GetFileExInfoStandard, &data)) {
            listing.error = retime::Reason(retime::Why::kNoSuchPath, {retime::ToUtf8(given)});
            return listing;
        }
        // A folder named on the command line is listed even when it is a mount point or link:
        // the user chose it.
        if (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
            ListFolder(*full, recurse, deepest, volumes, listing.files, listing.tooDeep);
        else
            listing.files.push_back(Facts(U16(*full), data.dwFileAttributes, data.ftCreationTime, data.ftLastAccessTime,
                                          data.ftLastWriteTime, data.nFileSizeHigh, data.nFileSizeLow,
                                          volumes.Of(*full)));
    }
    // One file named twice (by itself and by its folder) is one file. One path lists each
    // file once.
    if (paths.size() > 1) {
        std::vector<retime::FileFacts> unique;
        std::unordered_set<std::u16string> seen;
        for (auto& f : listing.files) {
            std::u16string key = f.path;
            for (char16_t& c : key)
                c = retime::FoldCase(c);
            if (seen.insert(key).second)
                unique.push_back(std::move(f));
        }
        listing.files = std::move(unique);
    }
    for (auto& f : listing.files)
        if (f.attributes & FILE_ATTRIBUTE_REPARSE_POINT)
            f.skip = retime::Reason(retime::Why::kLinkNotFollowed);
    if (readLengths) {
        std::vector<retime::FileFacts>& files = listing.files;
        ForEachFile(files.size(), [&](std::size_t i) {
            if (files[i].skip.empty())
                files[i].length = ReadLength(Wide(files[i].path));
        });
    }
    listing.ok = true;
    return listing;
}

} // namespace tollex::retimer
