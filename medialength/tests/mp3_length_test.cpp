#include "medialength/tests/memory_source.h"
#include "medialength/recording_length.h"
#include "medialength/tests/refused_files.h"

#include <gtest/gtest.h>

#include <string>

namespace tollex::media::testing {
namespace {

// MPEG 1 layer III, 128 kbit/s, 44.1 kHz, joint stereo: 417 bytes a frame, 1152 samples.
constexpr std::uint8_t kMpeg1[4] = {0xFF, 0xFB, 0x90, 0x40};
constexpr std::uint32_t kMpeg1Bytes = 417;
// MPEG 2.5 layer III, 8 kbit/s, 8 kHz, mono: 72 bytes a frame, 576 samples.
constexpr std::uint8_t kMpeg25[4] = {0xFF, 0xE3, 0x18, 0xC0};
constexpr std::uint32_t kMpeg25Bytes = 72;

void PutFrames(Bytes& b, const std::uint8_t* header, std::uint32_t bytes, int count) {
    for (int i = 0; i < count; ++i) {
        b.insert(b.end(), header, header + 4);
        PutZeros(b, bytes - 4);
    }
}

// A frame that carries a frame count under a Xing/Info or VBRI header at offset.
void PutCountFrame(Bytes& b, const std::uint8_t* header, std::uint32_t bytes, std::size_t offset,
                   std::string_view id, std::uint32_t frames) {
    const std::size_t start = b.size();
    PutFrames(b, header, bytes, 1);
    Bytes tag;
    Put(tag, id);
    if (id == "VBRI") {
        PutZeros(tag, 10); // version, delay, quality, bytes
        PutBe32(tag, frames);
    } else {
        PutBe32(tag, 0x1); // frame count present
        PutBe32(tag, frames);
    }
    std::copy(tag.begin(), tag.end(), b.begin() + static_cast<std::ptrdiff_t>(start + offset));
}

void PutId3v2(Bytes& b, std::uint8_t major, std::uint8_t flags, std::uint32_t size) {
    Put(b, "ID3");
    b.push_back(major);
    b.push_back(0);
    b.push_back(flags);
    for (int shift = 21; shift >= 0; shift -= 7)
        b.push_back(static_cast<std::uint8_t>(size >> shift & 0x7F));
    PutZeros(b, size + (flags & 0x10 ? 10 : 0));
}

void PutApeTag(Bytes& b, std::uint32_t items) {
    for (int part = 0; part < 2; ++part) { // header, then (after the items) the footer
        Put(b, "APETAGEX");
        PutLe32(b, 2000);
        PutLe32(b, items + 32);
        PutLe32(b, 1);
        PutLe32(b, 0x80000000u | (part == 0 ? 0x20000000u : 0)); // a header is present
        PutZeros(b, 8);
        if (part == 0)
            b.insert(b.end(), items, 0xFF); // sync-like bytes that must not count as audio
    }
}

void PutId3v1(Bytes& b) {
    Put(b, "TAG");
    b.insert(b.end(), 125, 0xFF);
}

struct Mp3Case {
    const char* name;
    Bytes file;
    std::int64_t ticks;
    // Bytes the file is claimed to hold after those given: the frames a count tells of, without
    // which the length could not be true.
    std::uint64_t room = 0;
};

TEST(Mp3Length, ReadsTheLengthOfEachLayout) {
    std::vector<Mp3Case> cases;
    // 100 frames of 417 bytes at 16000 bytes a second.
    constexpr std::int64_t kCbr100 = 100LL * kMpeg1Bytes * 10'000'000 / 16000;
    {
        Bytes b;
        PutFrames(b, kMpeg1, kMpeg1Bytes, 100);
        cases.push_back({"bare constant bit rate", b, kCbr100});
    }
    {
        Bytes b;
        PutId3v2(b, 3, 0, 1000);
        PutFrames(b, kMpeg1, kMpeg1Bytes, 100);
        PutApeTag(b, 300);
        PutId3v1(b);
        cases.push_back({"ID3v2, APE and ID3v1 tags", b, kCbr100});
    }
    {
        // An ID3v2.4 tag appended after the audio, found from its footer, before an ID3v1.
        Bytes b;
        PutFrames(b, kMpeg1, kMpeg1Bytes, 100);
        PutId3v2(b, 4, 0x10, 300);
        const std::size_t footer = b.size() - 10;
        std::copy(b.end() - 10 - 300 - 10, b.end() - 300 - 10,
                  b.begin() + static_cast<std::ptrdiff_t>(footer));
        std::copy_n("3DI", 3, b.begin() + static_cast<std::ptrdiff_t>(footer));
        PutId3v1(b);
        cases.push_back({"appended ID3v2 and ID3v1", b, kCbr100});
    }
    {
        Bytes b;
        PutId3v2(b, 4, 0x10 | 0x80, 50); // footer, unsynchronised
        PutId3v2(b, 3, 0, 20);           // a second tag stacked after the first
        PutFrames(b, kMpeg1, kMpeg1Bytes, 100);
        cases.push_back({"stacked ID3v2.4 with footer", b, kCbr100});
    }
    {
        Bytes b;
        PutZeros(b, 700);
        Put(b, "\xFF\xFB\x90\x40junk that is no frame");
        PutFrames(b, kMpeg1, kMpeg1Bytes, 100);
        cases.push_back({"junk and a false sync before the audio", b, kCbr100});
    }
    {
        Bytes b;
        PutCountFrame(b, kMpeg1, kMpeg1Bytes, 4 + 32, "Xing", 1000);
        PutFrames(b, kMpeg1, kMpeg1Bytes, 3);
        cases.push_back(
            {"Xing in MPEG 1 stereo", b, 1000LL * 1152 * 10'000'000 / 44100, 1000 * kMpeg1Bytes});
    }
    {
        Bytes b;
        PutId3v2(b, 3, 0, 10);
        PutCountFrame(b, kMpeg25, kMpeg25Bytes, 4 + 9, "Info", 250000);
        PutFrames(b, kMpeg25, kMpeg25Bytes, 3);
        cases.push_back({"Info in MPEG 2.5 mono, over an hour", b,
                         250000LL * 576 * 10'000'000 / 8000, 250000ull * kMpeg25Bytes});
    }
    for (const std::size_t offset : {4 + 32, 4 + 2 + 32}) {
        // The protection bit clear: LAME ignores the CRC before the side information when it
        // places its header, others may not.
        const std::uint8_t crc[4] = {0xFF, 0xFA, 0x90, 0x40};
        Bytes b;
        PutCountFrame(b, crc, kMpeg1Bytes, offset, "Xing", 1000);
        PutFrames(b, crc, kMpeg1Bytes, 3);
        cases.push_back({"Xing in a frame with a CRC", b, 1000LL * 1152 * 10'000'000 / 44100,
                         1000 * kMpeg1Bytes});
    }
    {
        Bytes b;
        PutZeros(b, 20000); // beyond the first look
        PutCountFrame(b, kMpeg1, kMpeg1Bytes, 4 + 32, "Xing", 1000);
        cases.push_back({"Xing after 20 KiB of padding", b, 1000LL * 1152 * 10'000'000 / 44100,
                         1000 * kMpeg1Bytes});
    }
    {
        Bytes b;
        PutCountFrame(b, kMpeg1, kMpeg1Bytes, 4 + 32, "VBRI", 440);
        PutFrames(b, kMpeg1, kMpeg1Bytes, 3);
        cases.push_back({"VBRI", b, 440LL * 1152 * 10'000'000 / 44100, 440 * kMpeg1Bytes});
    }
    {
        Bytes b;
        PutCountFrame(b, kMpeg1, kMpeg1Bytes, 4 + 32, "Info", 0);
        cases.push_back({"Info frame of an empty recording", b, 0});
    }
    {
        // The encoder was stopped before it wrote the count: the audio after it is estimated.
        Bytes b;
        PutCountFrame(b, kMpeg1, kMpeg1Bytes, 4 + 32, "Xing", 0);
        PutFrames(b, kMpeg1, kMpeg1Bytes, 100);
        cases.push_back({"Xing count never filled in", b, kCbr100});
    }
    {
        Bytes b;
        PutFrames(b, kMpeg25, kMpeg25Bytes, 1);
        cases.push_back({"a single frame", b, 720'000});
    }
    for (const auto& c : cases) {
        MemorySource source(c.file, c.file.size() + c.room);
        const RecordingLength length = ReadRecordingLength(source);
        EXPECT_EQ(length.status, LengthStatus::kOk) << c.name << ": " << length.reason;
        EXPECT_EQ(length.ticks, c.ticks) << c.name;
        EXPECT_STREQ(length.format, "MP3") << c.name;
        EXPECT_FALSE(source.readPastEnd) << c.name;
    }
}

TEST(Mp3Length, ReadsOnlyTheStartAndTheEndOfALongFile) {
    // 200 MiB claimed, sparse after the first frames: the zeros are read as nothing.
    Bytes b;
    PutFrames(b, kMpeg1, kMpeg1Bytes, 10);
    const std::uint64_t size = 200ull << 20;
    MemorySource source(b, size);
    const RecordingLength length = ReadRecordingLength(source);
    ASSERT_EQ(length.status, LengthStatus::kOk);
    EXPECT_EQ(length.ticks, static_cast<std::int64_t>(size * 10'000'000 / 16000));
    EXPECT_LE(source.bytesRead, 70u * 1024);
}

TEST(Mp3Length, TellsNonMpegAndBrokenTagsApart) {
    std::vector<RefusedFile> cases;
    {
        Bytes b;
        Put(b, "plain text, nothing like a recording\n");
        cases.push_back({"text", b, LengthStatus::kUnknownFormat});
    }
    {
        Bytes b;
        PutId3v2(b, 3, 0, 100);
        Put(b, "fLaC");
        PutZeros(b, 4000);
        cases.push_back({"ID3 before other audio", b, LengthStatus::kUnknownFormat});
    }
    {
        Bytes b;
        for (int i = 0; i < 50; ++i) // free-format bit rate: no frame size in the header
            Put(b, std::string("\xFF\xFB\x00\x40", 4) + std::string(400, '\0'));
        cases.push_back({"free format", b, LengthStatus::kUnknownFormat});
    }
    {
        Bytes b;
        PutFrames(b, kMpeg1, kMpeg1Bytes, 3);
        b[1] = 0xFD; // layer II
        b[kMpeg1Bytes + 1] = 0xFD;
        b[2 * kMpeg1Bytes + 1] = 0xFD;
        cases.push_back({"layer II", b, LengthStatus::kUnknownFormat});
    }
    {
        Bytes b;
        Put(b, "ID3\x03");
        b.push_back(0);
        b.push_back(0);
        b.insert(b.end(), 4, 0x7F); // 256 MiB tag in a small file
        PutFrames(b, kMpeg1, kMpeg1Bytes, 3);
        cases.push_back({"tag longer than the file", b, LengthStatus::kDamaged});
    }
    ExpectRefused(cases);
}

} // namespace
} // namespace tollex::media::testing
