// Which drives are removable (a recorder plugged in): the system's word, or for tests the
// roots that TOLLEX_RETIMER_TEST_REMOVABLE's file names.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace tollex::retimer::ui {

// The lines of the file TOLLEX_RETIMER_TEST_REMOVABLE names (UTF-8, one root a line), read again
// at every call; none when the variable is not set.
std::optional<std::vector<std::wstring>> RemovableSeamRoots();

// Whether `path` (a full path) lies on a removable drive: GetDriveTypeW of its volume, or below
// one of the seam's roots when it is set.
bool OnRemovableDrive(const std::wstring& path);

} // namespace tollex::retimer::ui
