// The batch corrector's command line: options, PATHs, and the bad argument named when one is
// wrong. Parsing decides everything that needs no file; a bad argument never changes a file.
#pragma once

#include "retimer/logic/import_plan.h"
#include "retimer/logic/plan.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tollex::retime {

struct Arguments {
    Correction correction;
    bool recurse = false;
    bool dryRun = false;
    std::optional<std::u16string> report;
    bool undo = false;
    std::u16string undoJournal; // empty: the newest journal
    std::optional<std::u16string> journalDir;
    // --import-to: the recordings of the PATHs (SOURCEs) are copied to its folder, as given.
    std::optional<ImportOptions> import;
    // --check-clock: the PATHs' (SOURCEs') recordings are checked for a wrong clock; nothing is written.
    bool checkClock = false;
    std::vector<std::u16string> paths;
    bool usage = false;  // no options and no PATH
    bool help = false;   // --help alone: the usage text
    bool window = false; // PATHs and no correction: the window with them listed
};

struct ParsedArguments {
    bool ok = false;
    Arguments arguments;
    std::string error; // UTF-8, names the bad argument
};

// Parses `args` (no program name).
ParsedArguments ParseArguments(const std::vector<std::u16string>& args);

// The usage text (UTF-8), in the program's language.
std::string UsageText();

// A Windows command line split the way the C run time does (backslashes before a quotation
// mark, "" inside quotes); argument 0, the program, by its own simpler rule.
std::vector<std::u16string> SplitWindowsCommandLine(std::u16string_view line);

} // namespace tollex::retime
