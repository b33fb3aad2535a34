// A whole run of the batch corrector from its parsed command line: list, plan, then preview or
// journal and apply; or undo a journal. Gives the exit code: 0 all done, 1 some failed, 2 bad
// arguments.
#pragma once

#include "arguments.h"

namespace tollex::retimer {

class Console;

int RunCorrection(const retime::Arguments& arguments, Console& console);
int RunUndo(const retime::Arguments& arguments, Console& console);

} // namespace tollex::retimer
