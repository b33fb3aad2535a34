// Lengths of real recordings made at test time by outside encoders (ffmpeg, sox, lame), against
// ffprobe's: within 0.1 s or 0.5 %, whichever is larger.
#include "medialength/recording_length.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <future>
#include <string>
#include <vector>

namespace tollex::media {
namespace {

namespace fs = std::filesystem;

// A file on disk that counts what is read from it.
class FileSource : public ByteSource {
public:
    explicit FileSource(const fs::path& path)
        : file_(path, std::ios::binary), size_(fs::file_size(path)) {}
    std::uint64_t Size() const override { return size_; }
    std::size_t Read(std::uint64_t offset, void* buffer, std::size_t count) override {
        ++reads;
        bytesRead += count;
        if (offset > size_ || count > size_ - offset)
            readPastEnd = true;
        file_.clear();
        file_.seekg(static_cast<std::streamoff>(offset));
        file_.read(static_cast<char*>(buffer), static_cast<std::streamsize>(count));
        return static_cast<std::size_t>(file_.gcount());
    }
    int reads = 0;
    std::uint64_t bytesRead = 0;
    bool readPastEnd = false;

private:
    std::ifstream file_;
    std::uint64_t size_;
};

std::string Run(const std::string& command) {
    std::string out;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        char buffer[256];
        while (std::fgets(buffer, sizeof buffer, pipe))
            out += buffer;
        if (pclose(pipe) != 0)
            out = "failed: " + out;
    }
    return out;
}

struct Recording {
    const char* name;   // file name in the temporary folder; its extension tells the encoders
    const char* format; // what our reader must call it
    // Shell command making the file "$OUT"; "$SILENCE" is an empty 8 kHz mono WAV.
    const char* command;
};

// A tone of D seconds at rate R and C channels, as ffmpeg input; sox makes its own with synth.
#define TONE(R, C, D) "ffmpeg -v error -y -f lavfi -i sine=f=440:r=" #R ":d=" #D " -ac " #C " "
#define SOX_TONE(R, C) "sox -n -r " #R " -c " #C " "

const Recording kRecordings[] = {
    // WAV: PCM of several widths, companded, ADPCM, GSM, extensible, RF64, empty.
    {"pcm16_44k_stereo.wav", "WAV", TONE(44100, 2, 7.3) "-c:a pcm_s16le \"$OUT\""},
    {"pcm24_48k_6ch.wav", "WAV", TONE(48000, 6, 3.1) "-c:a pcm_s24le \"$OUT\""},
    {"float_96k_stereo.wav", "WAV", TONE(96000, 2, 2) "-c:a pcm_f32le \"$OUT\""},
    {"mulaw_8k_mono.wav", "WAV", TONE(8000, 1, 12) "-c:a pcm_mulaw \"$OUT\""},
    {"alaw_16k_stereo.wav", "WAV", SOX_TONE(16000, 2) "-e a-law \"$OUT\" synth 4 sine 440"},
    {"ima_22k_mono.wav", "WAV", TONE(22050, 1, 9.7) "-c:a adpcm_ima_wav \"$OUT\""},
    {"ima_sox_8k_mono.wav", "WAV", SOX_TONE(8000, 1) "-e ima-adpcm \"$OUT\" synth 6 sine 440"},
    {"msadpcm_11k_stereo.wav", "WAV", TONE(11025, 2, 5) "-c:a adpcm_ms \"$OUT\""},
    {"gsm_8k_mono.wav", "WAV", SOX_TONE(8000, 1) "-e gsm-full-rate \"$OUT\" synth 10 sine 440"},
    {"rf64_16k_mono.wav", "WAV", TONE(16000, 1, 3) "-c:a pcm_s16le -rf64 always \"$OUT\""},
    {"u8_8k_mono_long.wav", "WAV", TONE(8000, 1, 3660) "-c:a pcm_u8 \"$OUT\""},
    {"empty.wav", "WAV", "cp \"$SILENCE\" \"$OUT\""},
    // MP3: MPEG 1, 2 and 2.5; Info, Xing and no tag at all; ID3v2 and ID3v1 around the audio.
    {"cbr128_44k_stereo.mp3", "MP3", "lame --quiet -b 128 \"$IN44\" \"$OUT\""},
    {"vbr_48k_stereo.mp3", "MP3", TONE(48000, 2, 8) "-c:a libmp3lame -q:a 5 \"$OUT\""},
    {"vbr_11k_mono.mp3", "MP3", TONE(11025, 1, 13) "-c:a libmp3lame -q:a 9 \"$OUT\""},
    {"vbr_crc_8k_mono.mp3", "MP3", TONE(8000, 1, 5.2) "-f wav - | lame --quiet -p -V 5 - \"$OUT\""},
    {"untagged_cbr32_22k_mono.mp3", "MP3",
     TONE(22050, 1, 20) "-f wav - | lame --quiet -t -b 32 -m m --add-id3v2 --tt Rec - \"$OUT\""},
    {"noxing_cbr24_16k_mono.mp3", "MP3",
     TONE(16000, 1, 11) "-c:a libmp3lame -b:a 24k -write_xing 0 -write_id3v1 1 \"$OUT\""},
    {"cbr8_8k_mono_long.mp3", "MP3", TONE(8000, 1, 3660) "-c:a libmp3lame -b:a 8k \"$OUT\""},
    {"empty.mp3", "MP3", "lame --quiet \"$SILENCE\" \"$OUT\""},
    // WMA: both versions, low and high rates.
    {"wmav2_44k_stereo.wma", "WMA", TONE(44100, 2, 10) "-c:a wmav2 -b:a 128k \"$OUT\""},
    {"wmav1_22k_mono.wma", "WMA", TONE(22050, 1, 6.5) "-c:a wmav1 -b:a 32k \"$OUT\""},
    {"wmav2_8k_mono_long.wma", "WMA", TONE(8000, 1, 3660) "-c:a wmav2 -b:a 24k \"$OUT\""},
    {"empty.wma", "WMA", "ffmpeg -v error -y -i \"$SILENCE\" -c:a wmav2 \"$OUT\""},
    // AMR-NB: the lowest and highest modes, empty, and over an hour.
    {"mode0.amr", "AMR", SOX_TONE(8000, 1) "-t amr-nb -C 0 \"$OUT\" synth 3 sine 440"},
    {"mode7.amr", "AMR", SOX_TONE(8000, 1) "-t amr-nb -C 7 \"$OUT\" synth 7.5 sine 440"},
    {"mode4.amr", "AMR", SOX_TONE(8000, 1) "-t amr-nb -C 4 \"$OUT\" synth 4.33 sine 440"},
    {"empty.amr", "AMR", "sox \"$SILENCE\" -t amr-nb \"$OUT\""},
    {"mode0_long.amr", "AMR", SOX_TONE(8000, 1) "-t amr-nb -C 0 \"$OUT\" synth 3660 sine 440"},
};

// ffprobe's length in seconds. Where ffprobe only estimates it from the bit rate (AMR, MP3
// without a frame count) or has none, the end of its last packet, which it reads the whole
// file for.
double ProbeSeconds(const fs::path& file) {
    const std::string quoted = "\"" + file.string() + "\"";
    const std::string output =
        Run("ffprobe -v warning -show_entries format=duration -of csv=p=0 " + quoted + " 2>&1");
    // Warnings come first, the duration last.
    const std::size_t lastLine =
        output.find_last_of('\n', output.size() >= 2 ? output.size() - 2 : 0);
    const std::string duration =
        lastLine == std::string::npos ? output : output.substr(lastLine + 1);
    if (output.find("Estimating duration") == std::string::npos && duration.rfind("N/A", 0) != 0) {
        char* end = nullptr;
        const double seconds = std::strtod(duration.c_str(), &end);
        if (end != duration.c_str())
            return seconds;
        ADD_FAILURE() << file << ": ffprobe says " << output;
        return -1;
    }
    const std::string last = Run("ffprobe -v error -select_streams a:0 -show_entries "
                                 "packet=pts_time,duration_time -of csv=p=0 " +
                                 quoted + " | tail -1");
    if (last.rfind("failed", 0) == 0) {
        ADD_FAILURE() << file << ": ffprobe cannot list the packets: " << last;
        return -1;
    }
    if (last.empty())
        return 0; // no packets: no audio
    double pts = 0, length = 0;
    if (std::sscanf(last.c_str(), "%lf,%lf", &pts, &length) != 2) {
        ADD_FAILURE() << file << ": ffprobe's last packet reads " << last;
        return -1;
    }
    return pts + length;
}

class OracleTest : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/tollex-lengths-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir_ = pattern;
    }
    void TearDown() override {
        std::error_code ignored;
        fs::remove_all(dir_, ignored);
    }
    fs::path dir_;
};

TEST_F(OracleTest, AgreesWithFfprobeOnRealRecordings) {
    // A missing encoder must not pass as agreement.
    for (const char* tool : {"ffmpeg", "ffprobe", "sox", "lame"})
        ASSERT_EQ(std::system((std::string("command -v ") + tool + " >/dev/null").c_str()), 0)
            << tool << " is not installed (scripts/setup.sh installs it)";

    const fs::path silence = dir_ / "silence-input.wav", in44 = dir_ / "tone44-input.wav";
    ASSERT_EQ(
        std::system(("sox -n -r 8000 -c 1 -b 16 \"" + silence.string() + "\" trim 0 0").c_str()),
        0);
    ASSERT_EQ(
        std::system(
            ("sox -n -r 44100 -c 2 -b 16 \"" + in44.string() + "\" synth 10 sine 440").c_str()),
        0);

    // Encode everything at once: the hour-long AMR alone takes most of the time.
    std::vector<std::future<int>> jobs;
    for (const Recording& r : kRecordings) {
        const std::string command = "OUT=\"" + (dir_ / r.name).string() + "\" SILENCE=\"" +
                                    silence.string() + "\" IN44=\"" + in44.string() + "\"; " +
                                    r.command + " 2>&1";
        jobs.push_back(
            std::async(std::launch::async, [command] { return std::system(command.c_str()); }));
    }
    for (std::size_t i = 0; i < jobs.size(); ++i)
        ASSERT_EQ(jobs[i].get(), 0)
            << "making " << kRecordings[i].name << ": " << kRecordings[i].command;

    for (const Recording& r : kRecordings) {
        const fs::path file = dir_ / r.name;
        const double expected = ProbeSeconds(file);
        FileSource source(file);
        const RecordingLength length = ReadRecordingLength(source);
        ASSERT_EQ(length.status, LengthStatus::kOk) << r.name << ": " << length.reason;
        EXPECT_STREQ(length.format, r.format) << r.name;
        const double seconds = static_cast<double>(length.ticks) / 1e7;
        EXPECT_NEAR(seconds, expected, std::max(0.1, expected * 0.005)) << r.name;
        EXPECT_FALSE(source.readPastEnd) << r.name;
        // Headers only, whatever the length; AMR counts its frames, in blocks.
        if (std::string(r.format) != "AMR") {
            EXPECT_LE(source.bytesRead, 128u * 1024) << r.name;
        }
        EXPECT_LE(source.reads, 300) << r.name;
        std::printf("  %-30s ffprobe %10.3f s  read %10.3f s  %3d reads %8llu bytes\n", r.name,
                    expected, seconds, source.reads,
                    static_cast<unsigned long long>(source.bytesRead));
    }
}

} // namespace
} // namespace tollex::media
