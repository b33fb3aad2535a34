#include "core/stamp_text.h"

#include <algorithm>
#include <cstdio>

namespace tollex {

namespace {

// Byte positions (from 1) and widths of the six numeric fields of a stamp text.
struct FieldSpan {
    int position;
    int length;
};
constexpr FieldSpan kYear{1, 4}, kMonth{7, 2}, kDay{11, 2}, kHour{16, 2}, kMinute{20, 2},
    kSecond{24, 2};

bool IsBlankByte(char c) {
    return static_cast<unsigned char>(c) <= 0x20;
}

} // namespace

std::string DateTimeToStampText(const LocalDateTime& dt) {
    // Clamping keeps the fixed layout for values no conversion of ours produces.
    const auto two = [](int v) { return std::clamp(v, 0, 99); };
    char buffer[64];
    // "%04d年%02d月%02d日 %02d时%02d分%02d秒", the literals as GBK bytes.
    const int n = std::snprintf(buffer, sizeof buffer,
                                "%04d"
                                "\xC4\xEA"
                                "%02d"
                                "\xD4\xC2"
                                "%02d"
                                "\xC8\xD5"
                                " %02d"
                                "\xCA\xB1"
                                "%02d"
                                "\xB7\xD6"
                                "%02d"
                                "\xC3\xEB",
                                std::clamp(dt.year, 0, 9999), two(dt.month), two(dt.day),
                                two(dt.hour), two(dt.minute), two(dt.second));
    return std::string(buffer, n > 0 ? static_cast<std::size_t>(n) : 0);
}

int StampTextField(std::string_view text, int position, int length) {
    if (position < 1 || length <= 0 || static_cast<std::size_t>(position - 1) >= text.size())
        return 0;
    std::string_view field = text.substr(position - 1, length);
    while (!field.empty() && IsBlankByte(field.front()))
        field.remove_prefix(1);
    while (!field.empty() && IsBlankByte(field.back()))
        field.remove_suffix(1);
    if (field.empty())
        return 0;
    // A field is at most four digits wide, so the value cannot overflow; a longer span given
    // by a caller is still parsed without overflow by refusing more than nine digits.
    std::size_t start = field.front() == '+' || field.front() == '-' ? 1 : 0;
    if (start == field.size() || field.size() - start > 9)
        return 0;
    int value = 0;
    for (std::size_t i = start; i < field.size(); ++i) {
        if (field[i] < '0' || field[i] > '9')
            return 0;
        value = value * 10 + (field[i] - '0');
    }
    return field.front() == '-' ? -value : value;
}

bool StampTextToDateTime(std::string_view text, LocalDateTime& dt) {
    // All six fields are read before any is tested.
    const LocalDateTime read{StampTextField(text, kYear.position, kYear.length),
                             StampTextField(text, kMonth.position, kMonth.length),
                             StampTextField(text, kDay.position, kDay.length),
                             StampTextField(text, kHour.position, kHour.length),
                             StampTextField(text, kMinute.position, kMinute.length),
                             StampTextField(text, kSecond.position, kSecond.length)};
    if (IsValidDate(read.year, read.month, read.day) &&
        IsValidTime(read.hour, read.minute, read.second)) {
        dt = read;
        return true;
    }
    dt = LocalDateTime{};
    return false;
}

bool FileDateToDateTime(std::uint32_t packed, LocalDateTime& dt) {
    const std::uint32_t date = packed >> 16;
    const std::uint32_t time = packed & 0xFFFF;
    const LocalDateTime read{
        1980 + static_cast<int>(date >> 9),   static_cast<int>((date >> 5) & 0x0F),
        static_cast<int>(date & 0x1F),        static_cast<int>(time >> 11),
        static_cast<int>((time >> 5) & 0x3F), 2 * static_cast<int>(time & 0x1F)};
    if (!IsValidDate(read.year, read.month, read.day) ||
        !IsValidTime(read.hour, read.minute, read.second))
        return false;
    dt = read;
    return true;
}

std::uint32_t DateTimeToFileDate(const LocalDateTime& dt) {
    if (dt.year < 1980 || dt.year > 2099)
        return 0;
    const std::uint32_t date = (static_cast<std::uint32_t>(dt.year - 1980) << 9) |
                               (static_cast<std::uint32_t>(dt.month) << 5) |
                               static_cast<std::uint32_t>(dt.day);
    const std::uint32_t time = (static_cast<std::uint32_t>(dt.hour) << 11) |
                               (static_cast<std::uint32_t>(dt.minute) << 5) |
                               (static_cast<std::uint32_t>(dt.second) >> 1);
    return (date << 16) | (time & 0xFFFF);
}

} // namespace tollex
