// The length of a RIFF WAVE (and RF64/BW64) file: the fact chunk's sample count for compressed
// formats, else the data chunk's size over the format's block or byte rate.
#include "medialength/format_readers.h"

#include <algorithm>
#include <cstring>

namespace tollex::media {
namespace {

constexpr const char* kWav = "WAV";
// Real files have a handful of chunks; a walk this long is a crafted or broken file.
constexpr int kMaxChunks = 128;
constexpr std::uint32_t kRf64Placeholder = 0xFFFFFFFF;

struct WaveFormat {
    std::uint16_t tag = 0;
    std::uint32_t sampleRate = 0;
    std::uint32_t byteRate = 0;
    std::uint16_t blockAlign = 0;
};

bool IsId(const std::uint8_t* p, const char* id) {
    return std::memcmp(p, id, 4) == 0;
}

bool IsPrintableId(const std::uint8_t* p) {
    return std::all_of(p, p + 4, [](std::uint8_t b) { return b >= 0x20 && b < 0x7F; });
}

// Formats whose every sample takes the same bytes: their length is the data's, exactly.
bool HasFixedSampleSize(std::uint16_t tag) {
    switch (tag) {
    case 0x0001: // PCM
    case 0x0003: // IEEE float
    case 0x0006: // A-law
    case 0x0007: // µ-law
        return true;
    default:
        return false;
    }
}

// Whether a chunk header that fits in the file starts at pos.
bool ChunkFollows(CheckedReader& reader, std::uint64_t pos) {
    std::uint8_t header[8];
    return reader.Holds(pos, 8) && reader.ReadAt(pos, header, sizeof header) &&
           IsPrintableId(header) && Le32(header + 4) <= reader.Size() - pos - 8;
}

bool ParseFormat(const std::uint8_t* body, std::size_t size, WaveFormat& format) {
    if (size < 16)
        return false;
    format.tag = Le16(body);
    format.sampleRate = Le32(body + 4);
    format.byteRate = Le32(body + 8);
    format.blockAlign = Le16(body + 12);
    // WAVE_FORMAT_EXTENSIBLE names the real format in the first two bytes of its sub-format.
    if (format.tag == 0xFFFE && size >= 26)
        format.tag = Le16(body + 24);
    return true;
}

} // namespace

bool LooksLikeWav(const std::uint8_t* head, std::size_t count) {
    return count >= 12 && (IsId(head, "RIFF") || IsId(head, "RF64") || IsId(head, "BW64")) &&
           IsId(head + 8, "WAVE");
}

RecordingLength ReadWavLength(CheckedReader& reader) {
    std::uint8_t head[4];
    if (!reader.ReadAt(0, head, sizeof head))
        return LengthFailed(reader, kWav, LengthDetail::kWavRiffShort);
    const bool rf64 = !IsId(head, "RIFF");

    WaveFormat format;
    bool haveFormat = false, haveData = false, haveFact = false, haveDs64 = false;
    bool dataCut = false;
    std::uint64_t dataSize = 0, factSamples = 0, ds64Data = 0, ds64Samples = 0;

    std::uint64_t pos = 12;
    int chunk = 0;
    for (; chunk < kMaxChunks && reader.Holds(pos, 8); ++chunk) {
        std::uint8_t header[8];
        if (!reader.ReadAt(pos, header, sizeof header))
            break;
        const std::uint32_t size32 = Le32(header + 4);
        std::uint64_t size = size32;
        const std::uint64_t body = pos + 8;
        const std::uint64_t inFile = reader.Size() - body;

        if (IsId(header, "ds64") && rf64 && chunk == 0) {
            std::uint8_t ds64[24];
            if (size < sizeof ds64 || !reader.ReadAt(body, ds64, sizeof ds64))
                return LengthFailed(reader, kWav, LengthDetail::kWavDs64Short);
            ds64Data = Le64(ds64 + 8);
            ds64Samples = Le64(ds64 + 16);
            haveDs64 = true;
        } else if (IsId(header, "fmt ") && !haveFormat) {
            std::uint8_t fmt[26] = {};
            const auto want = static_cast<std::size_t>(std::min<std::uint64_t>(size, sizeof fmt));
            if (!reader.ReadAt(body, fmt, want) || !ParseFormat(fmt, want, format))
                return LengthFailed(reader, kWav, LengthDetail::kWavFmtShort);
            haveFormat = true;
        } else if (IsId(header, "fact") && !haveFact && size >= 4) {
            std::uint8_t fact[4];
            if (!reader.ReadAt(body, fact, sizeof fact))
                return LengthFailed(reader, kWav, LengthDetail::kWavFactShort);
            factSamples = Le32(fact);
            if (haveDs64 && factSamples == kRf64Placeholder)
                factSamples = ds64Samples;
            haveFact = true;
        } else if (IsId(header, "data") && !haveData) {
            if (haveDs64 && size32 == kRf64Placeholder)
                size = ds64Data;
            // A recording cut off (the recorder's power failed, the copy stopped) plays what
            // it holds; so does one whose writer never came back to fill in the size, which
            // leaves it 0 or all ones. An empty data chunk before another chunk stays empty.
            if (size > inFile || (size == 0 && inFile != 0 && !ChunkFollows(reader, body))) {
                size = inFile;
                dataCut = true;
            }
            if (reader.Failed())
                break;
            dataSize = size;
            haveData = true;
            if (haveFormat)
                break;
        }

        if (size > inFile)
            break; // the file ends inside this chunk
        std::uint64_t next = body + size;
        // Chunks are padded to an even size, but some writers leave the pad byte out: take
        // whichever of the two places holds something that looks like a chunk.
        if (size % 2 == 1) {
            if (ChunkFollows(reader, next + 1) || !ChunkFollows(reader, next))
                ++next;
            if (reader.Failed())
                break;
        }
        pos = next;
    }
    if (reader.Failed())
        return LengthFailed(reader, kWav, LengthDetail::kNone);
    if ((!haveFormat || !haveData) && chunk == kMaxChunks)
        return LengthDamaged(kWav, LengthDetail::kWavTooManyChunks);
    if (!haveFormat)
        return LengthDamaged(kWav, LengthDetail::kWavNoFmt);
    if (!haveData)
        return LengthDamaged(kWav, LengthDetail::kWavNoData);

    std::int64_t ticks = 0;
    if (HasFixedSampleSize(format.tag) && format.blockAlign != 0 && format.sampleRate != 0) {
        if (TicksFor(dataSize / format.blockAlign, format.sampleRate, ticks))
            return LengthOk(kWav, ticks);
    } else if (haveFact && factSamples != 0 && !dataCut && format.sampleRate != 0) {
        if (TicksFor(factSamples, format.sampleRate, ticks))
            return LengthOk(kWav, ticks);
    } else if (format.byteRate != 0) {
        if (TicksFor(dataSize, format.byteRate, ticks))
            return LengthOk(kWav, ticks);
    }
    return LengthDamaged(kWav, LengthDetail::kWavNoRate);
}

} // namespace tollex::media
