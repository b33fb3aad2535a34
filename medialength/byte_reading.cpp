// Checked reads and the shared result helpers of the length readers.
#include "medialength/byte_reading.h"

#include <limits>

namespace tollex::media {

bool CheckedReader::ReadAt(std::uint64_t offset, void* buffer, std::size_t count) {
    if (failed_ || !Holds(offset, count) || reads_ >= kMaxReads)
        return false;
    ++reads_;
    if (count == 0)
        return true;
    if (source_.Read(offset, buffer, count) != count) {
        failed_ = true;
        return false;
    }
    return true;
}

bool TicksFor(std::uint64_t units, std::uint64_t perSecond, std::int64_t& ticks) {
    constexpr std::uint64_t kTicksPerSecond = 10'000'000;
    // A rate of 32 bits keeps rest * 10^7 inside 64 bits; every rate a header holds has 32.
    if (perSecond == 0 || perSecond > std::numeric_limits<std::uint32_t>::max())
        return false;
    const std::uint64_t seconds = units / perSecond, rest = units % perSecond;
    constexpr auto kMax = static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max());
    if (seconds > kMax / kTicksPerSecond - 1)
        return false;
    const std::uint64_t fraction = rest * kTicksPerSecond / perSecond;
    ticks = static_cast<std::int64_t>(seconds * kTicksPerSecond + fraction);
    return true;
}

RecordingLength LengthOk(const char* format, std::int64_t ticks) {
    RecordingLength length;
    length.status = LengthStatus::kOk;
    length.ticks = ticks;
    length.format = format;
    return length;
}

RecordingLength LengthDamaged(const char* format, LengthDetail detail) {
    RecordingLength length;
    length.status = LengthStatus::kDamaged;
    length.format = format;
    SetDetail(length, detail);
    return length;
}

RecordingLength LengthFailed(const CheckedReader& reader, const char* format, LengthDetail detail) {
    if (reader.Failed()) {
        RecordingLength length;
        length.status = LengthStatus::kUnreadable;
        length.format = format;
        SetDetail(length, LengthDetail::kUnreadable);
        return length;
    }
    return LengthDamaged(format, reader.OutOfReads() ? LengthDetail::kTooManyHeaders : detail);
}

} // namespace tollex::media
