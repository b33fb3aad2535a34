// Crafted and cut headers of every format: the readers stay inside the file, do a bounded
// number of reads, and say damaged rather than guessing.
#include "medialength/byte_reading.h"
#include "medialength/tests/memory_source.h"
#include "medialength/recording_length.h"

#include <gtest/gtest.h>

#include <string>

namespace tollex::media::testing {
namespace {

void ExpectBounded(const MemorySource& source, const std::string& name) {
    EXPECT_FALSE(source.readPastEnd) << name;
    EXPECT_LE(source.reads, CheckedReader::kMaxReads) << name;
    EXPECT_LE(source.bytesRead, 17u << 20) << name;
}

void PutChunk(Bytes& b, std::string_view id, std::uint32_t size) {
    Put(b, id);
    PutLe32(b, size);
}

Bytes WaveHead(std::string_view riff = "RIFF") {
    Bytes b;
    Put(b, riff);
    PutLe32(b, 0xFFFFFFFF);
    Put(b, "WAVE");
    return b;
}

Bytes PcmFmt() {
    Bytes b;
    PutChunk(b, "fmt ", 16);
    PutLe16(b, 1);
    PutLe16(b, 1);
    PutLe32(b, 8000);
    PutLe32(b, 16000);
    PutLe16(b, 2);
    PutLe16(b, 16);
    return b;
}

Bytes Append(Bytes a, const Bytes& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

const std::uint8_t kAsfHeader[16] = {0x30, 0x26, 0xB2, 0x75, 0x8E, 0x66, 0xCF, 0x11,
                                     0xA6, 0xD9, 0x00, 0xAA, 0x00, 0x62, 0xCE, 0x6C};

Bytes AsfHead(std::uint64_t headerSize, std::uint32_t objects) {
    Bytes b(kAsfHeader, kAsfHeader + 16);
    PutLe64(b, headerSize);
    PutLe32(b, objects);
    PutZeros(b, 2);
    return b;
}

TEST(CraftedHeaders, AreRefusedWithinBounds) {
    struct Case {
        std::string name;
        Bytes file;
        std::uint64_t claimedSize; // 0: the bytes' own size
        LengthStatus status;
    };
    std::vector<Case> cases;
    cases.push_back({"empty file", {}, 0, LengthStatus::kUnknownFormat});
    {
        Bytes b = WaveHead();
        PutChunk(b, "LIST", 0xFFFFFFF0); // past the end: nothing after it can be reached
        b = Append(b, PcmFmt());
        cases.push_back({"chunk larger than the file", b, 0, LengthStatus::kDamaged});
    }
    {
        // A 64-bit data size that would wrap the offset round to the start.
        Bytes b = WaveHead("RF64");
        PutChunk(b, "ds64", 28);
        PutLe64(b, 0);
        PutLe64(b, ~0ull - 20);
        PutLe64(b, 0);
        PutLe32(b, 0);
        PutChunk(b, "data", 0xFFFFFFFF);
        PutZeros(b, 100);
        b = Append(b, PcmFmt());
        cases.push_back({"RF64 data size that wraps", b, 0, LengthStatus::kDamaged});
    }
    {
        Bytes b = WaveHead("RF64");
        PutChunk(b, "ds64", 8); // too small to hold the sizes
        PutZeros(b, 8);
        cases.push_back({"ds64 cut short", b, 0, LengthStatus::kDamaged});
    }
    {
        Bytes b = WaveHead();
        b = Append(b, PcmFmt());
        PutChunk(b, "data", 0x7FFFFFFF);
        // Claimed 1 TiB: only headers are read, and the data is what the size says.
        cases.push_back({"huge declared data", b, 1ull << 40, LengthStatus::kOk});
    }
    {
        Bytes b = AsfHead(~0ull, 0xFFFFFFFF);
        for (int i = 0; i < 10000; ++i) { // objects of the smallest size, none the one we want
            PutZeros(b, 16);
            PutLe64(b, 24);
        }
        cases.push_back({"ASF endless small objects", b, 0, LengthStatus::kDamaged});
    }
    {
        Bytes b = AsfHead(20, 1); // smaller than the header object itself
        cases.push_back({"ASF header size too small", b, 0, LengthStatus::kDamaged});
    }
    {
        Bytes b = AsfHead(1000, 1);
        PutZeros(b, 16);
        PutLe64(b, 0); // an object of size 0 would stand still
        cases.push_back({"ASF object of size 0", b, 0, LengthStatus::kDamaged});
    }
    {
        Bytes b;
        for (int i = 0; i < 20; ++i) { // ID3 tags stacked without end, each of 0 bytes
            Put(b, "ID3\x03");
            PutZeros(b, 6);
        }
        PutZeros(b, 1000);
        cases.push_back({"endless empty ID3 tags", b, 0, LengthStatus::kUnknownFormat});
    }
    {
        Bytes b(200 * 1024, 0xFF); // sync bits everywhere, no valid frame
        cases.push_back({"sync bytes only", b, 0, LengthStatus::kUnknownFormat});
    }
    {
        Bytes b;
        Put(b, "#!AMR\n");
        // Years of frames: longer than any recording can be.
        cases.push_back({"AMR of 1 TiB", b, 1ull << 40, LengthStatus::kDamaged});
    }
    for (const auto& c : cases) {
        MemorySource source =
            c.claimedSize ? MemorySource(c.file, c.claimedSize) : MemorySource(c.file);
        const RecordingLength length = ReadRecordingLength(source);
        EXPECT_EQ(length.status, c.status) << c.name << ": " << length.reason;
        if (c.status != LengthStatus::kOk) {
            EXPECT_NE(std::string(length.reason), "") << c.name;
        }
        ExpectBounded(source, c.name);
    }
}

TEST(CraftedHeaders, AWalkOfEndlessEmptyChunksGivesUp) {
    // Ten thousand empty chunks before the format: the walk stops at its cap instead of
    // reading them all.
    Bytes b = WaveHead();
    for (int i = 0; i < 10000; ++i)
        PutChunk(b, "junk", 0);
    b = Append(b, PcmFmt());
    PutChunk(b, "data", 16);
    PutZeros(b, 16);
    MemorySource source(b);
    const RecordingLength length = ReadRecordingLength(source);
    EXPECT_EQ(length.status, LengthStatus::kDamaged);
    EXPECT_STREQ(length.reason, "too many chunks before the audio");
    EXPECT_LE(source.reads, 130);
}

// Every cut of a small valid file of each format, and a read error at every offset.
TEST(CraftedHeaders, EveryCutAndEveryReadErrorStaysInBounds) {
    Bytes wav = Append(WaveHead(), PcmFmt());
    PutChunk(wav, "fact", 4);
    PutLe32(wav, 8);
    PutChunk(wav, "data", 16);
    PutZeros(wav, 16);
    Bytes asf = AsfHead(30 + 104, 1);
    {
        const std::uint8_t props[16] = {0xA1, 0xDC, 0xAB, 0x8C, 0x47, 0xA9, 0xCF, 0x11,
                                        0x8E, 0xE4, 0x00, 0xC0, 0x0C, 0x20, 0x53, 0x65};
        asf.insert(asf.end(), props, props + 16);
        PutLe64(asf, 104);
        PutZeros(asf, 80);
    }
    Bytes mp3;
    Put(mp3, "ID3\x04");
    mp3.push_back(0);
    mp3.push_back(0x10); // with a footer
    PutBe32(mp3, 4);
    PutZeros(mp3, 14);
    for (int i = 0; i < 3; ++i) {
        const std::uint8_t frame[4] = {0xFF, 0xE3, 0x18, 0xC0};
        mp3.insert(mp3.end(), frame, frame + 4);
        PutZeros(mp3, 68);
    }
    Put(mp3, "TAG");
    PutZeros(mp3, 125);
    Bytes amr;
    Put(amr, "#!AMR\n");
    for (int i = 0; i < 5; ++i) {
        amr.push_back(0x3C);
        PutZeros(amr, 31);
    }

    for (const auto& [name, file] :
         {std::pair{"WAV", wav}, {"WMA", asf}, {"MP3", mp3}, {"AMR", amr}}) {
        MemorySource whole(file);
        ASSERT_EQ(ReadRecordingLength(whole).status, LengthStatus::kOk) << name;
        for (std::size_t cut = 0; cut < file.size(); ++cut) {
            MemorySource source(
                Bytes(file.begin(), file.begin() + static_cast<std::ptrdiff_t>(cut)));
            ReadRecordingLength(source);
            ExpectBounded(source, std::string(name) + " cut at " + std::to_string(cut));
        }
        for (std::size_t at = 0; at < file.size(); ++at) {
            MemorySource source(file);
            source.failFrom = at;
            const RecordingLength length = ReadRecordingLength(source);
            ExpectBounded(source, std::string(name) + " failing at " + std::to_string(at));
            // A failed read is never taken for the end of the file.
            if (source.failedReads > 0) {
                EXPECT_EQ(length.status, LengthStatus::kUnreadable) << name << " failing at " << at;
            }
        }
    }
}

} // namespace
} // namespace tollex::media::testing
