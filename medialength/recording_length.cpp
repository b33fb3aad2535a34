// Recognises a recording's format from its first bytes (never from its name) and hands it to
// that format's reader.
#include "recording_length.h"

#include "format_readers.h"

#include <algorithm>

namespace tollex::media {

RecordingLength ReadRecordingLength(ByteSource& source) {
    CheckedReader reader(source);
    std::uint8_t head[kSignatureBytes] = {};
    const auto count = static_cast<std::size_t>(std::min<std::uint64_t>(reader.Size(), sizeof head));
    if (!reader.ReadAt(0, head, count)) {
        RecordingLength length;
        length.status = LengthStatus::kUnreadable;
        length.reason = "the file could not be read";
        return length;
    }
    if (LooksLikeWav(head, count))
        return ReadWavLength(reader);
    if (LooksLikeAsf(head, count))
        return ReadAsfLength(reader);
    if (LooksLikeAmr(head, count))
        return ReadAmrLength(reader);
    RecordingLength length = ReadMp3Length(reader);
    if (length.status == LengthStatus::kUnknownFormat && reader.Failed()) {
        length.status = LengthStatus::kUnreadable;
        length.reason = "the file could not be read";
    } else if (length.status == LengthStatus::kUnknownFormat) {
        length.reason = "not a WAV, MP3, WMA or AMR recording";
    }
    return length;
}

} // namespace tollex::media
