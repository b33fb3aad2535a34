// Recognises a recording's format from its first bytes (never from its name) and hands it to
// that format's reader.
#include "medialength/recording_length.h"

#include "medialength/format_readers.h"

#include <algorithm>
#include <cstring>
#include <iterator>

namespace tollex::media {

std::int64_t LongestPossible(const char* format, std::uint64_t size) {
    for (const LowestRate& rate : kLowestRates)
        if (std::strcmp(rate.format, format) == 0) {
            const std::uint64_t seconds = size / rate.bytesPerSecond + 1;
            return seconds >= static_cast<std::uint64_t>(kLongestRecording / 10'000'000)
                       ? kLongestRecording
                       : static_cast<std::int64_t>(seconds) * 10'000'000;
        }
    return kLongestRecording;
}

namespace {

RecordingLength ReadAnyLength(ByteSource& source);

} // namespace

namespace {

struct DetailWords {
    const char* name;
    const char* text;
};
constexpr DetailWords kDetails[] = {
#define TOLLEX_LENGTH_DETAIL_WORDS(code, stable, words) {stable, words},
    TOLLEX_LENGTH_DETAILS(TOLLEX_LENGTH_DETAIL_WORDS)
#undef TOLLEX_LENGTH_DETAIL_WORDS
};

} // namespace

const char* LengthDetailName(LengthDetail detail) {
    const auto i = static_cast<std::size_t>(detail);
    return i < std::size(kDetails) ? kDetails[i].name : "";
}

const char* LengthDetailText(LengthDetail detail) {
    const auto i = static_cast<std::size_t>(detail);
    return i < std::size(kDetails) ? kDetails[i].text : "";
}

void SetDetail(RecordingLength& length, LengthDetail detail) {
    length.detail = detail;
    length.reason = LengthDetailText(detail);
}

RecordingLength ReadRecordingLength(ByteSource& source) {
    RecordingLength length = ReadAnyLength(source);
    if (length.status != LengthStatus::kOk)
        return length;
    if (length.ticks > kLongestRecording) {
        length.status = LengthStatus::kDamaged;
        length.ticks = 0;
        SetDetail(length, LengthDetail::kLongerThanAWeek);
    } else if (length.ticks > LongestPossible(length.format, source.Size())) {
        length.status = LengthStatus::kDamaged;
        length.ticks = 0;
        SetDetail(length, LengthDetail::kSizeCannotHold);
    }
    return length;
}

namespace {

RecordingLength ReadAnyLength(ByteSource& source) {
    CheckedReader reader(source);
    std::uint8_t head[kSignatureBytes] = {};
    const auto count =
        static_cast<std::size_t>(std::min<std::uint64_t>(reader.Size(), sizeof head));
    if (!reader.ReadAt(0, head, count)) {
        RecordingLength length;
        length.status = LengthStatus::kUnreadable;
        SetDetail(length, LengthDetail::kUnreadable);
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
        SetDetail(length, LengthDetail::kUnreadable);
    } else if (length.status == LengthStatus::kUnknownFormat) {
        SetDetail(length, LengthDetail::kNotRecording);
    }
    return length;
}

} // namespace

} // namespace tollex::media
