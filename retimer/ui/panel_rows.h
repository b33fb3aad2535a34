// The correction panel's rows in a window's control table, from the window's IDs and language:
// the shift with its sign and fields, the references with their hint, the recorder's time with
// its picker. Each window splices them in at its place in its tab order.
#pragma once

#include "win32/child_controls.h"
#include "retimer/ui/model/panel_ids.h"
#include "retimer/ui/model/texts.h"

#include <windows.h>
#include <commctrl.h>

#include <algorithm>
#include <array>

namespace tollex::retimer::ui {

struct PanelRows {
    std::array<win::ChildControl, 15> shift;    // the option, later and earlier, the four fields
    std::array<win::ChildControl, 2> reference; // the option and its hint
    std::array<win::ChildControl, 2> recorder;  // the option and its picker
};

// The panel's rows. The first way starts the ways' tab group: no correction where the window
// has it (its own row), else the shift. The sign is two options of its own group, which the days
// field ends: a drop-down list would cost a pop-up window, the control that costs most to make
// under Wine.
constexpr PanelRows PanelRowsOf(const PanelIds& ids, retime::Language l) {
    using win::ChildControl;
    constexpr DWORD kWay = WS_TABSTOP | BS_RADIOBUTTON;
    constexpr DWORD kNumber = WS_TABSTOP | ES_NUMBER | ES_RIGHT | ES_AUTOHSCROLL;
    constexpr DWORD kArrows = UDS_SETBUDDYINT | UDS_ARROWKEYS | UDS_NOTHOUSANDS;
    constexpr DWORD kUnit = SS_LEFT | SS_CENTERIMAGE;
    const texts::Text units[] = {texts::kDays, texts::kHours, texts::kMinutes, texts::kSeconds};
    PanelRows rows{};
    rows.shift[0] = {ids.shift, WC_BUTTONW, texts::kByShift.In(l), kWay | (ids.none ? 0 : WS_GROUP)};
    rows.shift[1] = {ids.later, WC_BUTTONW, texts::kLater.In(l), WS_TABSTOP | WS_GROUP | BS_AUTORADIOBUTTON};
    rows.shift[2] = {ids.earlier, WC_BUTTONW, texts::kEarlier.In(l), BS_AUTORADIOBUTTON};
    for (std::size_t i = 0; i < ids.fields.size(); ++i) {
        const NumberField& f = ids.fields[i];
        rows.shift[3 + 3 * i] = {f.edit, WC_EDITW, L"0", kNumber | (i == 0 ? WS_GROUP : 0), WS_EX_CLIENTEDGE};
        rows.shift[4 + 3 * i] = {f.spin, UPDOWN_CLASSW, L"", kArrows};
        rows.shift[5 + 3 * i] = {f.unit, WC_STATICW, units[i].In(l), kUnit};
    }
    rows.reference[0] = {ids.reference, WC_BUTTONW, texts::kByReference.In(l), kWay};
    rows.reference[1] = {ids.referenceHint, WC_STATICW, texts::kReferenceHint.In(l), kUnit | SS_ENDELLIPSIS};
    rows.recorder[0] = {ids.recorder, WC_BUTTONW, texts::kByRecorder.In(l), kWay};
    rows.recorder[1] = {ids.picker, DATETIMEPICK_CLASSW, L"", WS_TABSTOP | WS_GROUP | DTS_UPDOWN};
    return rows;
}

// Parts of a control table, one after the other.
template <std::size_t... N>
constexpr std::array<win::ChildControl, (N + ...)> JoinedRows(const std::array<win::ChildControl, N>&... parts) {
    std::array<win::ChildControl, (N + ...)> rows{};
    auto at = rows.begin();
    ((at = std::copy(parts.begin(), parts.end(), at)), ...);
    return rows;
}

} // namespace tollex::retimer::ui
