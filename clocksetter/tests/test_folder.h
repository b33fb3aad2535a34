// Throwaway folders for the clock setter's tests (the shared ones, with ANSI paths), copies of
// the program and of the simulated recorder library, the simulator's settings file, and its
// call log.
#pragma once

#include "tests/support/throwaway_folder.h"

#include <windows.h>

#include <optional>
#include <string>
#include <vector>

namespace tickora_test {

// Which build of the simulated library to place.
enum class Sim { Working, NullObject, NoExport };

// The built file beside the test executable: tickora.exe or a simulator variant.
std::string BuiltProgram();
std::string BuiltSim(Sim variant);

// A new empty folder under the system's temporary folder, removed with its contents at the
// end. `path` ends in a backslash.
class TempFolder {
public:
    explicit TempFolder(const std::string& hint = "t");
    // A subfolder of `parent` (which must outlive it; removal is left to the outermost).
    TempFolder(const TempFolder& parent, const std::string& name);

    const std::string& Path() const { return path_; }
    bool Valid() const { return valid_; }

private:
    std::optional<tollex::test_support::ThrowawayFolder> owned_;
    std::string path_;
    bool valid_ = false;
};

struct SimSettings {
    int devices = 1;
    int commandResult = 1;
};

// Copies a simulator variant into `folder` as Hardware.dll and writes its settings, with the
// log in `folder`sim.log. Returns the log's path ("" on failure).
std::string PlaceSim(const std::string& folder, Sim variant, const SimSettings& settings = {});
bool CopyProgram(const std::string& folder);

bool FileExists(const std::string& path);
// The log's lines (empty when there is no log).
std::vector<std::string> ReadLines(const std::string& path);

} // namespace tickora_test
