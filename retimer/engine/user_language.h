// The program's language: --language=, else the user's UI language; and the system's words
// for an error number inside a reason.
#pragma once

#include "retimer/logic/reason_texts.h"

#include <optional>

namespace tollex::retimer {

// Sets retime::Speech() once at the start.
void ChooseLanguage(std::optional<retime::Language> chosen);

} // namespace tollex::retimer
