// Writing a plan: the journal first (written through and flushed), then each planned file,
// its outcome appended as it is done. The command line and the window both run through it.
#pragma once

#include "retimer/logic/journal.h"
#include "retimer/logic/plan.h"

#include <cstddef>
#include <functional>
#include <string>

namespace tollex::retimer {

struct RunHooks {
    // Asked before each file; true ends the run there, the files not reached left untouched
    // (their outcome stays kPlanned) and the journal without its end line.
    std::function<bool()> cancelled;
    // Before each file is written; `done` files are behind it.
    std::function<void(std::size_t index, std::size_t done)> starting;
    // After a file's outcome is in the plan and in the journal.
    std::function<void(std::size_t index)> finished;
};

struct JournalledRun {
    bool journalled = false; // false: nothing was touched, `error` says why
    std::string error;
    std::wstring journal;
    bool cancelled = false;
};

// Runs `plan`, journalled in `folder` (empty: the default); nothing planned, no journal.
JournalledRun WritePlan(retime::Plan& plan, const retime::Clock& clock, const retime::JournalHeader& header,
                        const std::wstring& folder, const RunHooks& hooks);

} // namespace tollex::retimer
