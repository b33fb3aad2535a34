// Showing the main form at program start by the show request the starter made.
#pragma once

#include "forms/form.h"

#include <functional>

namespace tollex::editor {

// 3 (SW_SHOWMAXIMIZED): maximised; 7 (SW_SHOWMINNOACTIVE): minimised, shown normal when first
// restored; anything else, 0 (SW_HIDE) included: normal. Always centred on the screen.
int ShowStateFor(int showRequest);

// ShowWindow, or what a test puts in its place.
using ShowWindowFunction = std::function<BOOL(HWND, int)>;

// Shows the form; one owned by the program's application window (its taskbar entry): the entry is
// made visible without activation, then the form is centred and shown; a minimised start minimises
// the entry alone, and the entry shows the form at its first restore. A form of its own shows in
// the state itself.
void ShowMainForm(forms::Form& form, int showRequest,
                  const ShowWindowFunction& showWindow = ::ShowWindow);

} // namespace tollex::editor
