// The batch window's correction panel bound to the correction it says: the way of finding the
// offset, the shift's sign and fields, the recorder's time, which times, start from length.
#pragma once

#include "control_table.h"
#include "control_views.h"
#include "local_date_time.h"
#include "plan.h"

namespace tollex::retimer::window {

class CorrectionPanel {
public:
    // The window's controls, made or still to be made.
    explicit CorrectionPanel(const ControlHandles& controls) : controls_(controls) {}

    // Once the controls are made: the shift chosen, later, the creation and last write, the
    // fields' limits and ranges, and the recorder's field at `recorderNow`.
    void SetUp(const LocalDateTime& recorderNow) const;
    // The correction the controls say, without references (the rows hold those).
    retime::Correction Read() const;
    // One of the three ways (kShiftRadio, kReferenceRadio, kRecorderRadio): they are one
    // choice, though each sits in a tab group with its own fields.
    void Choose(int way) const;
    // The offset back to none: every field 0, the recorder's field at `recorderNow`.
    void ResetOffsets(const LocalDateTime& recorderNow) const;
    bool StartFromLength() const { return Button(kStartFromLengthCheck).Checked(); }

private:
    win::ButtonView Button(int id) const { return win::ButtonView(HandleOf(controls_, id)); }
    win::DateTimePickerView Recorder() const { return win::DateTimePickerView(HandleOf(controls_, kRecorderPicker)); }
    long long Number(int edit) const;

    const ControlHandles& controls_;
};

} // namespace tollex::retimer::window
