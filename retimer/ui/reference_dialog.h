// The modal box that asks when a reference recording really ended: a date-time field, 确定
// and 取消; its template is built in memory.
#pragma once

#include "core/local_date_time.h"

#include <windows.h>

#include <functional>
#include <optional>
#include <string>

namespace tollex::retimer::ui {

inline constexpr int kReferencePickerId = 300;

// What a time given would do wrong, in words; none when it is fine.
using ReferenceCheck = std::function<std::optional<std::wstring>(const LocalDateTime& real)>;

// The time given (`initial` first); none when cancelled. A time `refuse` has words for is not
// taken: they are shown, and the dialog stays.
std::optional<LocalDateTime> AskReferenceTime(HWND owner, const LocalDateTime& initial,
                                              const ReferenceCheck& refuse = nullptr);

} // namespace tollex::retimer::ui
