#include "medialength/format_readers.h"
#include "medialength/tests/memory_source.h"
#include "medialength/recording_length.h"

#include <gtest/gtest.h>

#include <string>

namespace tollex::media::testing {
namespace {

const std::uint8_t kHeaderGuid[16] = {0x30, 0x26, 0xB2, 0x75, 0x8E, 0x66, 0xCF, 0x11,
                                      0xA6, 0xD9, 0x00, 0xAA, 0x00, 0x62, 0xCE, 0x6C};
const std::uint8_t kFilePropertiesGuid[16] = {0xA1, 0xDC, 0xAB, 0x8C, 0x47, 0xA9, 0xCF, 0x11,
                                              0x8E, 0xE4, 0x00, 0xC0, 0x0C, 0x20, 0x53, 0x65};
const std::uint8_t kOtherGuid[16] = {0xB5, 0x03, 0xBF, 0x5F, 0x2E, 0xA9, 0xCF, 0x11,
                                     0x8E, 0xE3, 0x00, 0xC0, 0x0C, 0x20, 0x53, 0x65};

Bytes Object(const std::uint8_t* guid, std::uint64_t declaredSize, std::size_t bodyBytes) {
    Bytes b(guid, guid + 16);
    PutLe64(b, declaredSize);
    PutZeros(b, bodyBytes);
    return b;
}

Bytes FileProperties(std::uint64_t playDuration, std::uint64_t prerollMs, std::uint32_t flags,
                     std::uint64_t packets = 10) {
    Bytes b(kFilePropertiesGuid, kFilePropertiesGuid + 16);
    PutLe64(b, 104);
    PutZeros(b, 16 + 8 + 8); // file id, file size, creation date
    PutLe64(b, packets);
    PutLe64(b, playDuration);
    PutLe64(b, playDuration); // send duration
    PutLe64(b, prerollMs);
    PutLe32(b, flags);
    PutZeros(b, 12);
    return b;
}

Bytes Asf(const std::vector<Bytes>& objects) {
    std::uint64_t size = 30;
    for (const auto& o : objects)
        size += o.size();
    Bytes b(kHeaderGuid, kHeaderGuid + 16);
    PutLe64(b, size);
    PutLe32(b, static_cast<std::uint32_t>(objects.size()));
    b.push_back(1);
    b.push_back(2);
    for (const auto& o : objects)
        b.insert(b.end(), o.begin(), o.end());
    return b;
}

TEST(AsfLength, PlayDurationLessPreroll) {
    const struct {
        const char* name;
        Bytes file;
        LengthStatus status;
        std::int64_t ticks;
    } cases[] = {
        {"after another object",
         Asf({Object(kOtherGuid, 40, 16), FileProperties(100'000'000 + 30'000'000, 3000, 2)}),
         LengthStatus::kOk, 100'000'000},
        {"empty recording", Asf({FileProperties(30'000'000, 3000, 2, 0)}), LengthStatus::kOk, 0},
        {"preroll longer than the play", Asf({FileProperties(10'000'000, 3000, 2)}),
         LengthStatus::kOk, 0},
        {"broadcast", Asf({FileProperties(0, 3000, 1)}), LengthStatus::kDamaged, 0},
        {"play duration never filled in", Asf({FileProperties(0, 3000, 2)}), LengthStatus::kDamaged,
         0},
        {"nothing at all", Asf({FileProperties(0, 0, 2, 0)}), LengthStatus::kOk, 0},
        {"no file properties", Asf({Object(kOtherGuid, 40, 16)}), LengthStatus::kDamaged, 0},
        {"object of size 0", Asf({Object(kOtherGuid, 0, 16), FileProperties(1, 0, 2)}),
         LengthStatus::kDamaged, 0},
        {"object past the header", Asf({Object(kOtherGuid, ~0ull, 16), FileProperties(1, 0, 2)}),
         LengthStatus::kDamaged, 0},
        {"file properties cut short", Asf({Object(kFilePropertiesGuid, 60, 36)}),
         LengthStatus::kDamaged, 0},
    };
    for (const auto& c : cases) {
        // Headers only, in a file claimed large enough for the longest (10 s at 4 kbit/s).
        MemorySource source(c.file, c.file.size() + 5000);
        const RecordingLength length = ReadRecordingLength(source);
        EXPECT_EQ(length.status, c.status) << c.name << ": " << length.reason;
        EXPECT_EQ(length.ticks, c.ticks) << c.name;
        EXPECT_STREQ(length.format, "WMA") << c.name;
        EXPECT_FALSE(source.readPastEnd) << c.name;
        EXPECT_LE(source.reads, 5) << c.name;
    }
}

Bytes Amr(std::initializer_list<std::pair<int, int>> runs) { // (frame type, count)
    static constexpr int kBytes[16] = {13, 14, 16, 18, 20, 21, 27, 32, 6, 1, 1, 1, 1, 1, 1, 1};
    Bytes b;
    Put(b, "#!AMR\n");
    for (const auto& [type, count] : runs)
        for (int i = 0; i < count; ++i) {
            b.push_back(static_cast<std::uint8_t>(type << 3 | 0x04));
            PutZeros(b, kBytes[type] - 1);
        }
    return b;
}

TEST(AmrLength, CountsFramesOfEveryType) {
    const struct {
        const char* name;
        Bytes file;
        std::int64_t frames;
    } cases[] = {
        {"empty", Amr({}), 0},
        {"every mode, comfort noise, no data",
         Amr({{0, 3}, {1, 3}, {2, 3}, {3, 3}, {4, 3}, {5, 3}, {6, 3}, {7, 3}, {8, 5}, {15, 7}}),
         36},
        // 12.2 kbit/s frames across many blocks.
        {"several blocks", Amr({{7, 10000}}), 10000},
    };
    for (const auto& c : cases) {
        MemorySource source(c.file);
        const RecordingLength length = ReadRecordingLength(source);
        ASSERT_EQ(length.status, LengthStatus::kOk) << c.name;
        EXPECT_EQ(length.ticks, c.frames * 200'000) << c.name;
        EXPECT_STREQ(length.format, "AMR") << c.name;
        EXPECT_FALSE(source.readPastEnd) << c.name;
    }
    Bytes cut = Amr({{7, 10}});
    cut.resize(cut.size() - 5);
    MemorySource source(cut);
    EXPECT_EQ(ReadRecordingLength(source).ticks, 10 * 200'000) << "a cut last frame still started";
}

TEST(AmrLength, ALongFileIsCountedUpToTheCapThenEstimated) {
    // 512 MiB of 12.2 kbit/s frames, about 93 hours: counted for 16 MiB, the rest estimated.
    const std::uint64_t frames = (1ull << 29) / 32;
    Bytes frame(32, 0);
    frame[0] = 7 << 3 | 0x04;
    Bytes head;
    Put(head, "#!AMR\n");
    MemorySource source(head, 6 + frames * 32, frame);
    const RecordingLength length = ReadRecordingLength(source);
    ASSERT_EQ(length.status, LengthStatus::kOk);
    EXPECT_NEAR(static_cast<double>(length.ticks), static_cast<double>(frames) * 200'000, 200'000);
    EXPECT_LE(source.reads, kAmrMaxBlocks + 1);
    EXPECT_LE(source.bytesRead, static_cast<std::uint64_t>(kAmrMaxBlocks) * kAmrBlockBytes + 16);
}

} // namespace
} // namespace tollex::media::testing
