// The clock check as both windows show it: the line above the list shown or hidden with its
// words, the band colours of the stretches, and the way of correcting proposed put into the
// window's controls (nothing is corrected until the user starts the run).
#pragma once

#include "retimer/ui/model/clock_line.h"
#include "retimer/ui/correction_panel.h"

#include <windows.h>

#include <string>
#include <vector>

namespace tollex::retimer::ui {

// Shows `text` in `line`, or hides it when `text` is empty. True when it was shown or hidden by
// this: the window lays itself out again.
bool ShowClockLine(HWND line, const std::wstring& text);

// The background of a row's stretch cell.
COLORREF BandBackground(Band band);

// The way `found` proposes: the recorder's time chosen on `panel` (`recorderWay`, its option's
// ID) and its picker focused; the `rows` (view rows of the older wrong stretches' first
// recordings) selected in `list`, the first one focused. True when something was proposed.
bool ProposeWay(const ClockLine& found, const CorrectionPanel& panel, int recorderWay, HWND picker, HWND list,
                const std::vector<int>& rows);

} // namespace tollex::retimer::ui
