// Showing the main form at program start by the show request the starter made.
#pragma once

#include "form.h"

namespace tollex::editor {

// 3 (SW_SHOWMAXIMIZED): maximised; 7 (SW_SHOWMINNOACTIVE): minimised, shown normal when first
// restored; anything else, 0 (SW_HIDE) included: normal. Always centred on the screen.
int ShowStateFor(int showRequest);
void ShowMainForm(forms::Form& form, int showRequest);

} // namespace tollex::editor
