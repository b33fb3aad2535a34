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

// The play time of the recording in source. Never reads past source.Size(), and does a bounded
// number of reads whatever the headers say. Most formats read a few headers (an MP3 up to 66 KiB
// after its tags); AMR, which has no length in its header, counts its frames over the first
// 16 MiB (2.9 hours at its highest rate) and takes the rest of a longer file at the mean frame
// size counted.
RecordingLength ReadRecordingLength(ByteSource& source);

} // namespace tollex::media
