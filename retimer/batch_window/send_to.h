// The shortcut to this program in the user's "SendTo" folder: made, found and removed, and
// only ever our own (named as the window, pointing at a retimer.exe).
#pragma once

#include <optional>
#include <string>

namespace tollex::retimer::batch_window {

// The shortcut's full path; nothing when the system names no SendTo folder.
std::optional<std::wstring> SendToShortcutPath();

// A shortcut of ours is there.
bool HasSendToShortcut();

// Makes (or replaces) the shortcut to `program`.
bool MakeSendToShortcut(const std::wstring& program);

// Deletes the shortcut if it is ours; a file of that name that is not is left alone. True
// when no shortcut of ours is left.
bool RemoveSendToShortcut();

} // namespace tollex::retimer::batch_window
