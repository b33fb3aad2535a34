#include "forms/command_button.h"

namespace tollex::forms {

const ControlKind kDefaultButton{"BUTTON", BS_DEFPUSHBUTTON | WS_TABSTOP, 0, false,
                                 /*pushButton=*/true};

} // namespace tollex::forms
