// The masked edit kind for a time field ("!9999年99月99日 99时99分99秒;1;_"): an EDIT whose
// text and caret are kept by StampMask, in byte positions. The control underneath shows the
// display text ("_" for an empty digit); WM_GETTEXT gives the 27-byte text with spaces,
// WM_SETTEXT takes a stamp text, and EM_GETSEL / EM_SETSEL speak byte positions whether the
// system's EDIT counts bytes (Windows) or characters (Wine).
#pragma once

#include "forms/controls.h"

namespace tollex::forms {

extern const ControlKind kStampEdit;

// Context-menu command IDs of a time field.
enum StampEditCommand : int {
    kStampUndo = 0x300,
    kStampCut,
    kStampCopy,
    kStampPaste,
    kStampDelete,
    kStampSelectAll
};

} // namespace tollex::forms
