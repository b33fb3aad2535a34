// The copies an earlier import made that this one gives its own times and place
// (retime/import_retime.h): found in the plan by the journals of the journal folder, then each
// checked again through the handle it is moved by, given its times and moved, never over a file.
#pragma once

#include "retimer/engine/import_copy.h"
#include "retimer/logic/import_plan.h"
#include "retimer/logic/import_retime.h"

#include <windows.h>

#include <optional>

#include <string>

namespace tollex::retimer {

// Decides (DecideRetime) each entry already imported by a file of FOLDER whose times are not this
// import's by the import journals of `journalFolder` (empty: the default one), read only where
// there is such an entry; the copies named there are hashed to be told from a changed one. Runs
// after FindAlreadyImported, before AssignDestinations.
void FindCopiesToRetime(retime::ImportPlan& plan, const std::wstring& journalFolder, CopyBuffers& buffers);

// Gives the copy e.retime.from e.times and moves it to e.destination (or the next free name,
// told to `naming` first, which e.destination then holds), once it is checked to be as the plan
// found it: its size, times and bytes (e.retime.sha256). kAlreadyImported when done; kFailed
// with the copy as it was, its times put back, when not.
Copied RetimeCopy(retime::ImportEntry& e, retime::VolumeKind volume, const retime::Clock& clock, CopyBuffers& buffers,
                  const Naming& naming);

} // namespace tollex::retimer
