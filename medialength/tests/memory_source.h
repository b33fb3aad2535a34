// A byte source over bytes in memory that counts its reads and notes any read past its end,
// and byte-building helpers for crafted headers.
#pragma once

#include "medialength/recording_length.h"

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
    // Claims a size beyond the bytes held: the rest reads as zeros, as a sparse file would, or
    // as the tail repeated.
    MemorySource(Bytes bytes, std::uint64_t claimedSize, Bytes tail = {0})
        : bytes_(std::move(bytes)), size_(claimedSize), tail_(std::move(tail)) {}

    std::uint64_t Size() const override { return size_; }

    std::size_t Read(std::uint64_t offset, void* buffer, std::size_t count) override {
        ++reads;
        bytesRead += count;
        if (offset > size_ || count > size_ - offset) {
            readPastEnd = true;
            count = offset > size_ ? 0 : static_cast<std::size_t>(size_ - offset);
        }
        if (count != 0 && failFrom < offset + count) {
            count = offset >= failFrom ? 0 : static_cast<std::size_t>(failFrom - offset);
            ++failedReads;
        }
        auto* out = static_cast<std::uint8_t*>(buffer);
        for (std::size_t i = 0; i < count; ++i)
            out[i] = At(offset + i);
        return count;
    }

    int reads = 0;
    std::uint64_t bytesRead = 0;
    bool readPastEnd = false;
    // Reads that reach this offset stop short before it, as at a bad sector.
    std::uint64_t failFrom = UINT64_MAX;
    int failedReads = 0;

private:
    std::uint8_t At(std::uint64_t offset) const {
        if (offset < bytes_.size())
            return bytes_[static_cast<std::size_t>(offset)];
        return tail_[static_cast<std::size_t>((offset - bytes_.size()) % tail_.size())];
    }

    Bytes bytes_;
    std::uint64_t size_;
    Bytes tail_{0};
};

inline void Put(Bytes& b, std::string_view text) {
    b.insert(b.end(), text.begin(), text.end());
}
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
inline void PutZeros(Bytes& b, std::size_t n) {
    b.insert(b.end(), n, 0);
}

} // namespace tollex::media::testing
