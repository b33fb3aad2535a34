// A time zone from a POSIX TZ text, as Wine and the C run time read TZ: "CST-8",
// "CET-1CEST,M3.5.0,M10.5.0/3", "EST5EDT". The rule of every year is the one the text gives.
#pragma once

#include "retimer/logic/wall_clock.h"

#include <optional>
#include <string_view>

namespace tollex::retime {

class PosixZone final : public ZoneRule {
public:
    // STD offset [DST [offset] [,start[/time],end[/time]]]: names of three or more letters,
    // offsets [+|-]hh[:mm[:ss]] west of UTC (DST's default one hour less), changes only as
    // Mm.w.d (week 5 is the last; day 0 is Sunday) at local times (default 02:00:00). A DST
    // without changes takes the United States' rule since 2007, M3.2.0,M11.1.0, as glibc does.
    // Any other text (a zone name such as Europe/Berlin among them) is refused.
    static std::optional<PosixZone> Parse(std::string_view text);

    Ticks OffsetAt(Ticks utc) const override;

private:
    struct Change {
        int month = 0, week = 0, weekday = 0;
        Ticks at = 0; // local time of day, at the offset in force before the change
    };
    // The UTC moment of a change in a year, from the offset in force before it.
    static Ticks ChangeAt(int year, const Change& change, Ticks offsetBefore);

    Ticks standard_ = 0; // local - UTC
    Ticks daylight_ = 0;
    bool hasDaylight_ = false;
    Change start_, end_;
};

} // namespace tollex::retime
