#include "retimer/logic/posix_zone.h"

#include "core/civil_time.h"

namespace tollex::retime {

namespace {

constexpr Ticks kHour = 3600 * kSecond;
constexpr Ticks kYears10000 = 10'000LL * 366 * kDay;

class Reader {
public:
    explicit Reader(std::string_view text) : text_(text) {}
    bool AtEnd() const { return pos_ == text_.size(); }
    bool Take(char c) {
        if (pos_ < text_.size() && text_[pos_] == c) {
            ++pos_;
            return true;
        }
        return false;
    }
    bool Name() {
        std::size_t n = 0;
        while (pos_ + n < text_.size() && ((text_[pos_ + n] | 0x20) >= 'a' && (text_[pos_ + n] | 0x20) <= 'z'))
            ++n;
        pos_ += n;
        return n >= 3;
    }
    bool Number(int& value, int digits, int max) {
        int n = 0;
        value = 0;
        while (n < digits && pos_ < text_.size() && text_[pos_] >= '0' && text_[pos_] <= '9') {
            value = value * 10 + (text_[pos_++] - '0');
            ++n;
        }
        return n > 0 && value <= max;
    }
    // [+|-]hh[:mm[:ss]], as ticks.
    bool Time(Ticks& value) {
        const bool negative = Take('-');
        if (!negative)
            Take('+');
        int h = 0, m = 0, s = 0;
        if (!Number(h, 2, 24) || (Take(':') && (!Number(m, 2, 59) || (Take(':') && !Number(s, 2, 59)))))
            return false;
        value = ((h * 60 + m) * 60 + s) * kSecond;
        if (negative)
            value = -value;
        return true;
    }
    bool Month(int& month, int& week, int& weekday) {
        return Take('M') && Number(month, 2, 12) && month >= 1 && Take('.') && Number(week, 1, 5) && week >= 1 &&
               Take('.') && Number(weekday, 1, 6);
    }

private:
    std::string_view text_;
    std::size_t pos_ = 0;
};

// 0 Sunday .. 6 Saturday; 1601-01-01 was a Monday.
int Weekday(Ticks dayStart) {
    const Ticks days = dayStart / kDay - (dayStart % kDay < 0);
    return static_cast<int>(((days + 1) % 7 + 7) % 7);
}

} // namespace

std::optional<PosixZone> PosixZone::Parse(std::string_view text) {
    Reader r(text);
    PosixZone zone;
    Ticks west = 0;
    if (!r.Name() || !r.Time(west))
        return std::nullopt;
    zone.standard_ = -west;
    if (r.AtEnd())
        return zone;
    if (!r.Name())
        return std::nullopt;
    zone.hasDaylight_ = true;
    zone.daylight_ = zone.standard_ + kHour;
    if (!r.AtEnd() && !r.Take(',')) {
        if (!r.Time(west))
            return std::nullopt;
        zone.daylight_ = -west;
        if (!r.AtEnd() && !r.Take(','))
            return std::nullopt;
    }
    zone.start_ = {3, 2, 0, 2 * kHour};
    zone.end_ = {11, 1, 0, 2 * kHour};
    if (r.AtEnd())
        return zone;
    for (Change* change : {&zone.start_, &zone.end_}) {
        if (change == &zone.end_ && !r.Take(','))
            return std::nullopt;
        if (!r.Month(change->month, change->week, change->weekday))
            return std::nullopt;
        change->at = 2 * kHour;
        if (r.Take('/') && !r.Time(change->at))
            return std::nullopt;
    }
    if (!r.AtEnd())
        return std::nullopt;
    return zone;
}

Ticks PosixZone::ChangeAt(int year, const Change& c, Ticks offsetBefore) {
    const Ticks first = DateTimeToTicks({year, c.month, 1, 0, 0, 0});
    int day = 1 + (c.weekday - Weekday(first) + 7) % 7 + (c.week - 1) * 7;
    if (day > DaysInMonth(year, c.month))
        day -= 7;
    return first + (day - 1) * kDay + c.at - offsetBefore;
}

Ticks PosixZone::OffsetAt(Ticks utc) const {
    // Far beyond the calendar the changes are worked out in, standard time.
    if (!hasDaylight_ || utc < -kYears10000 || utc > kYears10000)
        return standard_;
    const int year = TicksToDateTime(utc + standard_).year;
    if (year < 1 || year > 9999)
        return standard_;
    const Ticks start = ChangeAt(year, start_, standard_);
    const Ticks end = ChangeAt(year, end_, daylight_);
    // South of the equator summer time spans the new year: the start comes after the end.
    const bool summer = start < end ? utc >= start && utc < end : utc >= start || utc < end;
    return summer ? daylight_ : standard_;
}

} // namespace tollex::retime
