// How long a recording plays, read from its own headers (WAV, MP3, WMA/ASF, AMR-NB) with
// bounded reads through a byte source, never the whole file.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace tollex::media {

// Random access to a file's bytes. Read gives the number of bytes read, fewer than asked only
// at the end of the file or on a read error.
class ByteSource {
public:
    virtual ~ByteSource() = default;
    virtual std::uint64_t Size() const = 0;
    virtual std::size_t Read(std::uint64_t offset, void* buffer, std::size_t count) = 0;
};

// What was wrong with a file whose length is not read: a stable name (the reasons keep it) and
// a short English phrase.
#define TOLLEX_LENGTH_DETAILS(X)                                                                \
    X(kNone, "", "")                                                                            \
    X(kNotRecording, "not-recording", "not a WAV, MP3, WMA or AMR recording")                   \
    X(kUnreadable, "unreadable", "the file could not be read")                                  \
    X(kTooManyHeaders, "too-many-headers", "too many headers to walk")                          \
    X(kLongerThanAWeek, "longer-than-7-days",                                                   \
      "a length of more than 7 days, which cannot be true")                                     \
    X(kSizeCannotHold, "size-cannot-hold",                                                      \
      "a length its size cannot hold at the format's lowest rate")                              \
    X(kAmrFramesUnread, "amr-frames-unread", "the frames cannot be read")                       \
    X(kAmrFrameCount, "amr-frame-count", "the frame count is impossible")                       \
    X(kAsfHeaderShort, "asf-header-short", "the header object is cut short")                    \
    X(kAsfHeaderSize, "asf-header-size", "the header object's size is impossible")              \
    X(kAsfPropertiesShort, "asf-properties-short", "the file properties object is cut short")   \
    X(kAsfBroadcast, "asf-broadcast", "a broadcast stream gives no play duration")              \
    X(kAsfDurationUnset, "asf-duration-unset", "the play duration was never filled in")         \
    X(kAsfDurationImpossible, "asf-duration-impossible", "the play duration is impossible")     \
    X(kAsfPropertiesMissing, "asf-properties-missing", "the file properties object is missing") \
    X(kMp3LengthImpossible, "mp3-length-impossible", "the length is impossible")                \
    X(kMp3Id3NoAudio, "mp3-id3-no-audio", "the ID3 tag leaves no audio")                        \
    X(kMp3TagsNoAudio, "mp3-tags-no-audio", "the tags leave no audio")                          \
    X(kMp3AudioUnread, "mp3-audio-unread", "the audio cannot be read")                          \
    X(kWavRiffShort, "wav-riff-short", "the RIFF header is cut short")                          \
    X(kWavDs64Short, "wav-ds64-short", "the ds64 chunk is cut short")                           \
    X(kWavFmtShort, "wav-fmt-short", "the fmt chunk is cut short")                              \
    X(kWavFactShort, "wav-fact-short", "the fact chunk is cut short")                           \
    X(kWavTooManyChunks, "wav-too-many-chunks", "too many chunks before the audio")             \
    X(kWavNoFmt, "wav-no-fmt", "the fmt chunk is missing")                                      \
    X(kWavNoData, "wav-no-data", "the data chunk is missing")                                   \
    X(kWavNoRate, "wav-no-rate", "the fmt chunk gives no usable rate")

enum class LengthDetail : std::uint8_t {
#define TOLLEX_LENGTH_DETAIL_ENUM(name, stable, text) name,
    TOLLEX_LENGTH_DETAILS(TOLLEX_LENGTH_DETAIL_ENUM)
#undef TOLLEX_LENGTH_DETAIL_ENUM
        kCount
};

const char* LengthDetailName(LengthDetail detail);
const char* LengthDetailText(LengthDetail detail);

enum class LengthStatus {
    kOk,
    kUnknownFormat, // none of the formats we read
    kDamaged,       // the format is known, its headers are cut short or contradict themselves
    kUnreadable,    // the byte source failed
};

struct RecordingLength {
    LengthStatus status = LengthStatus::kUnknownFormat;
    std::int64_t ticks = 0;                    // play time in 100-ns units when status is kOk
    const char* format = "";                   // "WAV", "MP3", "WMA", "AMR" once recognised
    LengthDetail detail = LengthDetail::kNone; // when status is not kOk: what was wrong
    const char* reason = "";                   // the same as LengthDetailText(detail)
};

// The fewest bytes a second of each format takes, at its lowest rate with some room: a WAV at
// 2 kbit/s (the slowest speech codecs), an MP3 at 6.4 (8 kbit/s is its lowest), a WMA at 4 (WMA
// Voice), an AMR-NB of nothing but 1-byte NO_DATA frames (50 a second). A length the file's bytes
// could not hold at that rate, or longer than kLongestRecording, cannot be true: kDamaged.
struct LowestRate {
    const char* format;
    std::uint32_t bytesPerSecond;
};
inline constexpr LowestRate kLowestRates[] = {
    {"WAV", 250}, {"MP3", 800}, {"WMA", 500}, {"AMR", 50}};
inline constexpr std::int64_t kLongestRecording = 7 * 24 * 3600 * 10'000'000ll;
// The longest `format` can play in `size` bytes, in 100-ns units (kLongestRecording at most).
std::int64_t LongestPossible(const char* format, std::uint64_t size);

// The play time of the recording in source. Never reads past source.Size(), and does a bounded
// number of reads whatever the headers say. Most formats read a few headers (an MP3 up to 66 KiB
// after its tags); AMR, which has no length in its header, counts its frames over the first
// 16 MiB (2.9 hours at its highest rate) and takes the rest of a longer file at the mean frame
// size counted. A length that cannot be true for the file's size is kDamaged (LongestPossible).
RecordingLength ReadRecordingLength(ByteSource& source);

} // namespace tollex::media
