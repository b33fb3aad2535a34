#include "forms/controls.h"

namespace tollex::forms {

const ControlKind kLabel{"STATIC", SS_LEFT | SS_NOPREFIX, 0};
const ControlKind kEdit{"EDIT", ES_LEFT | ES_AUTOHSCROLL | WS_TABSTOP, WS_EX_CLIENTEDGE};
const ControlKind kReadOnlyEdit{"EDIT", ES_LEFT | ES_AUTOHSCROLL | ES_READONLY | WS_TABSTOP,
                                WS_EX_CLIENTEDGE};
const ControlKind kCheckBox{"BUTTON", BS_AUTOCHECKBOX | WS_TABSTOP, 0};
const ControlKind kGroupBox{"BUTTON", BS_GROUPBOX, WS_EX_CONTROLPARENT, /*container=*/true};
const ControlKind kButton{"BUTTON", BS_PUSHBUTTON | WS_TABSTOP, 0, false, /*pushButton=*/true};

} // namespace tollex::forms
