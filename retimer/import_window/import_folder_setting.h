// Where imports go: the folder last imported to, kept as ImportFolder (REG_SZ) under
// HKCU\Software\Tollex, or else 我的文档\录音.
#pragma once

#include <string>

namespace tollex::retimer::import_window {

// The remembered folder; without one, the Documents folder's 录音 (not made until an import).
std::wstring ImportFolder();
// Writes `folder`; false when it cannot.
bool RememberImportFolder(const std::wstring& folder);

} // namespace tollex::retimer::import_window
