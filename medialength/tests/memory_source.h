// A byte source over bytes in memory that counts its reads and notes any read past its end,
// and byte-building helpers for crafted headers.
#pragma once

#include "recording_length.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <vector>

namespace tollex::media::testing {

using Bytes = std::vector<std::uint8_t>;

class MemorySource : public ByteSource {
public:
    explicit MemorySource(Bytes bytes) : bytes_(std::move(bytes)), size_(bytes_.size()) {}
    // Claims a size beyond the bytes held: the rest reads as zeros, as a sparse file would.
    MemorySource(Bytes bytes, std::uint64_t claimedSize)
        : bytes_(std::move(bytes)), size_(claimedSize) {}

    std::uint64_t Size() const override { return size_; }

    std::size_t Read(std::uint64_t offset, void* buffer, std::size_t count) override {
        ++reads;
        bytesRead += count;
        if (offset > size_ || count > size_ - offset) {
            readPastEnd = true;
            count = offset > size_ ? 0 : static_cast<std::size_t>(size_ - offset);
        }
        if (failFrom <= offset + count)
            count = offset >= failFrom ? 0 : static_cast<std::size_t>(failFrom - offset);
        auto* out = static_cast<std::uint8_t*>(buffer);
        for (std::size_t i = 0; i < count; ++i)
            out[i] = offset + i < bytes_.size() ? bytes_[static_cast<std::size_t>(offset + i)] : 0;
        return count;
    }

    int reads = 0;
    std::uint64_t bytesRead = 0;
    bool readPastEnd = false;
    // Reads at or after this offset fail, as a disk error would.
    std::uint64_t failFrom = UINT64_MAX;

private:
    Bytes bytes_;
    std::uint64_t size_;
};

inline void Put(Bytes& b, std::string_view text) { b.insert(b.end(), text.begin(), text.end()); }
inline void PutLe16(Bytes& b, std::uint32_t v) {
    b.push_back(static_cast<std::uint8_t>(v));
    b.push_back(static_cast<std::uint8_t>(v >> 8));
}
inline void PutLe32(Bytes& b, std::uint32_t v) {
    PutLe16(b, v & 0xFFFF);
    PutLe16(b, v >> 16);
}
inline void PutLe64(Bytes& b, std::uint64_t v) {
    PutLe32(b, static_cast<std::uint32_t>(v));
    PutLe32(b, static_cast<std::uint32_t>(v >> 32));
}
inline void PutBe32(Bytes& b, std::uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8)
        b.push_back(static_cast<std::uint8_t>(v >> shift));
}
inline void PutZeros(Bytes& b, std::size_t n) { b.insert(b.end(), n, 0); }

} // namespace tollex::media::testing
