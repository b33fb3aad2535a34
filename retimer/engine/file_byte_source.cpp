#include "retimer/engine/file_byte_source.h"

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
    auto* out = static_cast<char*>(buffer);
    if (count > kBlock / 2)
        return ReadFromFile(offset, out, count);
    if (offset < blockStart_ || offset + count > blockStart_ + block_.size()) {
        block_.resize(kBlock);
        blockStart_ = offset;
        block_.resize(ReadFromFile(offset, block_.data(), kBlock));
        if (block_.size() < count) // a read error inside the file
            return ReadFromFile(offset, out, count);
    }
    std::copy_n(block_.data() + (offset - blockStart_), count, out);
    return count;
}

std::size_t FileByteSource::ReadFromFile(std::uint64_t offset, char* bytes, std::size_t count) {
    if (offset >= size_)
        return 0;
    count = static_cast<std::size_t>(std::min<std::uint64_t>(count, size_ - offset));
    std::size_t done = 0;
    while (done < count) {
        const std::uint64_t position = offset + done;
        const DWORD ask = static_cast<DWORD>(std::min<std::size_t>(count - done, 1u << 20));
        DWORD got = 0;
        // A read at the file pointer needs no offset; under Wine one with an offset costs half
        // as much again. Either way the pointer ends after what was read.
        OVERLAPPED at{};
        at.Offset = static_cast<DWORD>(position);
        at.OffsetHigh = static_cast<DWORD>(position >> 32);
        if (!::ReadFile(file_, bytes + done, ask, &got, position == pointer_ ? nullptr : &at) || got == 0) {
            pointer_ = ~std::uint64_t{0}; // not known after a failure
            break;
        }
        done += got;
        pointer_ = position + got;
    }
    return done;
}

} // namespace tollex::retimer
