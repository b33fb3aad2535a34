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

enum class LengthStatus {
  kOk,
  kUnknownFormat, // none of the formats we read
  kDamaged,       // the format is known, its headers are cut short or contradict themselves
  kUnreadable,    // the byte source failed
};

struct RecordingLength {
  LengthStatus status = LengthStatus::kUnknownFormat;
  std::int64_t ticks = 0; // play time in 100-ns units when status is kOk
  const char* format = ""; // "WAV", "MP3", "WMA", "AMR" once recognised
  const char* reason = ""; // when status is not kOk: what was wrong, a short English phrase
};

// The fewest bytes a second of each format takes, at its lowest rate with some room: a WAV at
// 2 kbit/s (the slowest speech codecs), an MP3 at 6.4 (8 kbit/s is its lowest), a WMA at 4 (WMA
// Voice), an AMR-NB of nothing but 1-byte NO_DATA frames (50 a second). A length the file's bytes
// could not hold at that rate, or longer than kLongestRecording, cannot be true: kDamaged.
struct LowestRate {
  const char* format;
  std::uint32_t bytesPerSecond;
};
inline constexpr LowestRate kLowestRates[] = {{"WAV", 250}, {"MP3", 800}, {"WMA", 500}, {"AMR", 50}};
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
