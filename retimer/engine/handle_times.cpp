#include "handle_times.h"

#include "listing.h"
#include "stamp.h"

namespace tollex::retimer {

namespace {

const char* TimeName(retime::TimeMask which) {
    return which == retime::kCreation ? "creation" : which == retime::kLastAccess ? "last access" : "last write";
}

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
    return std::string("new ") + TimeName(which) + " time " + retime::FormatLocal(Pick(asked, which), clock, volume) +
           " read back as " + retime::FormatLocal(Pick(got, which), clock, volume) + " (not kept by this volume)";
}

} // namespace tollex::retimer
