// A window's correction panel bound to the correction it says: the way of finding the offset
// (none, a shift, references, the recorder's time), the shift's sign and fields, the recorder's
// time, which times, start from length. The batch window and the import window each give it
// their controls' IDs (panel_ids.h).
#pragma once

#include "win32/control_views.h"
#include "core/local_date_time.h"
#include "retimer/logic/plan.h"
#include "retimer/ui/model/panel_ids.h"

#include <functional>

namespace tollex::retimer::ui {

class CorrectionPanel {
public:
    using Lookup = std::function<HWND(int id)>;
    CorrectionPanel(const PanelIds& ids, Lookup control) : ids_(ids), control_(std::move(control)) {}

    // Sets the made controls: no correction where there is that choice, else the shift; later,
    // the creation and last write, the fields' limits and ranges, and the recorder's field at
    // `recorderNow`.
    void SetUp(const LocalDateTime& recorderNow) const;
    // The correction the controls say, without references (the rows hold those).
    retime::Correction Read() const;
    // Chooses `way` (the ID of none, shift, reference, recorder): they are one choice, though
    // each sits in a tab group with its own fields.
    void Choose(int way) const;
    // The offset back to none: every field 0, the recorder's field at `recorderNow`.
    void ResetOffsets(const LocalDateTime& recorderNow) const;
    bool StartFromLength() const { return Button(ids_.startFromLength).Checked(); }

private:
    win::ButtonView Button(int id) const { return win::ButtonView(id ? control_(id) : nullptr); }
    win::DateTimePickerView Recorder() const { return win::DateTimePickerView(control_(ids_.picker)); }
    long long Number(int edit) const { return win::EditView(control_(edit)).Digits(); }

    PanelIds ids_;
    Lookup control_;
};

} // namespace tollex::retimer::ui
