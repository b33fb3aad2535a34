// Helpers of the editor's tests: throwaway folders and files, file times from outside the
// program, and recording stand-ins for the modal boxes.
#pragma once

#include "forms_test_support.h"
#include "local_date_time.h"

#include <windows.h>

#include <string>
#include <vector>

namespace tollex::editor::testing {

// A fresh folder under the temporary folder, removed with everything in it at the end.
class TempFolder {
public:
    explicit TempFolder(const std::string& name = "quillet");
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    const std::string& Path() const { return path_; }
    // Creates a file (and the folders above it) of `size` bytes; returns its full path.
    std::string File(const std::string& relative, std::size_t size = 16);
    std::string Folder(const std::string& relative);

private:
    std::string path_;
};

// UTC file time of a local date-time in the zone in force (TZ=CST-8 in the test runs).
FILETIME LocalToFileTime(const LocalDateTime& dt);
struct FileTimes {
    FILETIME creation{}, lastAccess{}, lastWrite{};
};
FileTimes TimesOf(const std::string& path);     // read through a handle of our own
bool SetTimes(const std::string& path, const FileTimes& times);
bool SameTime(const FILETIME& a, const FILETIME& b);

using forms::testing::Pump;
using forms::testing::RecordingBoxes;


} // namespace tollex::editor::testing
