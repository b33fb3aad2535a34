#include "clocksetter/logic/time_payload.h"

namespace tollex {

std::optional<LocalTimeRecord> LocalTimeRecordFrom(const std::tm* local) {
    if (!local)
        return std::nullopt;
    LocalTimeRecord record;
    record.year = static_cast<std::uint16_t>(local->tm_year + 1900);
    record.month = static_cast<std::uint16_t>(local->tm_mon + 1);
    record.day = static_cast<std::uint16_t>(local->tm_mday);
    record.hour = static_cast<std::uint16_t>(local->tm_hour);
    record.minute = static_cast<std::uint16_t>(local->tm_min);
    record.second = static_cast<std::uint16_t>(local->tm_sec);
    return record;
}

CommandBuffer PackTimePayload(const LocalTimeRecord& time) {
    CommandBuffer buffer{};
    buffer[0] = static_cast<unsigned char>(time.year & 0xFF);
    buffer[1] = static_cast<unsigned char>(time.year >> 8);
    buffer[2] = static_cast<unsigned char>(time.month);
    buffer[3] = static_cast<unsigned char>(time.day);
    buffer[4] = static_cast<unsigned char>(time.hour);
    buffer[5] = static_cast<unsigned char>(time.minute);
    buffer[6] = static_cast<unsigned char>(time.second);
    return buffer;
}

} // namespace tollex
