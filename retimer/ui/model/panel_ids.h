// The correction panel's controls in a window, by the IDs the window gives them, and the
// shift's fields' ranges; no <windows.h>, so that the layouts and their tests take them too.
#pragma once

#include <array>

namespace tollex::retimer::ui {

// One of the shift's number fields: the edit, its arrows and its unit, and the largest value.
struct NumberField {
    int edit = 0, spin = 0, unit = 0;
    int highest = 0;
};

// A window's correction panel; a control a window does not have is ID 0.
struct PanelIds {
    int none = 0; // "不修正"; without it the shift is the default
    int shift = 0, reference = 0, recorder = 0;
    int referenceHint = 0;
    int later = 0, earlier = 0;
    std::array<NumberField, 4> fields{}; // days, hours, minutes, seconds
    int picker = 0;
    // Without them the creation and the last write are corrected.
    int creation = 0, lastWrite = 0, lastAccess = 0;
    int startFromLength = 0;
};

// A number field's controls.
struct FieldIds {
    int edit, spin, unit;
};

// The shift's four fields with their ranges: up to 999999 days, 23 hours, 59 minutes and 59
// seconds.
constexpr std::array<NumberField, 4> ShiftFields(FieldIds days, FieldIds hours, FieldIds minutes, FieldIds seconds) {
    return {{
        {days.edit, days.spin, days.unit, 999999},
        {hours.edit, hours.spin, hours.unit, 23},
        {minutes.edit, minutes.spin, minutes.unit, 59},
        {seconds.edit, seconds.spin, seconds.unit, 59},
    }};
}

} // namespace tollex::retimer::ui
