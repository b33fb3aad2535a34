#include "retimer/engine/file_contents.h"

#include "retimer/engine/long_path.h"
#include "retimer/engine/recorder_files.h"
#include "retimer/logic/sha256.h"
#include "win32/unique_handle.h"

#include <algorithm>
#include <cstring>

namespace tollex::retimer {

std::uint64_t SizeOf(HANDLE file) {
    LARGE_INTEGER size{};
    return ::GetFileSizeEx(file, &size) && size.QuadPart > 0 ? static_cast<std::uint64_t>(size.QuadPart) : 0;
}

bool ReadExactly(HANDLE file, char* bytes, DWORD count) {
    for (DWORD done = 0; done < count;) {
        DWORD got = 0;
        if (!::ReadFile(file, bytes + done, count - done, &got, nullptr) || got == 0)
            return false;
        done += got;
    }
    return true;
}

std::optional<retime::ContentHash> FingerprintOf(HANDLE file, char* block) {
    retime::Sha256 hash;
    for (std::uint64_t at = 0;;) {
        OVERLAPPED where{};
        where.Offset = static_cast<DWORD>(at);
        where.OffsetHigh = static_cast<DWORD>(at >> 32);
        DWORD got = 0;
        if (!::ReadFile(file, block, kFingerprintBytes, &got, &where)) {
            if (::GetLastError() != ERROR_HANDLE_EOF)
                return std::nullopt;
            got = 0;
        }
        if (got == 0)
            break;
        hash.Update(block, got);
        at += got;
    }
    return hash.Finish();
}

std::optional<retime::ContentHash> Fingerprint(const std::wstring& path, CopyBuffers& buffers) {
    win::UniqueFile file(::CreateFileW(LongPath(path).c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                       nullptr, OPEN_EXISTING, 0, nullptr));
    if (!file)
        return std::nullopt;
    return FingerprintOf(file.get(), buffers.First());
}

std::optional<std::string> HexHashOf(HANDLE file, CopyBuffers& buffers) {
    const std::optional<retime::ContentHash> hash = FingerprintOf(file, buffers.First());
    return hash ? std::optional(retime::HexDigest(*hash)) : std::nullopt;
}

std::optional<retime::ContentHash> PrintOf(HANDLE file, char* block) {
    LARGE_INTEGER size{};
    if (!::GetFileSizeEx(file, &size))
        return std::nullopt;
    const auto total = static_cast<std::uint64_t>(size.QuadPart);
    retime::Sha256 hash;
    const auto part = [&](std::uint64_t at, std::uint64_t count) {
        OVERLAPPED where{};
        where.Offset = static_cast<DWORD>(at);
        where.OffsetHigh = static_cast<DWORD>(at >> 32);
        DWORD got = 0;
        if (!::ReadFile(file, block, static_cast<DWORD>(count), &got, &where) || got != count)
            return false;
        hash.Update(block, got);
        return true;
    };
    static_assert(kPrintBytes <= kFingerprintBytes);
    const std::uint64_t count = std::min<std::uint64_t>(total, kPrintBytes);
    if (count && !part(total - count, count))
        return std::nullopt;
    return hash.Finish();
}

std::optional<retime::ContentHash> Print(const std::wstring& path, CopyBuffers& buffers) {
    win::UniqueFile file(::CreateFileW(LongPath(path).c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                       nullptr, OPEN_EXISTING, 0, nullptr));
    if (!file)
        return std::nullopt;
    return PrintOf(file.get(), buffers.First());
}

std::optional<bool> SameContents(const std::wstring& recording, const std::wstring& other, CopyBuffers& buffers) {
    win::UniqueFile a = OpenRecording(recording);
    if (!a)
        return std::nullopt;
    return SameContentsOf(a.get(), other, buffers);
}

std::optional<bool> SameContentsOf(HANDLE a, const std::wstring& other, CopyBuffers& buffers) {
    win::UniqueFile b(::CreateFileW(LongPath(other).c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                    OPEN_EXISTING, 0, nullptr));
    if (!b)
        return std::nullopt;
    const std::optional<retime::FileId> ia = FileIdOf(a), ib = FileIdOf(b.get());
    if (!ia || !ib)
        return std::nullopt;
    // The recording under another name (a link, another drive letter) is not a copy of it. The
    // same file number may still be another file (Wine gives two FUSE volumes under one drive
    // letter one serial number): the recording is open here, so the same file cannot be opened
    // again without sharing, and another one can.
    if (*ia == *ib) {
        b.reset(); // this program's own handle would refuse it as well
        b.reset(::CreateFileW(LongPath(other).c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr));
        if (!b)
            return false;
    }
    const std::uint64_t size = SizeOf(a);
    if (SizeOf(b.get()) != size)
        return false;
    for (std::uint64_t done = 0; done < size;) {
        const DWORD block = static_cast<DWORD>(std::min<std::uint64_t>(CopyBuffers::kBlock, size - done));
        if (!ReadExactly(a, buffers.First(), block) || !ReadExactly(b.get(), buffers.Second(), block))
            return std::nullopt;
        if (std::memcmp(buffers.First(), buffers.Second(), block) != 0)
            return false;
        done += block;
    }
    return true;
}

} // namespace tollex::retimer
