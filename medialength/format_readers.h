// The length reader of each format; ReadRecordingLength picks one from the file's first bytes.
#pragma once

#include "medialength/byte_reading.h"
#include "medialength/recording_length.h"

#include <cstddef>
#include <cstdint>

namespace tollex::media {

// How many first bytes the Looks* tests need; fewer only when the file is shorter.
constexpr std::size_t kSignatureBytes = 16;

bool LooksLikeWav(const std::uint8_t* head, std::size_t count); // RIFF/RF64/BW64 .... WAVE
bool LooksLikeAsf(const std::uint8_t* head, std::size_t count); // the ASF header object
bool LooksLikeAmr(const std::uint8_t* head, std::size_t count); // "#!AMR\n"

RecordingLength ReadWavLength(CheckedReader& reader);
RecordingLength ReadAsfLength(CheckedReader& reader);
// Counts frames in blocks of kAmrBlockBytes, at most kAmrMaxBlocks of them (16 MiB: 2.9 hours
// at 12.2 kbit/s, 7 hours at 4.75); the rest of a longer file is estimated.
constexpr std::size_t kAmrBlockBytes = 64 * 1024;
constexpr int kAmrMaxBlocks = 256;
RecordingLength ReadAmrLength(CheckedReader& reader);
// An MP3's length; kUnknownFormat if no run of layer III frames follows the leading tags (MPEG
// audio has no signature).
RecordingLength ReadMp3Length(CheckedReader& reader);

} // namespace tollex::media
