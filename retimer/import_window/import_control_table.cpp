#include "retimer/import_window/import_control_table.h"

#include "retimer/ui/model/clock_texts.h"
#include "retimer/import_window/model/import_texts.h"
#include "retimer/ui/model/texts.h"
#include "retimer/ui/panel_rows.h"

#include <commctrl.h>

#include <array>

namespace tollex::retimer::import_window {

namespace {

using win::ChildControl;

constexpr DWORD kButton = WS_TABSTOP | BS_PUSHBUTTON;
constexpr DWORD kLabel = SS_LEFT | SS_CENTERIMAGE;

// The rows in one language; a table for each, each checked. Each option of the clock's ways and
// each group of fields starts a tab group (WS_GROUP), as in the batch window (panel_rows.h).
constexpr auto Rows(retime::Language l) {
    const ui::PanelRows panel = ui::PanelRowsOf(kPanelIds, l);
    return ui::JoinedRows(
        std::to_array<ChildControl>({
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
        }),
        panel.reference, panel.shift, panel.recorder,
        std::to_array<ChildControl>({
            {kStartFromLengthCheck, WC_BUTTONW, texts::kStartFromLength.In(l),
             WS_TABSTOP | WS_GROUP | BS_AUTOCHECKBOX | BS_MULTILINE},
            {kRemoveCheck, WC_BUTTONW, import_texts::kRemove.In(l), WS_TABSTOP | BS_AUTOCHECKBOX},

            {kFileList, WC_LISTVIEWW, L"", WS_TABSTOP | LVS_REPORT | LVS_OWNERDATA | LVS_SHOWSELALWAYS,
             WS_EX_CLIENTEDGE},
            {kSummaryLabel, WC_STATICW, L"", kLabel | SS_ENDELLIPSIS},
            {kImportButton, WC_BUTTONW, import_texts::kImport.In(l), kButton | WS_GROUP},
            // A run's progress, shown in their place while it goes.
            {kProgressBar, PROGRESS_CLASSW, L"", 0, 0, /*hidden=*/true},
            {kCurrentFileLabel, WC_STATICW, L"", kLabel | SS_PATHELLIPSIS, 0, /*hidden=*/true},
            {kCancelButton, WC_BUTTONW, texts::kCancel.In(l), kButton, 0, /*hidden=*/true},
            // The clock check's line, shown when it found something (GetWindowText reads its words),
            // and "时间没错" where the recorder has a memory.
            {kClockLine, WC_STATICW, L"", SS_LEFT | SS_NOPREFIX, 0, /*hidden=*/true},
            {kClockDismissButton, WC_BUTTONW, clock_texts::kDismiss.In(l), kButton, 0, /*hidden=*/true},
        }));
}

constexpr auto kSimplified = Rows(retime::Language::kSimplified);
constexpr auto kTraditional = Rows(retime::Language::kTraditional);
constexpr auto kEnglish = Rows(retime::Language::kEnglish);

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

} // namespace tollex::retimer::import_window
