// Any bytes as a recording: the length readers stay inside the file, do a bounded number of
// reads and bytes, never take a failed read for the end of the file, and give a length only
// with a status that says so.
#include "medialength/byte_reading.h"
#include "medialength/recording_length.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace {

// The first input byte chooses: bit 0, the next 8 bytes claim a larger size (the bytes beyond
// the input read as the input repeated, so that headers can declare and reach huge files), up
// to 64 KiB more or, with bit 2, up to 1 TiB; bit 1, reads that reach the middle of the file
// stop short there, as at a bad sector.
class FuzzSource : public tollex::media::ByteSource {
public:
    FuzzSource(const std::uint8_t* data, std::size_t size) : data_(data), held_(size) {
        if (size > 9) {
            const std::uint8_t mode = data[0];
            data_ += 1;
            held_ -= 1;
            if (mode & 1) {
                std::uint64_t claimed = 0;
                std::memcpy(&claimed, data_, 8);
                data_ += 8;
                held_ -= 8;
                // Most claims stay small, so that most runs are quick; some reach 1 TiB.
                extra_ = claimed % (std::uint64_t{1} << (mode & 4 ? 40 : 16));
            }
            if (mode & 2)
                failFrom_ = (held_ + extra_) / 2;
        }
        size_ = held_ + extra_;
    }
    std::uint64_t Size() const override { return size_; }
    std::size_t Read(std::uint64_t offset, void* buffer, std::size_t count) override {
        if (offset > size_ || count > size_ - offset)
            std::abort(); // read past the end
        ++reads;
        bytes += count;
        if (count != 0 && failFrom_ < offset + count) {
            failed = true;
            count = offset >= failFrom_ ? 0 : static_cast<std::size_t>(failFrom_ - offset);
        }
        auto* out = static_cast<std::uint8_t*>(buffer);
        for (std::size_t done = 0; done < count;) {
            if (held_ == 0) {
                std::memset(out, 0, count);
                break;
            }
            const auto at = static_cast<std::size_t>((offset + done) % held_);
            const std::size_t piece = std::min(count - done, held_ - at);
            std::memcpy(out + done, data_ + at, piece);
            done += piece;
        }
        return count;
    }
    int reads = 0;
    std::uint64_t bytes = 0;
    bool failed = false;

private:
    const std::uint8_t* data_;
    std::size_t held_;
    std::uint64_t extra_ = 0;
    std::uint64_t size_ = 0;
    std::uint64_t failFrom_ = UINT64_MAX;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace tollex::media;
    FuzzSource source(data, size);
    const RecordingLength length = ReadRecordingLength(source);
    if (source.reads > CheckedReader::kMaxReads || source.bytes > (17u << 20))
        std::abort();
    if (source.failed && length.status != LengthStatus::kUnreadable)
        std::abort();
    if (length.status == LengthStatus::kOk ? length.ticks < 0 : length.ticks != 0)
        std::abort();
    if (length.reason == nullptr || length.format == nullptr ||
        (length.status != LengthStatus::kOk && *length.reason == '\0'))
        std::abort();
    return 0;
}
