// A length the headers claim but the file cannot hold: longer than its bytes play at its
// format's lowest rate, or longer than seven days, is damaged, never a length.
#include "medialength/tests/memory_source.h"
#include "medialength/recording_length.h"

#include <gtest/gtest.h>

namespace tollex::media::testing {
namespace {

constexpr std::int64_t kSecond = 10'000'000;
constexpr std::int64_t kDay = 24 * 3600 * kSecond;

// A WAV of `data` bytes at `byteRate` (8-bit mono at that many samples a second).
Bytes Wav(std::uint32_t byteRate, std::uint32_t data) {
    Bytes b;
    Put(b, "RIFF");
    PutLe32(b, 36 + data);
    Put(b, "WAVEfmt ");
    PutLe32(b, 16);
    PutLe16(b, 1);
    PutLe16(b, 1);
    PutLe32(b, byteRate);
    PutLe32(b, byteRate);
    PutLe16(b, 1);
    PutLe16(b, 8);
    Put(b, "data");
    PutLe32(b, data);
    PutZeros(b, data);
    return b;
}

// A WMA header whose file properties say it plays `play` (100 ns units; no preroll).
Bytes Wma(std::uint64_t play) {
    const std::uint8_t header[16] = {0x30, 0x26, 0xB2, 0x75, 0x8E, 0x66, 0xCF, 0x11,
                                     0xA6, 0xD9, 0x00, 0xAA, 0x00, 0x62, 0xCE, 0x6C};
    const std::uint8_t properties[16] = {0xA1, 0xDC, 0xAB, 0x8C, 0x47, 0xA9, 0xCF, 0x11,
                                         0x8E, 0xE4, 0x00, 0xC0, 0x0C, 0x20, 0x53, 0x65};
    Bytes b(header, header + 16);
    PutLe64(b, 30 + 104);
    PutLe32(b, 1);
    b.push_back(1);
    b.push_back(2);
    b.insert(b.end(), properties, properties + 16);
    PutLe64(b, 104);
    PutZeros(b, 16 + 8 + 8);
    PutLe64(b, 10); // packets
    PutLe64(b, play);
    PutLe64(b, play);
    PutLe64(b, 0); // preroll
    PutLe32(b, 2); // seekable
    PutZeros(b, 12);
    return b;
}

// AMR-NB of `frames` NO_DATA frames of one byte each: 20 ms a byte, its lowest rate.
Bytes SilentAmr(int frames) {
    Bytes b;
    Put(b, "#!AMR\n");
    for (int i = 0; i < frames; ++i)
        b.push_back(15 << 3 | 0x04);
    return b;
}

TEST(LengthBound, ALengthTheFileCannotHoldIsDamaged) {
    const struct {
        const char* name;
        Bytes file;
        std::uint64_t claimedSize; // 0: the bytes given
        LengthStatus status;
        std::int64_t ticks;
    } cases[] = {
        {"WAV at 1 byte a second: 1000 s in 1 KB", Wav(1, 1000), 0, LengthStatus::kDamaged, 0},
        {"WAV at 200 bytes a second", Wav(200, 2000), 0, LengthStatus::kDamaged, 0},
        {"WAV at 250 bytes a second, its lowest", Wav(250, 2500), 0, LengthStatus::kOk,
         10 * kSecond},
        {"WAV at 8 kHz", Wav(8000, 16000), 0, LengthStatus::kOk, 2 * kSecond},
        {"WMA of 10 s in 134 bytes", Wma(10 * kSecond), 0, LengthStatus::kDamaged, 0},
        {"WMA of 10 s in 5 KB", Wma(10 * kSecond), 5134, LengthStatus::kOk, 10 * kSecond},
        // A damaged header on a large file: 3.5 years, more than any recorder records.
        {"WMA of 3.5 years in 100 GB", Wma(1277 * kDay), 100'000'000'000ull, LengthStatus::kDamaged,
         0},
        {"WMA of 7 days in 100 GB", Wma(7 * kDay), 100'000'000'000ull, LengthStatus::kOk, 7 * kDay},
        {"AMR of silence only", SilentAmr(500), 0, LengthStatus::kOk, 10 * kSecond},
    };
    for (const auto& c : cases) {
        MemorySource source =
            c.claimedSize ? MemorySource(c.file, c.claimedSize) : MemorySource(c.file);
        const RecordingLength length = ReadRecordingLength(source);
        EXPECT_EQ(length.status, c.status) << c.name << ": " << length.reason;
        EXPECT_EQ(length.ticks, c.ticks) << c.name;
        if (c.status == LengthStatus::kDamaged) {
            EXPECT_STRNE(length.reason, "") << c.name;
        }
    }
}

TEST(LengthBound, TheLongestEachFormatCanPlay) {
    EXPECT_EQ(LongestPossible("WAV", 250 * 60), 61 * kSecond);
    EXPECT_EQ(LongestPossible("MP3", 800 * 60), 61 * kSecond);
    EXPECT_EQ(LongestPossible("WMA", 500 * 60), 61 * kSecond);
    EXPECT_EQ(LongestPossible("AMR", 50 * 60), 61 * kSecond);
    EXPECT_EQ(LongestPossible("AMR", 1ull << 40), kLongestRecording);
    EXPECT_EQ(LongestPossible("?", 10), kLongestRecording);
}

} // namespace
} // namespace tollex::media::testing
