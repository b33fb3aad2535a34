#include "retimer/ui/clock_line_view.h"

#include <commctrl.h>

namespace tollex::retimer::ui {

bool ShowClockLine(HWND line, const std::wstring& text) {
    const bool shown = ::IsWindowVisible(line) != FALSE;
    ::SetWindowTextW(line, text.c_str());
    ::ShowWindow(line, text.empty() ? SW_HIDE : SW_SHOWNA);
    return shown == text.empty();
}

COLORREF BandBackground(Band band) {
    switch (band) {
    case Band::kWrong:
        return RGB(255, 226, 196);
    case Band::kWrongNext:
        return RGB(255, 204, 160);
    case Band::kUndecided:
        return RGB(232, 222, 255);
    case Band::kUndecidedNext:
        return RGB(214, 200, 250);
    case Band::kNone:
        break;
    }
    return ::GetSysColor(COLOR_WINDOW);
}

bool ProposeWay(const ClockLine& found, const CorrectionPanel& panel, int recorderWay, HWND picker, HWND list,
                const std::vector<int>& rows) {
    if (!rows.empty()) {
        ListView_SetItemState(list, -1, 0, LVIS_SELECTED | LVIS_FOCUSED);
        for (const int row : rows)
            ListView_SetItemState(list, row, LVIS_SELECTED, LVIS_SELECTED);
        ListView_SetItemState(list, rows.front(), LVIS_FOCUSED, LVIS_FOCUSED);
        ListView_EnsureVisible(list, rows.front(), FALSE);
    }
    if (found.recorderNow) {
        panel.Choose(recorderWay);
        ::SetFocus(picker);
    } else if (!rows.empty()) {
        ::SetFocus(list);
    }
    return found.recorderNow || !rows.empty();
}

} // namespace tollex::retimer::ui
