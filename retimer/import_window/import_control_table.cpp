#include "retimer/import_window/import_control_table.h"

#include "retimer/batch_window/control_table.h"
#include "retimer/ui/model/clock_texts.h"
#include "retimer/import_window/model/import_texts.h"
#include "retimer/ui/model/texts.h"

#include <commctrl.h>

#include <array>

namespace tollex::retimer::import_window {

namespace {

using win::ChildControl;

constexpr DWORD kButton = WS_TABSTOP | BS_PUSHBUTTON;
constexpr DWORD kLabel = SS_LEFT | SS_CENTERIMAGE;
constexpr DWORD kNumber = WS_TABSTOP | ES_NUMBER | ES_RIGHT | ES_AUTOHSCROLL;
constexpr DWORD kArrows = UDS_SETBUDDYINT | UDS_ARROWKEYS | UDS_NOTHOUSANDS;

// Each option of the clock's ways and each group of fields starts a tab group (WS_GROUP), as
// in the batch window.
// The rows in one language; a table for each, each checked.
constexpr auto Rows(retime::Language l) {
    return std::to_array<ChildControl>({
        {kFromLabel, WC_STATICW, import_texts::kFrom.In(l), kLabel},
        {kDriveCombo, WC_COMBOBOXW, L"", WS_TABSTOP | WS_GROUP | CBS_DROPDOWNLIST | WS_VSCROLL},
        {kBrowseSourceButton, WC_BUTTONW, import_texts::kBrowse.In(l), kButton},
        {kToLabel, WC_STATICW, import_texts::kTo.In(l), kLabel},
        {kFolderEdit, WC_EDITW, L"", WS_TABSTOP | ES_AUTOHSCROLL, WS_EX_CLIENTEDGE},
        {kBrowseFolderButton, WC_BUTTONW, import_texts::kBrowse.In(l), kButton},
        {kDayFoldersCheck, WC_BUTTONW, import_texts::kDayFolders.In(l), WS_TABSTOP | BS_AUTOCHECKBOX},
        {kKeepNameRadio, WC_BUTTONW, import_texts::kKeepName.In(l), WS_TABSTOP | WS_GROUP | BS_AUTORADIOBUTTON},
        {kDatedNameRadio, WC_BUTTONW, import_texts::kDatedName.In(l), BS_AUTORADIOBUTTON},
        {kExampleLabel, WC_STATICW, import_texts::kNoExample.In(l), kLabel | SS_PATHELLIPSIS},

        {kHowGroup, WC_BUTTONW, import_texts::kHowGroup.In(l), BS_GROUPBOX},
        {kNoCorrectionRadio, WC_BUTTONW, import_texts::kNoCorrection.In(l), WS_TABSTOP | WS_GROUP | BS_RADIOBUTTON},
        {kReferenceRadio, WC_BUTTONW, texts::kByReference.In(l), WS_TABSTOP | BS_RADIOBUTTON},
        {kReferenceHint, WC_STATICW, texts::kReferenceHint.In(l), kLabel | SS_ENDELLIPSIS},
        {kShiftRadio, WC_BUTTONW, texts::kByShift.In(l), WS_TABSTOP | BS_RADIOBUTTON},
        {kLaterRadio, WC_BUTTONW, texts::kLater.In(l), WS_TABSTOP | WS_GROUP | BS_AUTORADIOBUTTON},
        {kEarlierRadio, WC_BUTTONW, texts::kEarlier.In(l), BS_AUTORADIOBUTTON},
        {kDaysEdit, WC_EDITW, L"0", kNumber | WS_GROUP, WS_EX_CLIENTEDGE},
        {kDaysSpin, UPDOWN_CLASSW, L"", kArrows},
        {kDaysLabel, WC_STATICW, texts::kDays.In(l), kLabel},
        {kHoursEdit, WC_EDITW, L"0", kNumber, WS_EX_CLIENTEDGE},
        {kHoursSpin, UPDOWN_CLASSW, L"", kArrows},
        {kHoursLabel, WC_STATICW, texts::kHours.In(l), kLabel},
        {kMinutesEdit, WC_EDITW, L"0", kNumber, WS_EX_CLIENTEDGE},
        {kMinutesSpin, UPDOWN_CLASSW, L"", kArrows},
        {kMinutesLabel, WC_STATICW, texts::kMinutes.In(l), kLabel},
        {kSecondsEdit, WC_EDITW, L"0", kNumber, WS_EX_CLIENTEDGE},
        {kSecondsSpin, UPDOWN_CLASSW, L"", kArrows},
        {kSecondsLabel, WC_STATICW, texts::kSeconds.In(l), kLabel},
        {kRecorderRadio, WC_BUTTONW, texts::kByRecorder.In(l), WS_TABSTOP | BS_RADIOBUTTON},
        {kRecorderPicker, DATETIMEPICK_CLASSW, L"", WS_TABSTOP | WS_GROUP | DTS_UPDOWN},
        {kStartFromLengthCheck, WC_BUTTONW, texts::kStartFromLength.In(l),
         WS_TABSTOP | WS_GROUP | BS_AUTOCHECKBOX | BS_MULTILINE},
        {kRemoveCheck, WC_BUTTONW, import_texts::kRemove.In(l), WS_TABSTOP | BS_AUTOCHECKBOX},

        {kFileList, WC_LISTVIEWW, L"", WS_TABSTOP | LVS_REPORT | LVS_OWNERDATA | LVS_SHOWSELALWAYS, WS_EX_CLIENTEDGE},
        {kSummaryLabel, WC_STATICW, L"", kLabel | SS_ENDELLIPSIS},
        {kImportButton, WC_BUTTONW, import_texts::kImport.In(l), kButton | WS_GROUP},
        // A run's progress, shown in their place while it goes.
        {kProgressBar, PROGRESS_CLASSW, L"", 0, 0, /*hidden=*/true},
        {kCurrentFileLabel, WC_STATICW, L"", kLabel | SS_PATHELLIPSIS, 0, /*hidden=*/true},
        {kCancelButton, WC_BUTTONW, texts::kCancel.In(l), kButton, 0, /*hidden=*/true},
        // The clock check's line, shown when it found something (GetWindowText reads its words), and
        // "时间没错" where the recorder has a memory.
        {kClockLine, WC_STATICW, L"", SS_LEFT | SS_NOPREFIX, 0, /*hidden=*/true},
        {kClockDismissButton, WC_BUTTONW, clock_texts::kDismiss.In(l), kButton, 0, /*hidden=*/true},
    });
}

constexpr auto kSimplified = Rows(retime::Language::kSimplified);
constexpr auto kTraditional = Rows(retime::Language::kTraditional);
constexpr auto kEnglish = Rows(retime::Language::kEnglish);

constexpr ui::NumberField kNumberFields[] = {
    {kDaysEdit, kDaysSpin, kDaysLabel, 999999},
    {kHoursEdit, kHoursSpin, kHoursLabel, 23},
    {kMinutesEdit, kMinutesSpin, kMinutesLabel, 59},
    {kSecondsEdit, kSecondsSpin, kSecondsLabel, 59},
};

static_assert(win::RowsInIdOrder(kSimplified, kFromLabel, kControlEnd),
              "a row for every control, in the order of their IDs");
static_assert(win::RowsInIdOrder(kTraditional, kFromLabel, kControlEnd),
              "a row for every control, in the order of their IDs");
static_assert(win::RowsInIdOrder(kEnglish, kFromLabel, kControlEnd),
              "a row for every control, in the order of their IDs");

} // namespace

std::span<const ChildControl> ImportControlTable() {
    return retime::ForLanguage<std::span<const ChildControl>>(retime::Speech().language, kSimplified, kTraditional,
                                                              kEnglish);
}

std::span<const ui::NumberField> ImportNumberFields() { return kNumberFields; }

bool MakeImportControls(HWND window, const ImportRects& layout, ImportControlHandles& made) {
    return win::MakeChildControls(
        window, ImportControlTable(), [&](int id) { return batch_window::ToRect(RectOf(layout, id)); }, made);
}

} // namespace tollex::retimer::import_window
