// The modal box that asks when a reference recording really ended: a date-time field, 确定
// and 取消; its template is built in memory.
#pragma once

#include "local_date_time.h"

#include <windows.h>

#include <optional>

namespace tollex::retimer::window {

inline constexpr int kReferencePickerId = 300;

// `initial` is shown first; nothing when the user cancels.
std::optional<LocalDateTime> AskReferenceTime(HWND owner, const LocalDateTime& initial);

} // namespace tollex::retimer::window
