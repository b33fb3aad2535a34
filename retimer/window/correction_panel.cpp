#include "correction_panel.h"

#include "picker_time.h"
#include "texts.h"

namespace tollex::retimer::window {

namespace {

constexpr int kWays[] = {kShiftRadio, kReferenceRadio, kRecorderRadio};

} // namespace

void CorrectionPanel::SetUp(const LocalDateTime& recorderNow) const {
    for (const NumberField& f : NumberFields()) {
        win::EditView(HandleOf(controls_, f.edit)).SetLimit(f.highest > 99 ? 6 : 2);
        const win::UpDownView arrows(HandleOf(controls_, f.spin));
        arrows.SetBuddy(HandleOf(controls_, f.edit));
        arrows.SetRange(0, f.highest);
        arrows.SetPosition(0);
    }
    Recorder().SetFormat(texts::kPickerFormat);
    Recorder().SetTime(ToSystemTime(recorderNow));
    for (int id : {kShiftRadio, kLaterRadio, kCreationCheck, kLastWriteCheck})
        Button(id).SetChecked(true);
}

long long CorrectionPanel::Number(int edit) const { return win::EditView(HandleOf(controls_, edit)).Digits(); }

retime::Correction CorrectionPanel::Read() const {
    retime::Correction c;
    if (Button(kShiftRadio).Checked()) {
        c.source = retime::OffsetSource::kShift;
        const long long seconds =
            ((Number(kDaysEdit) * 24 + Number(kHoursEdit)) * 60 + Number(kMinutesEdit)) * 60 + Number(kSecondsEdit);
        c.shift = (Button(kEarlierRadio).Checked() ? -seconds : seconds) * retime::kSecond;
    } else if (Button(kReferenceRadio).Checked()) {
        c.source = retime::OffsetSource::kReference;
    } else if (Button(kRecorderRadio).Checked()) {
        c.source = retime::OffsetSource::kRecorderNow;
        if (const auto shows = Recorder().Time())
            c.recorderShows = FromSystemTime(*shows);
        else
            c.source = retime::OffsetSource::kNone;
    }
    c.times = (Button(kCreationCheck).Checked() ? retime::kCreation : 0u) |
              (Button(kLastWriteCheck).Checked() ? retime::kLastWrite : 0u) |
              (Button(kLastAccessCheck).Checked() ? retime::kLastAccess : 0u);
    c.startFromLength = StartFromLength();
    return c;
}

void CorrectionPanel::Choose(int way) const {
    for (int id : kWays)
        Button(id).SetChecked(id == way);
}

void CorrectionPanel::ResetOffsets(const LocalDateTime& recorderNow) const {
    for (const NumberField& f : NumberFields())
        win::UpDownView(HandleOf(controls_, f.spin)).SetPosition(0);
    Recorder().SetTime(ToSystemTime(recorderNow));
}

} // namespace tollex::retimer::window
