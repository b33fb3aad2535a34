// The length of a WMA/ASF file: the file properties object's play duration less its preroll.
#include "medialength/format_readers.h"

#include <cstring>

namespace tollex::media {
namespace {

constexpr const char* kWma = "WMA";
// GUIDs as they lie in the file (the first three fields little-endian).
constexpr std::uint8_t kHeaderObject[16] = {0x30, 0x26, 0xB2, 0x75, 0x8E, 0x66, 0xCF, 0x11,
                                            0xA6, 0xD9, 0x00, 0xAA, 0x00, 0x62, 0xCE, 0x6C};
constexpr std::uint8_t kFilePropertiesObject[16] = {0xA1, 0xDC, 0xAB, 0x8C, 0x47, 0xA9, 0xCF, 0x11,
                                                    0x8E, 0xE4, 0x00, 0xC0, 0x0C, 0x20, 0x53, 0x65};
constexpr std::uint64_t kHeaderObjectSize = 30; // GUID, size, object count, two reserved
constexpr std::uint64_t kObjectHeaderSize = 24; // GUID, size
constexpr std::size_t kFilePropertiesSize = 104;
constexpr int kMaxObjects = 256;
constexpr std::uint32_t kBroadcastFlag = 0x1;

} // namespace

bool LooksLikeAsf(const std::uint8_t* head, std::size_t count) {
    return count >= sizeof kHeaderObject &&
           std::memcmp(head, kHeaderObject, sizeof kHeaderObject) == 0;
}

RecordingLength ReadAsfLength(CheckedReader& reader) {
    std::uint8_t header[kHeaderObjectSize];
    if (!reader.ReadAt(0, header, sizeof header))
        return LengthFailed(reader, kWma, LengthDetail::kAsfHeaderShort);
    // The header object holds the others; a file cut inside it still has what precedes the cut.
    const std::uint64_t headerSize = Le64(header + 16);
    if (headerSize < kHeaderObjectSize)
        return LengthDamaged(kWma, LengthDetail::kAsfHeaderSize);
    const std::uint64_t headerEnd = reader.Holds(0, headerSize) ? headerSize : reader.Size();

    std::uint64_t pos = kHeaderObjectSize;
    for (int object = 0;
         object < kMaxObjects && pos <= headerEnd && headerEnd - pos >= kObjectHeaderSize;
         ++object) {
        std::uint8_t objectHeader[kObjectHeaderSize];
        if (!reader.ReadAt(pos, objectHeader, sizeof objectHeader))
            break;
        const std::uint64_t size = Le64(objectHeader + 16);
        if (size < kObjectHeaderSize || size > headerEnd - pos)
            break; // sizes that would stand still or leave the header object
        if (std::memcmp(objectHeader, kFilePropertiesObject, 16) == 0) {
            std::uint8_t props[kFilePropertiesSize];
            if (size < kFilePropertiesSize || !reader.ReadAt(pos, props, sizeof props))
                return LengthFailed(reader, kWma, LengthDetail::kAsfPropertiesShort);
            const std::uint64_t playDuration = Le64(props + 64); // 100-ns units
            const std::uint64_t prerollMs = Le64(props + 80);
            const std::uint32_t flags = Le32(props + 88);
            const std::uint64_t packets = Le64(props + 56);
            if (flags & kBroadcastFlag)
                return LengthDamaged(kWma, LengthDetail::kAsfBroadcast);
            // A writer that was stopped leaves the duration 0 before its data.
            if (playDuration == 0 && packets != 0)
                return LengthDamaged(kWma, LengthDetail::kAsfDurationUnset);
            // The play duration counts the preroll, the time the player buffers before the
            // first sample sounds.
            constexpr std::uint64_t kMaxMs = 0x7FFFFFFFFFFFFFFF / 10'000;
            const std::uint64_t preroll = prerollMs > kMaxMs ? playDuration : prerollMs * 10'000;
            if (playDuration > 0x7FFFFFFFFFFFFFFF)
                return LengthDamaged(kWma, LengthDetail::kAsfDurationImpossible);
            const std::uint64_t ticks = playDuration > preroll ? playDuration - preroll : 0;
            return LengthOk(kWma, static_cast<std::int64_t>(ticks));
        }
        pos += size;
    }
    return LengthFailed(reader, kWma, LengthDetail::kAsfPropertiesMissing);
}

} // namespace tollex::media
