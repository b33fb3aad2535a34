// What the retimer's windows share: their private messages, the cells' backgrounds, control
// texts, check-box helpers, plan counts, date-time fields.
#pragma once

#include "local_date_time.h"
#include "plan.h"

#include <windows.h>

#include <algorithm>
#include <string>

namespace tollex::retimer::window {

// Posted to the window by its worker threads.
inline constexpr UINT kLengthsReady = WM_APP + 1;
inline constexpr UINT kRunProgress = WM_APP + 2;
inline constexpr UINT kRunDone = WM_APP + 3;
inline constexpr UINT kStartFilesListed = WM_APP + 5;
inline constexpr UINT kSendToChecked = WM_APP + 6;

// The backgrounds of the list cells that stand out: a time that changes, a file done, one that
// failed, a reference.
inline constexpr COLORREF kChangedBackground = RGB(255, 246, 204);
inline constexpr COLORREF kDoneBackground = RGB(222, 244, 222);
inline constexpr COLORREF kFailedBackground = RGB(255, 224, 224);
inline constexpr COLORREF kReferenceBackground = RGB(220, 236, 255);

inline std::wstring WindowText(HWND hwnd) {
    std::wstring text(static_cast<std::size_t>(::GetWindowTextLengthW(hwnd)) + 1, L'\0');
    text.resize(static_cast<std::size_t>(::GetWindowTextW(hwnd, text.data(), static_cast<int>(text.size()))));
    return text;
}

// The number a digits field holds (its digits only, at most nine of them).
inline long long Digits(HWND edit) {
    long long value = 0;
    for (wchar_t c : WindowText(edit))
        if (c >= L'0' && c <= L'9' && value < 100'000'000)
            value = value * 10 + (c - L'0');
    return value;
}

inline bool Checked(HWND button) { return ::SendMessageW(button, BM_GETCHECK, 0, 0) == BST_CHECKED; }

inline void Check(HWND button, bool on) {
    ::SendMessageW(button, BM_SETCHECK, on ? BST_CHECKED : BST_UNCHECKED, 0);
}

// A local date-time as the date-time picker takes it.
inline SYSTEMTIME ToSystemTime(const LocalDateTime& dt) {
    SYSTEMTIME st{};
    st.wYear = static_cast<WORD>(dt.year);
    st.wMonth = static_cast<WORD>(dt.month);
    st.wDay = static_cast<WORD>(dt.day);
    st.wHour = static_cast<WORD>(dt.hour);
    st.wMinute = static_cast<WORD>(dt.minute);
    st.wSecond = static_cast<WORD>(dt.second);
    return st;
}

inline std::size_t Planned(const retime::Plan& plan) {
    return static_cast<std::size_t>(std::count_if(plan.entries.begin(), plan.entries.end(), [](const auto& e) {
        return e.outcome == retime::Outcome::kPlanned;
    }));
}

} // namespace tollex::retimer::window
