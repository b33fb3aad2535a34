#include "retimer/batch_window/control_table.h"

#include "retimer/batch_window/model/control_ids.h"
#include "retimer/batch_window/model/batch_texts.h"
#include "retimer/ui/panel_rows.h"

#include <commctrl.h>

#include <array>

namespace tollex::retimer::batch_window {

namespace {

using win::ChildControl;

constexpr DWORD kButton = WS_TABSTOP | BS_PUSHBUTTON;
constexpr DWORD kHint = SS_LEFT | SS_CENTERIMAGE | SS_ENDELLIPSIS;

// The rows in one language; a table for each, each checked. Each option of the ways and each
// group of fields starts a tab group (WS_GROUP): the arrow keys move within one, Tab from one
// to the next (panel_rows.h).
constexpr auto Rows(retime::Language l) {
    const ui::PanelRows panel = ui::PanelRowsOf(kPanelIds, l);
    return ui::JoinedRows(
        std::to_array<ChildControl>({
            {kAddFilesButton, WC_BUTTONW, batch_texts::kAddFiles.In(l), kButton},
            {kAddFolderButton, WC_BUTTONW, batch_texts::kAddFolder.In(l), kButton},
            {kSubfoldersCheck, WC_BUTTONW, batch_texts::kSubfolders.In(l), WS_TABSTOP | BS_AUTOCHECKBOX},
            {kRemoveButton, WC_BUTTONW, batch_texts::kRemove.In(l), kButton},
            {kClearButton, WC_BUTTONW, batch_texts::kClear.In(l), kButton},
            {kImportButton, WC_BUTTONW, batch_texts::kImportFromRecorder.In(l), kButton},
            {kSendToButton, WC_BUTTONW, batch_texts::kSendToAdd.In(l), kButton},
            {kFileList, WC_LISTVIEWW, L"", WS_TABSTOP | LVS_REPORT | LVS_OWNERDATA | LVS_SHOWSELALWAYS,
             WS_EX_CLIENTEDGE},
            {kHowGroup, WC_BUTTONW, batch_texts::kHowGroup.In(l), BS_GROUPBOX},
        }),
        panel.shift, panel.reference, panel.recorder,
        std::to_array<ChildControl>({
            {kRecorderHint, WC_STATICW, batch_texts::kRecorderHint.In(l), kHint},

            {kWhichGroup, WC_BUTTONW, batch_texts::kWhichGroup.In(l), BS_GROUPBOX},
            {kCreationCheck, WC_BUTTONW, batch_texts::kCreation.In(l), WS_TABSTOP | WS_GROUP | BS_AUTOCHECKBOX},
            {kLastWriteCheck, WC_BUTTONW, batch_texts::kLastWrite.In(l), WS_TABSTOP | BS_AUTOCHECKBOX},
            {kLastAccessCheck, WC_BUTTONW, batch_texts::kLastAccess.In(l), WS_TABSTOP | BS_AUTOCHECKBOX},
            {kStartFromLengthCheck, WC_BUTTONW, texts::kStartFromLength.In(l),
             WS_TABSTOP | BS_AUTOCHECKBOX | BS_MULTILINE},

            {kSummaryLabel, WC_STATICW, L"", kHint},
            {kRunsCombo, WC_COMBOBOXW, L"", WS_TABSTOP | WS_GROUP | CBS_DROPDOWNLIST | WS_VSCROLL},
            {kUndoButton, WC_BUTTONW, batch_texts::kUndo.In(l), kButton},
            {kApplyButton, WC_BUTTONW, batch_texts::kApply.In(l), kButton},
            // A run's progress, shown in their place while it goes.
            {kProgressBar, PROGRESS_CLASSW, L"", 0, 0, /*hidden=*/true},
            {kCurrentFileLabel, WC_STATICW, L"", SS_LEFT | SS_CENTERIMAGE | SS_PATHELLIPSIS, 0, /*hidden=*/true},
            {kCancelButton, WC_BUTTONW, texts::kCancel.In(l), kButton, 0, /*hidden=*/true},
            // The clock check's line, shown when it found something (GetWindowText reads its words).
            {kClockLine, WC_STATICW, L"", SS_LEFT | SS_NOPREFIX, 0, /*hidden=*/true},
        }));
}

constexpr auto kSimplified = Rows(retime::Language::kSimplified);
constexpr auto kTraditional = Rows(retime::Language::kTraditional);
constexpr auto kEnglish = Rows(retime::Language::kEnglish);

static_assert(win::RowsInIdOrder(kSimplified, kAddFilesButton, kControlEnd),
              "a row for every control, in the order of their IDs");
static_assert(win::RowsInIdOrder(kTraditional, kAddFilesButton, kControlEnd),
              "a row for every control, in the order of their IDs");
static_assert(win::RowsInIdOrder(kEnglish, kAddFilesButton, kControlEnd),
              "a row for every control, in the order of their IDs");

} // namespace

std::span<const ChildControl> ControlTable() {
    return retime::ForLanguage<std::span<const ChildControl>>(retime::Speech().language, kSimplified, kTraditional,
                                                              kEnglish);
}

} // namespace tollex::retimer::batch_window
