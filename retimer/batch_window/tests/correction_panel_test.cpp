// The correction panel against its real controls, made from the window's table in a window of
// the test's: what it starts with, the shift its fields and sign say, each way as one choice,
// which times, and the offset put back to none.
#include "retimer/ui/correction_panel.h"

#include "retimer/batch_window/control_table.h"
#include "win32/control_views.h"
#include "win32/unique_handle.h"
#include "retimer/ui/window_dlls.h"

#include <gtest/gtest.h>

namespace tollex::retimer::batch_window {
namespace {

using retime::OffsetSource;

// Holds one real set of the window's controls, made anew for each test. The tests change a
// control, or call Choose(), and then check what Read() makes of the controls' state, so the panel
// and the controls are tested together.
class CorrectionPanelTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The up-down and date-time picker classes exist only once the common controls are
        // initialised, so this comes before MakeControls().
        ASSERT_TRUE(ui::dll::InitCommonControls());
        window_.reset(::CreateWindowExW(0, L"STATIC", L"", WS_OVERLAPPEDWINDOW, 0, 0, 1180, 700, nullptr, nullptr,
                                        nullptr, nullptr));
        ASSERT_TRUE(window_);
        // The size and the 96 dpi are fixed rather than measured, so the layout does not depend on
        // the machine's screen.
        ASSERT_TRUE(ui::MakeControls(window_.get(), ControlTable(), LayOut(1160, 660, 96), controls_));
        // Last, since it puts the starting state into controls that must exist by then.
        panel_.SetUp(kRecorderShows);
    }
    void Type(int id, const wchar_t* text) const { win::ControlView(HandleOf(controls_, id)).SetText(text); }
    win::ButtonView Button(int id) const { return win::ButtonView(HandleOf(controls_, id)); }

    static constexpr LocalDateTime kRecorderShows{2009, 6, 19, 8, 5, 4};
    win::UniqueWindow window_;
    ControlHandles controls_{};
    // The lambda looks in controls_ at each call, so the panel can be built with the fixture
    // although SetUp() fills in the handles only later.
    ui::CorrectionPanel panel_{kPanelIds, [this](int id) { return HandleOf(controls_, id); }};
};

TEST_F(CorrectionPanelTest, StartsWithNoShiftOfTheCreationAndLastWrite) {
    const retime::Correction c = panel_.Read();
    EXPECT_EQ(c.source, OffsetSource::kShift);
    EXPECT_EQ(c.shift, 0);
    EXPECT_EQ(c.times, retime::kCreation | retime::kLastWrite);
    EXPECT_FALSE(c.startFromLength);
    EXPECT_TRUE(Button(kLaterRadio).Checked());
    EXPECT_FALSE(Button(kEarlierRadio).Checked());
    for (const ui::NumberField& f : kPanelIds.fields) {
        EXPECT_EQ(win::ControlView(HandleOf(controls_, f.edit)).Text(), L"0");
        EXPECT_EQ(win::UpDownView(HandleOf(controls_, f.spin)).Highest(), f.highest);
    }
}

// First row: 3285 days and 4 hours are 78844 hours, with the 30 seconds 283838430 s. An empty
// field counts as 0, so the third row is one second short of a day.
TEST_F(CorrectionPanelTest, TheShiftIsWhatItsFieldsSayWithItsSign) {
    const struct {
        const wchar_t *days, *hours, *minutes, *seconds;
        bool earlier;
        long long expected;
    } cases[] = {
        {L"3285", L"4", L"0", L"30", false, ((3285LL * 24 + 4) * 60 + 0) * 60 + 30},
        {L"1", L"0", L"0", L"0", true, -86400},
        {L"", L"23", L"59", L"59", false, 86399},
        {L"1a2", L"0", L"0", L"0", false, 12 * 86400}, // pasted: only its digits count
    };
    for (const auto& c : cases) {
        Type(kDaysEdit, c.days);
        Type(kHoursEdit, c.hours);
        Type(kMinutesEdit, c.minutes);
        Type(kSecondsEdit, c.seconds);
        // Both radios are set on every pass, as are all four fields, because the controls keep
        // what the row before left in them.
        Button(kLaterRadio).SetChecked(!c.earlier);
        Button(kEarlierRadio).SetChecked(c.earlier);
        const retime::Correction read = panel_.Read();
        EXPECT_EQ(read.source, OffsetSource::kShift);
        EXPECT_EQ(read.shift, c.expected * retime::kSecond) << c.days << " " << c.hours;
    }
}

TEST_F(CorrectionPanelTest, EachWayIsOneChoiceOfThree) {
    panel_.Choose(kReferenceRadio);
    EXPECT_EQ(panel_.Read().source, OffsetSource::kReference);
    EXPECT_FALSE(Button(kShiftRadio).Checked());
    EXPECT_FALSE(Button(kRecorderRadio).Checked());
    panel_.Choose(kRecorderRadio);
    const retime::Correction c = panel_.Read();
    EXPECT_EQ(c.source, OffsetSource::kRecorderNow);
    // The picker still holds the time given in SetUp(); choosing its way must not change it.
    EXPECT_EQ(c.recorderShows, kRecorderShows);
    EXPECT_FALSE(Button(kReferenceRadio).Checked());
    panel_.Choose(kShiftRadio);
    EXPECT_EQ(panel_.Read().source, OffsetSource::kShift);
    EXPECT_FALSE(Button(kRecorderRadio).Checked());
}

TEST_F(CorrectionPanelTest, WhichTimesAndStartFromLength) {
    // The last write is not touched: it stays checked from the start, so the expected set is the
    // starting one without creation and with last access.
    Button(kCreationCheck).SetChecked(false);
    Button(kLastAccessCheck).SetChecked(true);
    Button(kStartFromLengthCheck).SetChecked(true);
    const retime::Correction c = panel_.Read();
    EXPECT_EQ(c.times, retime::kLastWrite | retime::kLastAccess);
    EXPECT_TRUE(c.startFromLength);
    EXPECT_TRUE(panel_.StartFromLength());
}

TEST_F(CorrectionPanelTest, ResetPutsTheOffsetBackToNone) {
    Type(kDaysEdit, L"9000");
    Type(kSecondsEdit, L"7");
    const LocalDateTime now{2026, 12, 21, 15, 30, 0};
    panel_.ResetOffsets(now);
    EXPECT_EQ(panel_.Read().shift, 0);
    EXPECT_EQ(win::ControlView(HandleOf(controls_, kDaysEdit)).Text(), L"0");
    // Read() is asked again under the recorder's way, to show that the reset also moved the picker
    // from kRecorderShows to `now`.
    panel_.Choose(kRecorderRadio);
    EXPECT_EQ(panel_.Read().recorderShows, now);
}

// A panel whose first choice is no correction and that has no times of its own, as the import
// window's: it starts with none, corrects the creation and the last write whatever the checks
// of another panel say, and its ways are one choice with "none".
TEST_F(CorrectionPanelTest, APanelWithNoCorrectionAsAChoiceAndNoTimesOfItsOwn) {
    ui::PanelIds ids = kPanelIds;
    ids.none = kReferenceRadio; // stands for "不修正" here
    // An id of 0 means the panel has no such control. The reference way is taken out because its
    // radio now serves as "none".
    ids.reference = 0;
    ids.creation = ids.lastWrite = ids.lastAccess = 0;
    // The fixture's own panel has already checked these two on the same controls. With creation
    // unchecked, a panel that wrongly read that check would lose kCreation from its times below.
    Button(kShiftRadio).SetChecked(false);
    Button(kCreationCheck).SetChecked(false);
    const ui::CorrectionPanel panel(ids, [this](int id) { return HandleOf(controls_, id); });
    panel.SetUp(kRecorderShows);
    EXPECT_TRUE(Button(kReferenceRadio).Checked());
    EXPECT_FALSE(Button(kShiftRadio).Checked());
    retime::Correction c = panel.Read();
    EXPECT_EQ(c.source, OffsetSource::kNone);
    EXPECT_EQ(c.times, retime::kCreation | retime::kLastWrite);
    panel.Choose(kShiftRadio);
    Type(kHoursEdit, L"2");
    c = panel.Read();
    EXPECT_EQ(c.source, OffsetSource::kShift);
    EXPECT_EQ(c.shift, 2 * 3600 * retime::kSecond);
    EXPECT_FALSE(Button(kReferenceRadio).Checked());
    // The 2 hours are still typed in when "none" is chosen again, so the source must follow the
    // radio and not the fields.
    panel.Choose(kReferenceRadio);
    EXPECT_EQ(panel.Read().source, OffsetSource::kNone);
    EXPECT_FALSE(Button(kShiftRadio).Checked());
}

} // namespace
} // namespace tollex::retimer::batch_window
