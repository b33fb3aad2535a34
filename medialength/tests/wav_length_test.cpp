#include "medialength/tests/memory_source.h"
#include "medialength/recording_length.h"
#include "medialength/tests/refused_files.h"

#include <gtest/gtest.h>

#include <string>

namespace tollex::media::testing {
namespace {

void AddChunk(Bytes& b, std::string_view id, const Bytes& body, bool pad = true) {
    Put(b, id);
    PutLe32(b, static_cast<std::uint32_t>(body.size()));
    b.insert(b.end(), body.begin(), body.end());
    if (pad && body.size() % 2 == 1)
        b.push_back(0);
}

Bytes Fmt(std::uint16_t tag, std::uint16_t channels, std::uint32_t rate, std::uint32_t byteRate,
          std::uint16_t blockAlign, std::uint16_t bits) {
    Bytes f;
    PutLe16(f, tag);
    PutLe16(f, channels);
    PutLe32(f, rate);
    PutLe32(f, byteRate);
    PutLe16(f, blockAlign);
    PutLe16(f, bits);
    return f;
}

Bytes Pcm16(std::uint16_t channels, std::uint32_t rate) {
    return Fmt(1, channels, rate, rate * channels * 2, static_cast<std::uint16_t>(channels * 2),
               16);
}

Bytes Le32Body(std::uint32_t v) {
    Bytes b;
    PutLe32(b, v);
    return b;
}

Bytes Wave(std::string_view riff = "RIFF") {
    Bytes b;
    Put(b, riff);
    PutLe32(b, 0); // writers get it wrong; nothing relies on it
    Put(b, "WAVE");
    return b;
}

struct WavCase {
    const char* name;
    Bytes file;
    std::int64_t ticks;
};

std::vector<WavCase> WavCases() {
    std::vector<WavCase> cases;
    {
        Bytes b = Wave();
        AddChunk(b, "fmt ", Pcm16(1, 8000));
        AddChunk(b, "data", Bytes(16000));
        cases.push_back({"PCM mono", b, 10'000'000});
    }
    {
        Bytes b = Wave();
        AddChunk(b, "fmt ", Pcm16(2, 44100));
        AddChunk(b, "LIST", Bytes(30));
        AddChunk(b, "data", Bytes(44100 * 4 * 5 / 2));
        cases.push_back({"PCM stereo after a LIST chunk", b, 25'000'000});
    }
    {
        // A stale fact on a fixed-size format does not override the data's own size.
        Bytes b = Wave();
        AddChunk(b, "fmt ", Fmt(7, 1, 8000, 8000, 1, 8));
        AddChunk(b, "fact", Le32Body(99999));
        AddChunk(b, "data", Bytes(4000));
        cases.push_back({"mu-law with a stale fact", b, 5'000'000});
    }
    {
        Bytes b = Wave();
        AddChunk(b, "fmt ", Fmt(0x11, 1, 8000, 4055, 256, 4));
        AddChunk(b, "fact", Le32Body(80000));
        AddChunk(b, "data", Bytes(40960));
        cases.push_back({"IMA ADPCM by its fact", b, 100'000'000});
    }
    {
        Bytes b = Wave();
        AddChunk(b, "fmt ", Fmt(0x11, 1, 8000, 4000, 256, 4));
        AddChunk(b, "data", Bytes(6000));
        cases.push_back({"IMA ADPCM without fact, by byte rate", b, 15'000'000});
    }
    {
        // WAVE_FORMAT_EXTENSIBLE naming A-law in its sub-format.
        Bytes fmt = Fmt(0xFFFE, 2, 8000, 16000, 2, 8);
        PutLe16(fmt, 22);
        PutLe16(fmt, 8);
        PutLe32(fmt, 3);
        PutLe16(fmt, 6);
        PutZeros(fmt, 14);
        Bytes b = Wave();
        AddChunk(b, "fmt ", fmt);
        AddChunk(b, "fact", Le32Body(1)); // ignored: fixed sample size
        AddChunk(b, "data", Bytes(8000));
        cases.push_back({"extensible A-law", b, 5'000'000});
    }
    {
        Bytes b = Wave();
        AddChunk(b, "data", Bytes(8000));
        AddChunk(b, "fmt ", Pcm16(1, 8000));
        cases.push_back({"data before fmt", b, 5'000'000});
    }
    {
        Bytes b = Wave();
        AddChunk(b, "junk", Bytes(3), true);
        AddChunk(b, "fmt ", Pcm16(1, 8000));
        AddChunk(b, "data", Bytes(1600));
        cases.push_back({"odd chunk with its pad byte", b, 1'000'000});
    }
    {
        Bytes b = Wave();
        AddChunk(b, "junk", Bytes(3, 0x41), false);
        AddChunk(b, "fmt ", Pcm16(1, 8000));
        AddChunk(b, "data", Bytes(1600));
        cases.push_back({"odd chunk without its pad byte", b, 1'000'000});
    }
    {
        Bytes b = Wave();
        AddChunk(b, "fmt ", Pcm16(1, 8000));
        AddChunk(b, "data", {});
        cases.push_back({"no samples", b, 0});
    }
    {
        // Cut off: the size says 10 s, the file holds 2.
        Bytes b = Wave();
        AddChunk(b, "fmt ", Fmt(0x11, 1, 8000, 4000, 256, 4));
        AddChunk(b, "fact", Le32Body(80000));
        Put(b, "data");
        PutLe32(b, 40000);
        PutZeros(b, 8000);
        cases.push_back({"cut short, fact not trusted", b, 20'000'000});
    }
    {
        // Written as a stream: the size was never filled in.
        Bytes b = Wave();
        AddChunk(b, "fmt ", Pcm16(1, 8000));
        Put(b, "data");
        PutLe32(b, 0xFFFFFFFF);
        PutZeros(b, 32000);
        cases.push_back({"stream without a size", b, 20'000'000});
    }
    {
        // Its writer stopped before filling in the sizes.
        Bytes b = Wave();
        AddChunk(b, "fmt ", Pcm16(1, 8000));
        Put(b, "data");
        PutLe32(b, 0);
        PutZeros(b, 24000);
        cases.push_back({"data size never filled in", b, 15'000'000});
    }
    {
        Bytes b = Wave();
        AddChunk(b, "fmt ", Pcm16(1, 8000));
        AddChunk(b, "data", {});
        AddChunk(b, "LIST", Bytes(100));
        cases.push_back({"empty data before another chunk", b, 0});
    }
    {
        Bytes ds64;
        PutLe64(ds64, 0);
        PutLe64(ds64, 48000); // data size
        PutLe64(ds64, 24000); // sample count
        PutLe32(ds64, 0);
        Bytes b = Wave("RF64");
        AddChunk(b, "ds64", ds64);
        AddChunk(b, "fmt ", Pcm16(1, 16000));
        Put(b, "data");
        PutLe32(b, 0xFFFFFFFF);
        PutZeros(b, 48000);
        cases.push_back({"RF64", b, 15'000'000});
    }
    return cases;
}

TEST(WavLength, ReadsTheLengthOfEachLayout) {
    for (const auto& c : WavCases()) {
        MemorySource source(c.file);
        const RecordingLength length = ReadRecordingLength(source);
        EXPECT_EQ(length.status, LengthStatus::kOk) << c.name << ": " << length.reason;
        EXPECT_EQ(length.ticks, c.ticks) << c.name;
        EXPECT_STREQ(length.format, "WAV") << c.name;
        EXPECT_FALSE(source.readPastEnd) << c.name;
        EXPECT_LE(source.reads, 12) << c.name;
    }
}

TEST(WavLength, RF64SizesBeyondFourGiB) {
    // 5 GiB of 8-bit mono at 16 kHz (3.9 days), held as a claimed size: only the headers are read.
    const std::uint64_t data = 5ull << 30;
    Bytes ds64;
    PutLe64(ds64, data + 100);
    PutLe64(ds64, data);
    PutLe64(ds64, data);
    PutLe32(ds64, 0);
    Bytes b = Wave("RF64");
    AddChunk(b, "ds64", ds64);
    AddChunk(b, "fmt ", Fmt(1, 1, 16000, 16000, 1, 8));
    Put(b, "data");
    PutLe32(b, 0xFFFFFFFF);
    MemorySource source(b, b.size() + data);
    const RecordingLength length = ReadRecordingLength(source);
    ASSERT_EQ(length.status, LengthStatus::kOk) << length.reason;
    EXPECT_EQ(length.ticks, static_cast<std::int64_t>(data / 16000 * 10'000'000 +
                                                      data % 16000 * 10'000'000 / 16000));
    EXPECT_LE(source.bytesRead, 200u);
}

TEST(WavLength, SaysWhatIsWrong) {
    std::vector<RefusedFile> cases;
    {
        Bytes b = Wave();
        AddChunk(b, "data", Bytes(100));
        cases.push_back({"no fmt", b, LengthStatus::kDamaged});
    }
    {
        Bytes b = Wave();
        AddChunk(b, "fmt ", Pcm16(1, 8000));
        cases.push_back({"no data", b, LengthStatus::kDamaged});
    }
    {
        Bytes b = Wave();
        AddChunk(b, "fmt ", Bytes(10));
        AddChunk(b, "data", Bytes(100));
        cases.push_back({"fmt too short", b, LengthStatus::kDamaged});
    }
    {
        Bytes b = Wave();
        AddChunk(b, "fmt ", Fmt(0x11, 1, 8000, 0, 0, 4));
        AddChunk(b, "data", Bytes(100));
        cases.push_back({"no rate at all", b, LengthStatus::kDamaged});
    }
    {
        Bytes b = Wave();
        AddChunk(b, "fmt ", Fmt(1, 1, 0, 0, 2, 16));
        AddChunk(b, "data", Bytes(100));
        cases.push_back({"sample rate 0", b, LengthStatus::kDamaged});
    }
    {
        Bytes b;
        Put(b, "RIFF");
        PutLe32(b, 4);
        Put(b, "AVI ");
        cases.push_back({"RIFF but not WAVE", b, LengthStatus::kUnknownFormat});
    }
    ExpectRefused(cases);
}

TEST(WavLength, AReadErrorIsNotDamage) {
    Bytes b = Wave();
    AddChunk(b, "LIST", Bytes(64));
    AddChunk(b, "fmt ", Pcm16(1, 8000));
    AddChunk(b, "data", Bytes(1600));
    MemorySource source(b);
    source.failFrom = 12 + 8 + 64; // the fmt chunk cannot be read
    const RecordingLength length = ReadRecordingLength(source);
    EXPECT_EQ(length.status, LengthStatus::kUnreadable);
    EXPECT_STREQ(length.format, "WAV");
}

} // namespace
} // namespace tollex::media::testing
