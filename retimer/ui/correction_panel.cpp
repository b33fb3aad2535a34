/*
 * Puts a window's correction controls into their starting state and turns what they say into a
 * retime::Correction. The controls themselves hold the state, so Read asks them afresh and the
 * methods can be const. SetUp needs the controls to exist already, as it reaches them through the
 * lookup by ID.
 */
#include "retimer/ui/correction_panel.h"

#include "retimer/ui/picker_time.h"
#include "retimer/ui/model/texts.h"

namespace tollex::retimer::ui {

void CorrectionPanel::SetUp(const LocalDateTime& recorderNow) const {
    for (const NumberField& f : ids_.fields) {
        win::EditView(control_(f.edit)).SetLimit(f.highest > 99 ? 6 : 2);
        const win::UpDownView arrows(control_(f.spin));
        arrows.SetBuddy(control_(f.edit));
        arrows.SetRange(0, f.highest);
        arrows.SetPosition(0);
    }
    Recorder().SetFormat(texts::kPickerFormat);
    Recorder().SetTime(ToSystemTime(recorderNow));
    // An ID of 0 is a choice this window lacks: without "none", the shift is checked, and with its
    // fields at 0 it moves nothing.
    for (int id : {ids_.none ? ids_.none : ids_.shift, ids_.later, ids_.creation, ids_.lastWrite})
        Button(id).SetChecked(true);
}

retime::Correction CorrectionPanel::Read() const {
    retime::Correction c;
    if (Button(ids_.shift).Checked()) {
        c.source = retime::OffsetSource::kShift;
        const auto& f = ids_.fields;
        // Days, hours, minutes and seconds folded into seconds: 1, 2, 3, 4 gives 26 hours, 1563
        // minutes, 93784 seconds.
        const long long seconds =
            ((Number(f[0].edit) * 24 + Number(f[1].edit)) * 60 + Number(f[2].edit)) * 60 + Number(f[3].edit);
        c.shift = (Button(ids_.earlier).Checked() ? -seconds : seconds) * retime::kSecond;
    } else if (Button(ids_.reference).Checked()) {
        c.source = retime::OffsetSource::kReference;
    } else if (Button(ids_.recorder).Checked()) {
        c.source = retime::OffsetSource::kRecorderNow;
        // Without a time from the picker there is no offset to work out, so the source falls back
        // to none.
        if (const auto shows = Recorder().Time())
            c.recorderShows = FromSystemTime(*shows);
        else
            c.source = retime::OffsetSource::kNone;
    }
    // A window without these boxes keeps the default times of Correction.
    if (ids_.creation)
        c.times = (Button(ids_.creation).Checked() ? retime::kCreation : 0u) |
                  (Button(ids_.lastWrite).Checked() ? retime::kLastWrite : 0u) |
                  (Button(ids_.lastAccess).Checked() ? retime::kLastAccess : 0u);
    c.startFromLength = StartFromLength();
    return c;
}

void CorrectionPanel::Choose(int way) const {
    // Unchecks the other ways as well, since separate tab groups do not do it for each other.
    for (int id : {ids_.none, ids_.shift, ids_.reference, ids_.recorder})
        Button(id).SetChecked(id == way);
}

void CorrectionPanel::ResetOffsets(const LocalDateTime& recorderNow) const {
    for (const NumberField& f : ids_.fields)
        win::UpDownView(control_(f.spin)).SetPosition(0);
    Recorder().SetTime(ToSystemTime(recorderNow));
}

} // namespace tollex::retimer::ui
