// The recorder known by its volume and remembered across imports, in the user's registry under
// HKCU\Software\Tollex\Recorders\<serial>-<label>.
#pragma once

#include "retimer/logic/remembered_recorder.h"

#include <windows.h>

#include <optional>
#include <string>
#include <vector>

namespace tollex::retimer {

// Which recorder a path lies on: its volume's root ("E:\") and the name of its memory. None for
// a volume whose serial tells nothing (retime::MeansNoMemory), or that cannot be asked.
struct RecorderIdentity {
    std::wstring root;
    std::u16string name;
};
std::optional<RecorderIdentity> IdentifyRecorder(const std::wstring& path);

// The memory of one recorder. HKCU\Software\Tollex\Recorders holds it, or (tests only) the key
// below HKCU that TOLLEX_RETIMER_TEST_RECORDERS_KEY names, which must lie below
// Software\Tollex\Test\; a value there that does not turns the memory off.
class RecorderMemory {
public:
    explicit RecorderMemory(std::u16string name);

    // What is remembered, or none. Recordings whose path is not one this program writes are left
    // out.
    std::optional<retime::RecorderMemo> Read() const;
    // ERROR_SUCCESS, or the registry's error (the last one met: a recording whose path is longer
    // than a value's name can be is left out, the others written).
    LONG Write(const retime::RecorderMemo& memo) const;
    // The user said the times are right (or took it back); the rest stays.
    LONG SetDismissed(bool dismissed) const;
    // The clock setter was started for it at `at` (UTC); the rest stays.
    LONG SetClockSet(retime::Ticks at) const;

private:
    std::wstring key_; // below HKCU; empty: no memory
};

// The recorders the `sources` (full paths) lie on, each once, in the order first met.
std::vector<RecorderIdentity> RecordersOf(const std::vector<std::wstring>& sources);
// The last recordings remembered of those recorders, as their paths read now (root and the
// remembered path below it): what retime::CheckClock takes.
std::vector<retime::RememberedRecording> RememberedOf(const std::vector<RecorderIdentity>& recorders);
// Each recorder of `recorders` that `imported` (full paths, corrected ends) took recordings from
// remembers them, the time `at` and the `offset`, after an import.
void RememberImported(const std::vector<RecorderIdentity>& recorders,
                      const std::vector<retime::RememberedRecording>& imported, retime::Ticks at,
                      std::optional<retime::Ticks> offset);

} // namespace tollex::retimer
