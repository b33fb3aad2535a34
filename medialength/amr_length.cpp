// The length of an AMR-NB file ("#!AMR\n" storage format): its frames, 20 ms each, counted
// in large blocks; past a cap the rest of the file is taken at the mean frame size so far.
#include "medialength/format_readers.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace tollex::media {
namespace {

constexpr const char* kAmr = "AMR";
constexpr char kMagic[] = "#!AMR\n";
constexpr std::size_t kMagicSize = sizeof kMagic - 1;
constexpr std::int64_t kTicksPerFrame = 200'000; // 20 ms

// Bytes of a frame with its one-byte header, by frame type: the eight speech modes (4.75 to
// 12.2 kbit/s), the comfort-noise frame, and types without speech data (15: no data).
constexpr std::uint8_t kFrameBytes[16] = {13, 14, 16, 18, 20, 21, 27, 32, 6, 1, 1, 1, 1, 1, 1, 1};

} // namespace

bool LooksLikeAmr(const std::uint8_t* head, std::size_t count) {
    return count >= kMagicSize && std::memcmp(head, kMagic, kMagicSize) == 0;
}

RecordingLength ReadAmrLength(CheckedReader& reader) {
    std::vector<std::uint8_t> block(kAmrBlockBytes);
    const std::uint64_t size = reader.Size();
    std::uint64_t pos = kMagicSize, frames = 0;
    int blocks = 0;
    while (pos < size && blocks < kAmrMaxBlocks) {
        const auto count =
            static_cast<std::size_t>(std::min<std::uint64_t>(size - pos, block.size()));
        if (!reader.ReadAt(pos, block.data(), count))
            return LengthFailed(reader, kAmr, LengthDetail::kAmrFramesUnread);
        ++blocks;
        std::size_t i = 0;
        while (i < count && i + kFrameBytes[block[i] >> 3 & 0x0F] <= count) {
            i += kFrameBytes[block[i] >> 3 & 0x0F];
            ++frames;
        }
        // A frame cut by the end of the file still started; one cut by the block is read again
        // at the start of the next.
        if (i < count && pos + count == size) {
            ++frames;
            pos = size;
            break;
        }
        pos += i;
    }
    if (pos < size && pos > kMagicSize) {
        // Out of blocks: a recording this long keeps one mode, so the mean frame size of what
        // was counted stands for the rest.
        const long double rest = static_cast<long double>(size - pos) *
                                 static_cast<long double>(frames) /
                                 static_cast<long double>(pos - kMagicSize);
        if (rest > 1e15L)
            return LengthDamaged(kAmr, LengthDetail::kAmrFrameCount);
        frames += static_cast<std::uint64_t>(rest);
    }
    const auto ticks = static_cast<std::int64_t>(frames) * kTicksPerFrame;
    return LengthOk(kAmr, ticks);
}

} // namespace tollex::media
