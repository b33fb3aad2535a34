// Checked reads from a byte source for the length readers: ranges tested against Size() before
// any read, a cap on the number of reads, and little/big-endian field decoding.
#pragma once

#include "medialength/recording_length.h"

#include <cstddef>
#include <cstdint>

namespace tollex::media {

class CheckedReader {
public:
    // No reader needs more: the frame counters stop well below it, and a header walk that
    // reaches it is looping on a crafted file.
    static constexpr int kMaxReads = 1024;

    explicit CheckedReader(ByteSource& source) : source_(source), size_(source.Size()) {}

    std::uint64_t Size() const { return size_; }

    // Whether count bytes from offset lie inside the source.
    bool Holds(std::uint64_t offset, std::uint64_t count) const {
        return offset <= size_ && count <= size_ - offset;
    }

    // Reads exactly count bytes at offset. False when the range is not inside the source, the
    // read cap is reached, or the source gave fewer bytes than it holds (Failed() then says so).
    bool ReadAt(std::uint64_t offset, void* buffer, std::size_t count);

    // The source returned a short read inside its own size.
    bool Failed() const { return failed_; }
    bool OutOfReads() const { return reads_ >= kMaxReads; }
    int Reads() const { return reads_; }

private:
    ByteSource& source_;
    std::uint64_t size_;
    int reads_ = 0;
    bool failed_ = false;
};

inline std::uint16_t Le16(const std::uint8_t* p) {
    return static_cast<std::uint16_t>(p[0] | p[1] << 8);
}
inline std::uint32_t Le32(const std::uint8_t* p) {
    return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
           static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}
inline std::uint64_t Le64(const std::uint8_t* p) {
    return Le32(p) | static_cast<std::uint64_t>(Le32(p + 4)) << 32;
}
inline std::uint32_t Be32(const std::uint8_t* p) {
    return static_cast<std::uint32_t>(p[0]) << 24 | static_cast<std::uint32_t>(p[1]) << 16 |
           static_cast<std::uint32_t>(p[2]) << 8 | static_cast<std::uint32_t>(p[3]);
}

// units / perSecond seconds as 100-ns ticks, rounded down. False when perSecond is 0 or wider
// than 32 bits, or the result does not fit.
bool TicksFor(std::uint64_t units, std::uint64_t perSecond, std::int64_t& ticks);

// Results of a reader that recognised its format.
RecordingLength LengthOk(const char* format, std::int64_t ticks);
RecordingLength LengthDamaged(const char* format, LengthDetail detail);
// Damaged, or unreadable when the reader's source failed, or damaged for a walk out of reads.
RecordingLength LengthFailed(const CheckedReader& reader, const char* format, LengthDetail detail);
// What was wrong, by its code and its English phrase.
void SetDetail(RecordingLength& length, LengthDetail detail);

} // namespace tollex::media
