// The batch window's list: its columns, cells of the virtual list view, sorting by a column,
// what stands out, the row menu.
#include "retimer/batch_window/batch_window.h"

#include "retimer/ui/clock_line_view.h"
#include "retimer/ui/model/clock_texts.h"
#include "retimer/ui/model/display.h"
#include "retimer/ui/reference_menu.h"
#include "retimer/engine/system_zone.h"
#include "retimer/batch_window/model/batch_texts.h"
#include "retimer/engine/wide.h"
#include "retimer/ui/window_support.h"

#include <commctrl.h>

namespace tollex::retimer::batch_window {

using retime::Outcome;

namespace {

// By column (Column); the times a stamp wide.
constexpr ui::ListColumn kListColumns[kColumnCount] = {
    {&batch_texts::kColumns[kName], 110},        {&batch_texts::kColumns[kFolder], 120},
    {&batch_texts::kColumns[kLength], 66, true}, {&batch_texts::kColumns[kCreation]},
    {&batch_texts::kColumns[kLastWrite]},        {&batch_texts::kColumns[kLastAccess]},
    {&batch_texts::kColumns[kNewCreation]},      {&batch_texts::kColumns[kNewLastWrite]},
    {&batch_texts::kColumns[kNewLastAccess]},    {&batch_texts::kColumns[kStatus], 240},
    {&clock_texts::kStretchColumn, 60},
};

} // namespace

void BatchWindow::SetUpList() {
    ListView_SetExtendedListViewStyle(list_, LVS_EX_FULLROWSELECT | LVS_EX_DOUBLEBUFFER | LVS_EX_HEADERDRAGDROP |
                                                 LVS_EX_LABELTIP);
    MakeColumns(list_, kListColumns);
    // The stretch is shown after the name, where the default width shows it; the columns keep
    // their numbers (the list's model and its sorting go by them).
    int order[kColumnCount];
    int at = 0;
    for (int c = 0; c < kColumnCount; ++c) {
        if (c != kStretch)
            order[at++] = c;
        if (c == kName)
            order[at++] = kStretch;
    }
    ListView_SetColumnOrderArray(list_, kColumnCount, order);
}

LRESULT BatchWindow::OnNotify(NMHDR* header) {
    if (header->idFrom == kRecorderPicker && header->code == DTN_DATETIMECHANGE) {
        recorderClock_ = ClockNow();
        InputChanged();
        return 0;
    }
    if (header->idFrom == kDaysSpin || header->idFrom == kHoursSpin || header->idFrom == kMinutesSpin ||
        header->idFrom == kSecondsSpin)
        return 0;
    if (header->hwndFrom != list_)
        return 0;
    switch (header->code) {
    case LVN_GETDISPINFOW: {
        auto* info = reinterpret_cast<NMLVDISPINFOW*>(header);
        if (!(info->item.mask & LVIF_TEXT) || info->item.iItem < 0 ||
            static_cast<std::size_t>(info->item.iItem) >= table_.Order().size())
            return 0;
        const Row& row = table_.Rows()[table_.Order()[info->item.iItem]];
        // Each time as the file's volume reads it: FAT at the offset now, others by their date.
        const retime::Clock clock = ClockNow();
        const retime::VolumeKind volume = row.facts.volume;
        const auto stamp = [&](retime::Ticks utc) { return ui::StampText(utc, clock.OffsetAt(utc, volume), volume); };
        switch (info->item.iSubItem) {
        case kName:
            cell_ = Wide(NameOf(row.facts.path));
            break;
        case kFolder:
            cell_ = Wide(FolderOf(row.facts.path));
            break;
        case kLength:
            cell_ = !row.lengthRead          ? batch_texts::kLengthReading.str()
                    : row.facts.length.known ? ui::LengthText(row.facts.length.ticks)
                                             : texts::kLengthUnknown.str();
            break;
        case kCreation:
            cell_ = stamp(row.OldTimes().creation);
            break;
        case kLastWrite:
            cell_ = stamp(row.OldTimes().lastWrite);
            break;
        case kLastAccess:
            cell_ = stamp(row.OldTimes().lastAccess);
            break;
        case kNewCreation:
            cell_ = stamp(row.newTimes.creation);
            break;
        case kNewLastWrite:
            cell_ = stamp(row.newTimes.lastWrite);
            break;
        case kNewLastAccess:
            cell_ = stamp(row.newTimes.lastAccess);
            break;
        case kStatus: {
            cell_.clear();
            if (row.reference) // as typed: an odd second is not shown as the even one below
                cell_ = ui::ReferenceText(*row.reference);
            cell_ += ui::StatusText(row.outcome, row.reason, row.afterRun);
            break;
        }
        case kStretch:
            cell_ = ui::StretchCell(clock_.check, ClockFileOf(row));
            break;
        default:
            cell_.clear();
        }
        info->item.pszText = cell_.data();
        return 0;
    }
    case LVN_COLUMNCLICK: {
        const int column = reinterpret_cast<NMLISTVIEW*>(header)->iSubItem;
        const bool ascending = table_.SortColumn() == column ? !table_.SortAscending() : true;
        table_.SortBy(column, ascending);
        HWND head = ListView_GetHeader(list_);
        for (int c = 0; c < kColumnCount; ++c) {
            HDITEMW item{};
            item.mask = HDI_FORMAT;
            Header_GetItem(head, c, &item);
            item.fmt &= ~(HDF_SORTUP | HDF_SORTDOWN);
            if (c == column)
                item.fmt |= ascending ? HDF_SORTUP : HDF_SORTDOWN;
            Header_SetItem(head, c, &item);
        }
        ::InvalidateRect(list_, nullptr, FALSE);
        return 0;
    }
    case LVN_KEYDOWN:
        if (reinterpret_cast<NMLVKEYDOWN*>(header)->wVKey == VK_DELETE)
            OnCommand(kRemoveButton, BN_CLICKED);
        else if (reinterpret_cast<NMLVKEYDOWN*>(header)->wVKey == 'A' && ::GetKeyState(VK_CONTROL) < 0)
            ListView_SetItemState(list_, -1, LVIS_SELECTED, LVIS_SELECTED);
        return 0;
    case NM_CUSTOMDRAW: {
        auto* draw = reinterpret_cast<NMLVCUSTOMDRAW*>(header);
        if (const auto answer = ui::CellDrawStage(*draw))
            return *answer;
        const auto index = static_cast<std::size_t>(draw->nmcd.dwItemSpec);
        if (index >= table_.Order().size())
            return CDRF_NEWFONT;
        const Row& row = table_.Rows()[table_.Order()[index]];
        const unsigned changed = (row.newTimes.creation != row.OldTimes().creation ? retime::kCreation : 0u) |
                                 (row.newTimes.lastWrite != row.OldTimes().lastWrite ? retime::kLastWrite : 0u) |
                                 (row.newTimes.lastAccess != row.OldTimes().lastAccess ? retime::kLastAccess : 0u);
        const int sub = draw->iSubItem;
        const bool stands = (sub == kNewCreation && changed & retime::kCreation) ||
                            (sub == kNewLastWrite && changed & retime::kLastWrite) ||
                            (sub == kNewLastAccess && changed & retime::kLastAccess);
        // Every cell is in the text colour; what stands out does by its background.
        if (stands) {
            draw->clrTextBk = ui::kChangedBackground;
        } else if (sub == kStatus) {
            if (row.outcome == Outcome::kDone)
                draw->clrTextBk = ui::kDoneBackground;
            else if (retime::IsFailure(row.outcome) && row.outcome != Outcome::kPlanned)
                draw->clrTextBk = ui::kFailedBackground;
        } else if (sub == kName && row.reference) {
            draw->clrTextBk = ui::kReferenceBackground;
        } else if (sub == kStretch) {
            draw->clrTextBk = ui::BandBackground(ui::BandOf(clock_.check, ClockFileOf(row)));
        }
        return CDRF_NEWFONT;
    }
    }
    return 0;
}

void BatchWindow::OnContextMenu(POINT screen) {
    if (running_ || ui::RowMenuRow(list_, screen) < 0)
        return;
    bool anyReference = false;
    for (std::size_t i : SelectedRows())
        anyReference = anyReference || table_.Rows()[i].reference.has_value();
    ui::ShowReferenceMenu(Handle(), screen, anyReference);
}

} // namespace tollex::retimer::batch_window
