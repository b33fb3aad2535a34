#include "retimer/logic/stamp.h"

#include "core/civil_time.h"
#include "retimer/logic/digits.h"

#include <limits>

namespace tollex::retime {

namespace {

bool IsDigit(char16_t c) { return c >= u'0' && c <= u'9'; }

// Reads exactly `width` digits at text[pos].
template <typename Char>
bool Digits(std::basic_string_view<Char> text, std::size_t pos, std::size_t width, int& value) {
    if (pos + width > text.size())
        return false;
    value = 0;
    for (std::size_t i = pos; i < pos + width; ++i) {
        if (!IsDigit(static_cast<char16_t>(text[i])))
            return false;
        value = value * 10 + (text[i] - '0');
    }
    return true;
}

template <typename Char> std::optional<LocalDateTime> ParseStampOf(std::basic_string_view<Char> t) {
    LocalDateTime dt;
    if (t.size() != 19 || t[4] != '-' || t[7] != '-' || t[10] != ' ' || t[13] != ':' || t[16] != ':')
        return std::nullopt;
    if (!Digits(t, 0, 4, dt.year) || !Digits(t, 5, 2, dt.month) || !Digits(t, 8, 2, dt.day) ||
        !Digits(t, 11, 2, dt.hour) || !Digits(t, 14, 2, dt.minute) || !Digits(t, 17, 2, dt.second))
        return std::nullopt;
    if (!IsValidDate(dt.year, dt.month, dt.day) || !IsValidTime(dt.hour, dt.minute, dt.second))
        return std::nullopt;
    return dt;
}

// More than any two file times of four-digit years lie apart, and far from overflowing ticks.
constexpr std::int64_t kMaxShiftDays = 10'000LL * 366;

template <typename Char> std::optional<Ticks> ParseShiftOf(std::basic_string_view<Char> t) {
    std::size_t i = 0;
    bool negative = false;
    if (i < t.size() && (t[i] == '+' || t[i] == '-'))
        negative = t[i++] == '-';
    // Days are the digits before a '.', when there is one.
    std::int64_t days = 0;
    if (const auto dot = t.find(static_cast<Char>('.'), i); dot != t.npos) {
        if (dot == i)
            return std::nullopt;
        for (; i < dot; ++i) {
            if (!IsDigit(static_cast<char16_t>(t[i])))
                return std::nullopt;
            days = days * 10 + (t[i] - '0');
            if (days > kMaxShiftDays)
                return std::nullopt;
        }
        ++i;
    }
    int hours = 0, minutes = 0, seconds = 0;
    if (t.size() - i != 8 || t[i + 2] != ':' || t[i + 5] != ':' || !Digits(t, i, 2, hours) ||
        !Digits(t, i + 3, 2, minutes) || !Digits(t, i + 6, 2, seconds) || hours > 23 || minutes > 59 || seconds > 59)
        return std::nullopt;
    const Ticks magnitude = ((days * 24 + hours) * 3600 + minutes * 60 + seconds) * kSecond;
    return negative ? -magnitude : magnitude;
}

} // namespace

std::optional<LocalDateTime> ParseStamp(std::string_view text) { return ParseStampOf(text); }
std::optional<LocalDateTime> ParseStamp(std::u16string_view text) { return ParseStampOf(text); }
std::optional<Ticks> ParseShift(std::string_view text) { return ParseShiftOf(text); }
std::optional<Ticks> ParseShift(std::u16string_view text) { return ParseShiftOf(text); }

std::string FormatStamp(const LocalDateTime& dt) {
    std::string text;
    AppendDecimal(text, dt.year, 4);
    text.push_back('-');
    AppendDecimal(text, dt.month, 2);
    text.push_back('-');
    AppendDecimal(text, dt.day, 2);
    text.push_back(' ');
    AppendDecimal(text, dt.hour, 2);
    text.push_back(':');
    AppendDecimal(text, dt.minute, 2);
    text.push_back(':');
    AppendDecimal(text, dt.second, 2);
    return text;
}

std::string FormatLocal(Ticks utc, Ticks offset) { return FormatStamp(UtcToLocal(utc, offset)); }

std::string FormatLocal(Ticks utc, const Clock& clock, VolumeKind volume) {
    return FormatLocal(utc, clock.OffsetAt(utc, volume));
}

std::string FormatShift(Ticks shift) {
    // Whole seconds; a shift is never finer.
    std::int64_t s = shift / kSecond;
    std::string text(1, s < 0 ? '-' : '+');
    if (s < 0)
        s = -s;
    if (const std::int64_t days = s / 86400; days != 0) {
        AppendDecimal(text, days);
        text.push_back('.');
    }
    s %= 86400;
    AppendDecimal(text, s / 3600, 2);
    text.push_back(':');
    AppendDecimal(text, s / 60 % 60, 2);
    text.push_back(':');
    AppendDecimal(text, s % 60, 2);
    return text;
}

Ticks LocalToUtc(const LocalDateTime& local, Ticks offset) { return DateTimeToTicks(local) - offset; }

LocalDateTime UtcToLocal(Ticks utc, Ticks offset) { return TicksToDateTime(utc + offset); }

} // namespace tollex::retime
