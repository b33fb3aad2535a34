// Helpers of the editor's tests: the shared throwaway folders and file times with the editor's
// ANSI (GBK) paths and FILETIMEs, converted at this edge, and recording stand-ins for the
// modal boxes.
#pragma once

#include "forms/tests/forms_test_support.h"
#include "core/local_date_time.h"
#include "tests/support/throwaway_folder.h"

#include <windows.h>

#include <string>

namespace tollex::editor::testing {

// A fresh folder under the temporary folder, removed with everything in it at the end.
class TempFolder {
public:
    explicit TempFolder(const std::string& name = "quillet");
    const std::string& Path() const { return path_; }
    // Creates a file (and the folders above it) of `size` bytes; returns its full path.
    std::string File(const std::string& relative, std::size_t size = 16) const;
    std::string Folder(const std::string& relative) const;

private:
    test_support::ThrowawayFolder folder_;
    std::string path_;
};

// UTC file time of a local date-time in the zone in force (TZ=CST-8 in the test runs).
FILETIME LocalToFileTime(const LocalDateTime& dt);
struct FileTimes {
    FILETIME creation{}, lastAccess{}, lastWrite{};
};
FileTimes TimesOf(const std::string& path); // zeros when it cannot be read
bool SetTimes(const std::string& path, const FileTimes& times);
bool SameTime(const FILETIME& a, const FILETIME& b);

using forms::testing::Pump;
using forms::testing::RecordingBoxes;

} // namespace tollex::editor::testing
