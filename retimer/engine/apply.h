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

// Writes the entry's times where its file still has the listed ones they change. Times in the
// reasons as the clock reads its volume.
Applied ApplyEntry(const retime::PlanEntry& entry, const retime::Clock& clock);

} // namespace tollex::retimer
