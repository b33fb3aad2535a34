// The batch window's child control IDs; no <windows.h>, so that the
// platform-free layout and the tests that drive the window from outside share them.
#pragma once

#include "retimer/ui/model/panel_ids.h"

namespace tollex::retimer::batch_window {

// Child control IDs (none is IDOK or IDCANCEL, which the dialog keys send).
enum ControlId : int {
    kAddFilesButton = 101,
    kAddFolderButton,
    kSubfoldersCheck,
    kRemoveButton,
    kClearButton,
    kImportButton,
    kSendToButton,
    kFileList,
    kHowGroup,
    kShiftRadio,
    kLaterRadio,
    kEarlierRadio,
    kDaysEdit,
    kDaysSpin,
    kDaysLabel,
    kHoursEdit,
    kHoursSpin,
    kHoursLabel,
    kMinutesEdit,
    kMinutesSpin,
    kMinutesLabel,
    kSecondsEdit,
    kSecondsSpin,
    kSecondsLabel,
    kReferenceRadio,
    kReferenceHint,
    kRecorderRadio,
    kRecorderPicker,
    kRecorderHint,
    kWhichGroup,
    kCreationCheck,
    kLastWriteCheck,
    kLastAccessCheck,
    kStartFromLengthCheck,
    kSummaryLabel,
    kRunsCombo,
    kUndoButton,
    kApplyButton,
    kProgressBar,
    kCurrentFileLabel,
    kCancelButton,
    kClockLine, // what the clock check found, above the list when it found something
    kControlEnd,
};

// The correction panel's controls.
inline constexpr ui::PanelIds kPanelIds{
    .shift = kShiftRadio,
    .reference = kReferenceRadio,
    .recorder = kRecorderRadio,
    .referenceHint = kReferenceHint,
    .later = kLaterRadio,
    .earlier = kEarlierRadio,
    .fields = ui::ShiftFields({kDaysEdit, kDaysSpin, kDaysLabel}, {kHoursEdit, kHoursSpin, kHoursLabel},
                              {kMinutesEdit, kMinutesSpin, kMinutesLabel}, {kSecondsEdit, kSecondsSpin, kSecondsLabel}),
    .picker = kRecorderPicker,
    .creation = kCreationCheck,
    .lastWrite = kLastWriteCheck,
    .lastAccess = kLastAccessCheck,
    .startFromLength = kStartFromLengthCheck,
};

} // namespace tollex::retimer::batch_window
