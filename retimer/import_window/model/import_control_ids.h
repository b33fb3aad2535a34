// The import window's child control IDs; no <windows.h>, so that the platform-free layout and
// the tests that drive the window from outside share them.
#pragma once

#include "retimer/ui/model/panel_ids.h"

namespace tollex::retimer::import_window {

// Child control IDs, in tab order (none is IDOK or IDCANCEL, which the dialog keys send).
enum ControlId : int {
    kFromLabel = 101,
    kDriveCombo,
    kBrowseSourceButton,
    kToLabel,
    kFolderEdit,
    kBrowseFolderButton,
    kDayFoldersCheck,
    kKeepNameRadio,
    kDatedNameRadio,
    kExampleLabel,
    kHowGroup,
    kNoCorrectionRadio,
    kReferenceRadio,
    kReferenceHint,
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
    kRecorderRadio,
    kRecorderPicker,
    kStartFromLengthCheck,
    kRemoveCheck,
    kFileList,
    kSummaryLabel,
    kImportButton,
    kProgressBar,
    kCurrentFileLabel,
    kCancelButton,
    // What the clock check found, above the list when it found something, and "时间没错".
    kClockLine,
    kClockDismissButton,
    kControlEnd,
};

// The correction panel's controls: the batch window's without the times to correct (the copies
// get their creation and last write), with "不修正" as a choice.
inline constexpr ui::PanelIds kPanelIds{
    .none = kNoCorrectionRadio,
    .shift = kShiftRadio,
    .reference = kReferenceRadio,
    .recorder = kRecorderRadio,
    .referenceHint = kReferenceHint,
    .later = kLaterRadio,
    .earlier = kEarlierRadio,
    .fields = ui::ShiftFields({kDaysEdit, kDaysSpin, kDaysLabel}, {kHoursEdit, kHoursSpin, kHoursLabel},
                              {kMinutesEdit, kMinutesSpin, kMinutesLabel}, {kSecondsEdit, kSecondsSpin, kSecondsLabel}),
    .picker = kRecorderPicker,
    .startFromLength = kStartFromLengthCheck,
};

// A property the window has while a plan of its inputs is being made or is still to be made:
// the list shows the inputs once it is gone.
inline constexpr wchar_t kPlanningProperty[] = L"Tollex.ImportPlanning";
// A property the window has while its drive list's recordings are being counted (on a worker);
// the drive list shows the drives once it is gone.
inline constexpr wchar_t kCountingProperty[] = L"Tollex.ImportCounting";

// The list's columns.
enum Column : int { kName, kLength, kNewCreation, kNewLastWrite, kDestination, kStatus, kStretch, kColumnCount };

} // namespace tollex::retimer::import_window
