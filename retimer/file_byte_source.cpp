#include "file_byte_source.h"

#include <algorithm>

namespace tollex::retimer {

FileByteSource::FileByteSource(HANDLE file) : file_(file) {
    LARGE_INTEGER size{};
    if (::GetFileSizeEx(file_, &size) && size.QuadPart > 0)
        size_ = static_cast<std::uint64_t>(size.QuadPart);
}

std::size_t FileByteSource::Read(std::uint64_t offset, void* buffer, std::size_t count) {
    if (offset >= size_)
        return 0;
    count = static_cast<std::size_t>(std::min<std::uint64_t>(count, size_ - offset));
    auto* bytes = static_cast<char*>(buffer);
    std::size_t done = 0;
    while (done < count) {
        OVERLAPPED at{};
        const std::uint64_t position = offset + done;
        at.Offset = static_cast<DWORD>(position);
        at.OffsetHigh = static_cast<DWORD>(position >> 32);
        const DWORD ask = static_cast<DWORD>(std::min<std::size_t>(count - done, 1u << 20));
        DWORD got = 0;
        if (!::ReadFile(file_, bytes + done, ask, &got, &at) || got == 0)
            break;
        done += got;
    }
    return done;
}

} // namespace tollex::retimer
