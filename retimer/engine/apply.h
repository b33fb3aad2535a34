// Writing one file's new times, all or nothing: read-only cleared for the write and put back,
// the times set, read back through the handle and judged at the volume's resolution, the old
// times put back when they did not hold.
#pragma once

#include "retimer/logic/plan.h"

namespace tollex::retimer {

struct Applied {
    retime::Outcome outcome = retime::Outcome::kFailed;
    std::string reason;
};

// The entry's file must still have its listed times for the times the entry changes. Times in
// the reasons as the clock reads the file's volume.
Applied ApplyEntry(const retime::PlanEntry& entry, const retime::Clock& clock);

} // namespace tollex::retimer
