// A reason as the English table says it, for tests that read what a reason says.
#pragma once

#include "reason_texts.h"

#include <string>
#include <string_view>

namespace tollex::retime {

inline std::string English(std::string_view reasons) { return ReasonText(reasons, Language::kEnglish); }

} // namespace tollex::retime
