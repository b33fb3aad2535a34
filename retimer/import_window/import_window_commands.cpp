// The import window's commands: its controls, the list's notifications and row menu, references.
#include "retimer/import_window/import_window.h"

#include "retimer/ui/clock_line_view.h"
#include "retimer/import_window/model/import_texts.h"
#include "retimer/import_window/model/import_view.h"
#include "retimer/ui/reference_dialog.h"
#include "retimer/ui/reference_menu.h"
#include "retimer/engine/system_zone.h"
#include "retimer/ui/window_support.h"

#include <commctrl.h>

namespace tollex::retimer::import_window {

// Turns what the user does to the controls, the list and its row menu into new plans of the
// import. Changed inputs end in Refresh, which has the controls read again and planned on a
// worker. The list holds no text of its own: OnNotify hands it cells and colours from `items_` and
// `found_`. References live in `references_` by full path, so they outlast the rows, which are
// rebuilt with each plan. The last two methods switch the window into a run and back.
void ImportWindow::OnCommand(int id, int code) {
    switch (id) {
    case kDriveCombo:
        if (code == CBN_SELCHANGE)
            Refresh();
        return;
    case kFolderEdit:
        // Sent for text set by the program too, which is how a browsed folder gets planned. Typing
        // does not pile up plans: five changes while one is being made set `replan_` and cost one
        // more plan.
        if (code == EN_CHANGE)
            Refresh();
        return;
    case kBrowseSourceButton:
        if (code == BN_CLICKED)
            BrowseSource();
        return;
    case kBrowseFolderButton:
        if (code == BN_CLICKED)
            BrowseFolder();
        return;
    case kNoCorrectionRadio:
    case kShiftRadio:
    case kReferenceRadio:
    case kRecorderRadio:
        // The four are one choice, though the shift and the recorder's time have fields of their own.
        if (code == BN_CLICKED) {
            // The choice comes before Refresh, since StartPlan reads the panel at once when no
            // plan is being made.
            panel_.Choose(id);
            Refresh();
        }
        return;
    case kDayFoldersCheck:
    case kKeepNameRadio:
    case kDatedNameRadio:
    case kLaterRadio:
    case kEarlierRadio:
    case kStartFromLengthCheck:
    case kRemoveCheck:
        if (code == BN_CLICKED)
            Refresh();
        return;
    case kDaysEdit:
    case kHoursEdit:
    case kMinutesEdit:
    case kSecondsEdit:
        if (code == EN_CHANGE)
            Refresh();
        return;
    case kImportButton:
        if (code == BN_CLICKED)
            ImportClick();
        return;
    case kClockDismissButton:
        if (code == BN_CLICKED)
            DismissClockClick();
        return;
    case ui::kSetReferenceCommand:
        SetReferenceCommand();
        return;
    case ui::kClearReferenceCommand:
        ClearReferencesCommand();
        return;
    case kCancelButton:
    case IDCANCEL: // Esc
        // Setting the event is a request: the worker sees it when the engine next asks
        // `cancelled`, and `running_` holds until OnRunDone. The button stays disabled so that it
        // is pressed once; ShowProgress restores it for the next run.
        if (running_ && (id == IDCANCEL || code == BN_CLICKED)) {
            ::SetEvent(cancel_.get());
            ::SetWindowTextW(Control(kCancelButton), texts::kCancelling);
            ::EnableWindow(Control(kCancelButton), FALSE);
        }
        return;
    }
}

LRESULT ImportWindow::OnNotify(NMHDR* header) {
    if (header->idFrom == kRecorderPicker && header->code == DTN_DATETIMECHANGE) {
        // Kept from the moment of typing, because ReadRequest measures the recorder's offset
        // against it. With the present time instead, a plan made five minutes later would be five
        // minutes off.
        recorderClock_ = ClockNow();
        Refresh();
        return 0;
    }
    if (header->hwndFrom != list_)
        return 0;
    if (header->code == LVN_GETDISPINFOW) {
        auto* info = reinterpret_cast<NMLVDISPINFOW*>(header);
        // The row is checked before it indexes `items_`: with 3 rows, both -1 and 3 are left
        // without text.
        if (!(info->item.mask & LVIF_TEXT) || info->item.iItem < 0 ||
            static_cast<std::size_t>(info->item.iItem) >= items_.size())
            return 0;
        const auto row = static_cast<std::size_t>(info->item.iItem);
        // The stretch comes from the clock check rather than the item, so a row number has to mean
        // the same recording in both.
        cell_ = info->item.iSubItem == kStretch ? ui::StretchCell(found_.check, row)
                                                : CellText(items_[row], info->item.iSubItem, Folder());
        // The list reads the text after this method returns, so it is kept in a member; a local
        // string would be gone by then. The next cell asked for overwrites it.
        info->item.pszText = cell_.data();
        return 0;
    }
    if (header->code == NM_CUSTOMDRAW) {
        auto* draw = reinterpret_cast<NMLVCUSTOMDRAW*>(header);
        if (const auto answer = ui::CellDrawStage(*draw))
            return *answer;
        // Every cell in the text colour; a status stands out by its background.
        const auto index = static_cast<std::size_t>(draw->nmcd.dwItemSpec);
        if (index < items_.size() && draw->iSubItem == kName && items_[index].reference)
            draw->clrTextBk = ui::kReferenceBackground;
        if (draw->iSubItem == kStretch)
            draw->clrTextBk = ui::BandBackground(ui::BandOf(found_.check, index));
        if (index < items_.size() && draw->iSubItem == kStatus) {
            // The other states keep the background they have.
            const ItemState state = items_[index].state;
            if (state == ItemState::kImported)
                draw->clrTextBk = ui::kDoneBackground;
            else if (state == ItemState::kCannot || state == ItemState::kFailed)
                draw->clrTextBk = ui::kFailedBackground;
        }
        return CDRF_NEWFONT;
    }
    return 0;
}

// Sets references but clears none, so it is called right after `items_` is rebuilt. Paths without
// a row are passed over, which keeps the references of another source's recordings.
void ImportWindow::MarkReferences() {
    for (ImportItem& item : items_)
        if (const auto at = references_.find(item.source); at != references_.end())
            item.reference = at->second;
}

void ImportWindow::OnContextMenu(POINT screen) {
    if (running_ || listing_ || ui::RowMenuRow(list_, screen) < 0)
        return;
    bool anyReference = false;
    // Starting from -1 includes row 0, and -1 comes back after the last selected row. One marked
    // row is enough: with rows 2 and 5 selected and a reference on 5 alone, the result is true.
    for (int i = ListView_GetNextItem(list_, -1, LVNI_SELECTED); i >= 0;
         i = ListView_GetNextItem(list_, i, LVNI_SELECTED))
        anyReference = anyReference || (static_cast<std::size_t>(i) < items_.size() && items_[i].reference);
    ui::ShowReferenceMenu(Handle(), screen, anyReference);
}

void ImportWindow::SetReferenceCommand() {
    const int focused = ListView_GetNextItem(list_, -1, LVNI_FOCUSED | LVNI_SELECTED);
    // The focused row counts if it is selected too, else the first selected one. With rows 2 and 5
    // selected, focus on 5 gives 5, and focus on an unselected 7 gives 2.
    const int row = focused >= 0 ? focused : ListView_GetNextItem(list_, -1, LVNI_SELECTED);
    if (running_ || listing_ || row < 0 || static_cast<std::size_t>(row) >= items_.size())
        return;
    const ImportItem& item = items_[static_cast<std::size_t>(row)];
    // Copied before the dialog opens: a plan finishing while it waits rebuilds `items_`, and
    // `item` would then refer to a row that is gone.
    const std::wstring path = item.source;
    // A time that would put its stretch outside the neighbours' known times is refused there.
    const auto refuse = [this, row](const LocalDateTime& real) {
        return RefuseReference(static_cast<std::size_t>(row), real);
    };
    if (const auto real = ui::AskReferenceTime(Handle(), item.reference.value_or(item.recorded), refuse)) {
        // A second reference for the same recording replaces the first.
        references_[path] = *real;
        // Setting a reference is choosing that way of finding the offset.
        panel_.Choose(kReferenceRadio);
        // Has to follow the choice above, as ReadRequest passes references on only when the
        // correction is by reference.
        Refresh();
    }
}

void ImportWindow::ClearReferencesCommand() {
    if (running_)
        return;
    // Erasing changes the map alone; the rows lose their marks when the new plan rebuilds them.
    // While recordings are merely listed, nothing is erased.
    for (int i = ListView_GetNextItem(list_, -1, LVNI_SELECTED); i >= 0;
         i = ListView_GetNextItem(list_, i, LVNI_SELECTED))
        if (!listing_ && static_cast<std::size_t>(i) < items_.size())
            references_.erase(items_[static_cast<std::size_t>(i)].source);
    Refresh();
}

void ImportWindow::EnableInputs(bool enable) {
    // Goes by the range of ids, so a control added between these two is switched as well unless it
    // is excepted here. The list stays enabled during a run, and the cancel button's state is kept
    // by ShowProgress and OnCommand.
    for (int id = kFromLabel; id < kControlEnd; ++id)
        if (id != kFileList && id != kProgressBar && id != kCurrentFileLabel && id != kCancelButton)
            ::EnableWindow(Control(id), enable);
}

void ImportWindow::ShowProgress(bool show) {
    for (int id : {kProgressBar, kCurrentFileLabel, kCancelButton})
        ::ShowWindow(Control(id), show ? SW_SHOW : SW_HIDE);
    for (int id : {kSummaryLabel, kImportButton})
        ::ShowWindow(Control(id), show ? SW_HIDE : SW_SHOW);
    // An earlier cancel may have left the button disabled with its other text, so both are reset.
    // It takes the focus because EnableInputs has just disabled the inputs.
    if (show) {
        ::SetWindowTextW(Control(kCancelButton), texts::kCancel);
        ::EnableWindow(Control(kCancelButton), TRUE);
        ::SetFocus(Control(kCancelButton));
    }
}

} // namespace tollex::retimer::import_window
