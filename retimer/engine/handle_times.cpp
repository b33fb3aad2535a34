#include "retimer/engine/handle_times.h"

#include "retimer/engine/listing.h"
#include "retimer/logic/reason_codes.h"
#include "retimer/logic/stamp.h"

namespace tollex::retimer {

namespace {

retime::Ticks Pick(const retime::FileTimes& t, retime::TimeMask which) {
    return which == retime::kCreation ? t.creation : which == retime::kLastAccess ? t.lastAccess : t.lastWrite;
}

} // namespace

bool SetTimes(HANDLE file, const retime::FileTimes& t) {
    const FILETIME c = ToFileTime(t.creation), a = ToFileTime(t.lastAccess), w = ToFileTime(t.lastWrite);
    return ::SetFileTime(file, &c, &a, &w);
}

bool GetTimes(HANDLE file, retime::FileTimes& t) {
    FILETIME c{}, a{}, w{};
    if (!::GetFileTime(file, &c, &a, &w))
        return false;
    t = {ToTicks(c), ToTicks(a), ToTicks(w)};
    return true;
}

std::string NotKeptText(const retime::ReadBackVerdict& verdict, const retime::FileTimes& asked,
                        const retime::FileTimes& got, retime::VolumeKind volume, const retime::Clock& clock) {
    const auto which = verdict.firstMismatch;
    return retime::Reason(retime::Why::kNotKept,
                          {retime::TimeWord(which), retime::FormatLocal(Pick(asked, which), clock, volume),
                           retime::FormatLocal(Pick(got, which), clock, volume)});
}

} // namespace tollex::retimer
