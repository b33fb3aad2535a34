// The length of an MPEG 1/2/2.5 layer III file: the Xing/Info or VBRI frame count of its first
// frame, else its audio bytes over the first frame's bit rate. ID3v2 tags before the audio and
// ID3v1 and APE tags after it are not audio.
#include "medialength/format_readers.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace tollex::media {
namespace {

constexpr const char* kMp3 = "MP3";
// Where the first frame is looked for after the leading tags: encoders put it right there,
// some after a few KiB of padding or junk.
constexpr std::size_t kFirstScanBytes = 4 * 1024;
constexpr std::size_t kScanBytes = 64 * 1024;
constexpr std::size_t kMaxFrameBytes = 1441; // 320 kbit/s at 32 kHz, 160 kbit/s at 8 kHz, padded
constexpr int kMaxLeadingTags = 8;           // some taggers stack a new tag before the old one

struct Frame {
    int version = 0; // 1, 2, or 25 for MPEG 2.5
    std::uint32_t sampleRate = 0;
    std::uint32_t bitRate = 0; // bits per second
    std::uint32_t samples = 0; // per frame
    std::uint32_t bytes = 0;
    bool mono = false;
};

bool ParseFrame(const std::uint8_t* h, Frame& frame) {
    if (h[0] != 0xFF || (h[1] & 0xE0) != 0xE0)
        return false;
    const int versionBits = h[1] >> 3 & 3, layerBits = h[1] >> 1 & 3;
    const int bitRateIndex = h[2] >> 4, rateIndex = h[2] >> 2 & 3;
    // Reserved values, free-format bit rate, and layers other than III.
    if (versionBits == 1 || layerBits != 1 || bitRateIndex == 0 || bitRateIndex == 15 ||
        rateIndex == 3 || (h[3] & 3) == 2)
        return false;
    static constexpr std::uint16_t kMpeg1Rates[14] = {32,  40,  48,  56,  64,  80,  96,
                                                      112, 128, 160, 192, 224, 256, 320};
    static constexpr std::uint16_t kMpeg2Rates[14] = {8,  16, 24, 32,  40,  48,  56,
                                                      64, 80, 96, 112, 128, 144, 160};
    static constexpr std::uint32_t kSampleRates[3] = {44100, 48000, 32000};
    frame.version = versionBits == 3 ? 1 : versionBits == 2 ? 2 : 25;
    const bool mpeg1 = frame.version == 1;
    frame.bitRate = 1000u * (mpeg1 ? kMpeg1Rates : kMpeg2Rates)[bitRateIndex - 1];
    frame.sampleRate = kSampleRates[rateIndex] / (mpeg1 ? 1 : frame.version == 2 ? 2 : 4);
    frame.samples = mpeg1 ? 1152 : 576;
    frame.bytes = frame.samples / 8 * frame.bitRate / frame.sampleRate + (h[2] >> 1 & 1);
    frame.mono = (h[3] >> 6) == 3;
    return true;
}

bool SameStream(const Frame& a, const Frame& b) {
    return a.version == b.version && a.sampleRate == b.sampleRate;
}

// The frame count of a Xing/Info or VBRI header in the frame at p (frame.bytes long), if any.
bool VbrFrameCount(const std::uint8_t* p, const Frame& frame, std::uint64_t& frames) {
    const std::size_t sideInfo =
        frame.version == 1 ? (frame.mono ? 17 : 32) : (frame.mono ? 9 : 17);
    // Xing/Info follows the side information. With the protection bit clear a CRC precedes
    // that, but LAME writes its header as if there were none: look in both places.
    const bool crc = !(p[1] & 1);
    for (const std::size_t xing : {4 + sideInfo, 4 + sideInfo + 2}) {
        if (xing == 4 + sideInfo + 2 && !crc)
            break;
        if (xing + 12 <= frame.bytes &&
            (std::memcmp(p + xing, "Xing", 4) == 0 || std::memcmp(p + xing, "Info", 4) == 0)) {
            if (!(Be32(p + xing + 4) & 1))
                return false; // no frame count: fall back to the bit rate
            frames = Be32(p + xing + 8);
            return true;
        }
    }
    constexpr std::size_t vbri = 4 + 32;
    if (vbri + 18 <= frame.bytes && std::memcmp(p + vbri, "VBRI", 4) == 0) {
        frames = Be32(p + vbri + 14);
        return true;
    }
    return false;
}

// Where the audio ends: before an ID3v1 tag, an appended ID3v2 tag (found by its footer) and
// an APE tag at the end of the file.
std::uint64_t AudioEnd(CheckedReader& reader, std::uint64_t audioStart) {
    std::uint64_t end = reader.Size();
    std::uint8_t tag[3];
    if (end - audioStart >= 128 && reader.ReadAt(end - 128, tag, 3) &&
        std::memcmp(tag, "TAG", 3) == 0)
        end -= 128;
    std::uint8_t footer[10];
    if (end - audioStart >= 10 && reader.ReadAt(end - 10, footer, 10) &&
        std::memcmp(footer, "3DI", 3) == 0 &&
        !((footer[6] | footer[7] | footer[8] | footer[9]) & 0x80)) {
        const std::uint64_t size = 20 + (static_cast<std::uint64_t>(footer[6]) << 21 |
                                         footer[7] << 14 | footer[8] << 7 | footer[9]);
        if (size <= end - audioStart)
            end -= size;
    }
    std::uint8_t ape[32];
    if (end - audioStart >= 32 && reader.ReadAt(end - 32, ape, 32) &&
        std::memcmp(ape, "APETAGEX", 8) == 0) {
        // The size counts the items and this footer; a header of 32 bytes may come before them.
        const std::uint64_t size = Le32(ape + 12) + ((Le32(ape + 20) & 0x80000000u) ? 32u : 0u);
        if (size <= end - audioStart)
            end -= size;
    }
    return end;
}

// Looks for the first frame in the first scan bytes of block, which starts at pos of the file;
// true with the length once found.
bool LengthFromFirstFrame(const std::vector<std::uint8_t>& block, std::size_t scan,
                          std::uint64_t pos, std::uint64_t audioEnd, RecordingLength& length) {
    for (std::size_t i = 0; i + 4 <= scan; ++i) {
        Frame frame;
        if (!ParseFrame(&block[i], frame) || i + frame.bytes > block.size())
            continue;
        const std::uint64_t frameStart = pos + i;
        std::uint64_t frames = 0;
        const bool vbr = VbrFrameCount(&block[i], frame, frames);
        // A lone sync pattern is no frame: the next frame must follow it, or the audio end,
        // or it must carry a frame count.
        Frame next;
        const std::size_t after = i + frame.bytes;
        const bool followed =
            after + 4 <= block.size() && ParseFrame(&block[after], next) && SameStream(frame, next);
        if (!(followed || vbr || frameStart + frame.bytes == audioEnd))
            continue;

        std::int64_t ticks = 0;
        bool fits;
        if (vbr && frames == 0 && followed) {
            // The count is filled in when the encoder finishes; one that was stopped (the
            // recorder's power failed) leaves 0 before its audio. Estimate what follows.
            fits = TicksFor(audioEnd - frameStart - frame.bytes, next.bitRate / 8, ticks);
        } else if (vbr) {
            fits = TicksFor(frames * frame.samples, frame.sampleRate, ticks);
        } else {
            fits = TicksFor(audioEnd - frameStart, frame.bitRate / 8, ticks);
        }
        length =
            fits ? LengthOk(kMp3, ticks) : LengthDamaged(kMp3, LengthDetail::kMp3LengthImpossible);
        return true;
    }
    return false;
}

} // namespace

RecordingLength ReadMp3Length(CheckedReader& reader) {
    // Leading ID3v2 tags.
    std::uint64_t pos = 0;
    bool tagged = false;
    for (int tags = 0; tags < kMaxLeadingTags && reader.Holds(pos, 10); ++tags) {
        std::uint8_t id3[10];
        if (!reader.ReadAt(pos, id3, sizeof id3))
            break;
        if (std::memcmp(id3, "ID3", 3) != 0 || id3[3] == 0xFF || id3[4] == 0xFF ||
            ((id3[6] | id3[7] | id3[8] | id3[9]) & 0x80))
            break;
        // The size is synchsafe and already counts unsynchronised bytes; version 4 may add a
        // footer of 10 bytes.
        const std::uint64_t size =
            static_cast<std::uint64_t>(id3[6]) << 21 | id3[7] << 14 | id3[8] << 7 | id3[9];
        pos += 10 + size + (id3[3] >= 4 && (id3[5] & 0x10) ? 10 : 0);
        tagged = true;
    }
    if (reader.Failed())
        return LengthFailed(reader, kMp3, LengthDetail::kNone);
    if (pos >= reader.Size()) {
        if (tagged)
            return LengthDamaged(kMp3, LengthDetail::kMp3Id3NoAudio);
        return {};
    }

    const std::uint64_t audioEnd = AudioEnd(reader, pos);
    if (reader.Failed())
        return LengthFailed(reader, kMp3, LengthDetail::kNone);
    if (pos >= audioEnd)
        return LengthDamaged(kMp3, LengthDetail::kMp3TagsNoAudio);

    // Most files have their first frame right after the tags: look in a small window first.
    std::vector<std::uint8_t> block;
    for (const std::size_t window : {kFirstScanBytes, kScanBytes}) {
        const std::uint64_t want =
            std::min<std::uint64_t>(audioEnd - pos, window + kMaxFrameBytes + 4);
        block.resize(static_cast<std::size_t>(want));
        if (!reader.ReadAt(pos, block.data(), block.size()))
            return LengthFailed(reader, kMp3, LengthDetail::kMp3AudioUnread);
        RecordingLength length;
        if (LengthFromFirstFrame(block, std::min(block.size(), window), pos, audioEnd, length))
            return length;
        if (want == audioEnd - pos)
            break; // that was all the audio
    }
    // Perhaps an ID3 tag before other audio (AAC, FLAC): not ours.
    return {};
}

} // namespace tollex::media
