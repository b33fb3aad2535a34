// What the retimer's windows share: their private messages and timer, the cells' backgrounds,
// the custom draw up to them and the headers' words, and plan counts.
#pragma once

#include "retimer/logic/plan.h"

#include <windows.h>
#include <commctrl.h>

#include <algorithm>
#include <optional>
#include <string>

namespace tollex::retimer::ui {

// Posted to the window by its worker threads.
inline constexpr UINT kLengthsReady = WM_APP + 1;
inline constexpr UINT kRunProgress = WM_APP + 2;
inline constexpr UINT kRunDone = WM_APP + 3;
inline constexpr UINT kStartFilesListed = WM_APP + 5;
inline constexpr UINT kSendToChecked = WM_APP + 6;
inline constexpr UINT kClockChecked = WM_APP + 7;

// Its lengths are queued when it fires.
inline constexpr UINT_PTR kLengthsTimer = 1;

// The backgrounds of the list cells that stand out: a time that changes, a file done, one that
// failed, a reference.
inline constexpr COLORREF kChangedBackground = RGB(255, 246, 204);
inline constexpr COLORREF kDoneBackground = RGB(222, 244, 222);
inline constexpr COLORREF kFailedBackground = RGB(255, 224, 224);
inline constexpr COLORREF kReferenceBackground = RGB(220, 236, 255);

// A column's words as its header holds them: with a blank after them. The header draws its
// words clipped to the width it measures for them, and a font can draw its last glyph past
// that width (the prefix's 12 px font cuts "Import to" to "Import tc"); the blank leaves it room.
inline std::wstring HeaderWords(const wchar_t* words) { return std::wstring(words) + L' '; }

// A list's custom draw up to its cells: the answer for the stages before a cell's, or nothing at
// a cell's, which is then set to the text colour on the window colour for the caller to mark.
inline std::optional<LRESULT> CellDrawStage(NMLVCUSTOMDRAW& draw) {
    if (draw.nmcd.dwDrawStage == CDDS_PREPAINT)
        return CDRF_NOTIFYITEMDRAW;
    if (draw.nmcd.dwDrawStage == CDDS_ITEMPREPAINT)
        return CDRF_NOTIFYSUBITEMDRAW;
    if (draw.nmcd.dwDrawStage != (CDDS_ITEMPREPAINT | CDDS_SUBITEM))
        return CDRF_DODEFAULT;
    draw.clrText = ::GetSysColor(COLOR_WINDOWTEXT);
    draw.clrTextBk = ::GetSysColor(COLOR_WINDOW);
    return std::nullopt;
}

inline std::size_t Planned(const retime::Plan& plan) {
    return static_cast<std::size_t>(std::count_if(plan.entries.begin(), plan.entries.end(), [](const auto& e) {
        return e.outcome == retime::Outcome::kPlanned;
    }));
}

} // namespace tollex::retimer::ui
