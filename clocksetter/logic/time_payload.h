// The clock setter's local time record and the 7-byte time payload that sets the recorder's
// clock (command 21).
#pragma once

#include <array>
#include <cstdint>
#include <ctime>
#include <optional>

namespace tollex {

// The fields in the order of the Windows SYSTEMTIME structure. Day of week and milliseconds
// are carried but neither filled nor read.
struct LocalTimeRecord {
    std::uint16_t year = 0;
    std::uint16_t month = 0;
    std::uint16_t dayOfWeek = 0;
    std::uint16_t day = 0;
    std::uint16_t hour = 0;
    std::uint16_t minute = 0;
    std::uint16_t second = 0;
    std::uint16_t milliseconds = 0;
};

inline constexpr int kSetClockCommand = 21;
inline constexpr int kTimePayloadLength = 7;
inline constexpr std::size_t kCommandBufferSize = 20;
inline constexpr std::size_t kCommandOutputSize = 5;

using CommandBuffer = std::array<unsigned char, kCommandBufferSize>;

// The record from the C run time's local breakdown (localtime); nothing when there is none.
std::optional<LocalTimeRecord> LocalTimeRecordFrom(const std::tm* local);

// A zero-filled 20-byte buffer with the payload at its start: year low byte, year high byte,
// month, day, hour, minute, second, each a plain unsigned number.
CommandBuffer PackTimePayload(const LocalTimeRecord& time);

} // namespace tollex
