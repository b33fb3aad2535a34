// The import window: its controls, the source list that follows drives arriving and leaving,
// the preview, the run on a worker, the summary and the clock setter's offer.
#include "retimer/import_window/import_window.h"

#include "retimer/window/clock_line_view.h"
#include "retimer/window/model/clock_texts.h"
#include "retimer/window/com_ptr.h"
#include "win32/control_views.h"
#include "retimer/window/model/display.h"
#include "retimer/logic/stamp.h"
#include "retimer/import_window/drives.h"
#include "retimer/import_window/import_folder_setting.h"
#include "retimer/import_window/model/import_texts.h"
#include "retimer/import_window/model/import_view.h"
#include "retimer/engine/long_path.h"
#include "core/paths.h"
#include "retimer/engine/wide.h"
#include "retimer/window/message_font.h"
#include "win32/module_path.h"
#include "win32/process_start.h"
#include "retimer/window/picker_time.h"
#include "retimer/window/reference_dialog.h"
#include "retimer/window/reference_menu.h"
#include "retimer/window/shell_dialog.h"
#include "win32/system_error_text.h"
#include "retimer/engine/system_zone.h"
#include "retimer/engine/test_seams.h"
#include "retimer/window/window_class.h"
#include "retimer/window/window_dlls.h"
#include "retimer/window/window_support.h"

#include <commctrl.h>
#include <dbt.h>
#include <windowsx.h>

#include <algorithm>

namespace tollex::retimer::import_window {

namespace {

constexpr wchar_t kClassName[] = L"TollexRetimerImport";
constexpr wchar_t kClockSetter[] = L"tickora.exe";
using window::kRunDone;
using window::kRunProgress;
// The plan worker's plan is done.
constexpr UINT kPlanDone = WM_APP + 40;
// The count worker's drive list is counted.
constexpr UINT kDrivesCounted = WM_APP + 41;

} // namespace

ImportWindow::ImportWindow(ImportWindowOptions options)
    : options_(std::move(options)), cancel_(::CreateEventW(nullptr, TRUE, FALSE, nullptr)) {
    recorderClock_ = ClockNow();
    if (const auto ms = TestSeamNumber(L"TOLLEX_RETIMER_TEST_WRITE_DELAY"); ms && !options_.beforeEachFile)
        options_.beforeEachFile = [ms = static_cast<DWORD>(*ms)] { ::Sleep(ms); };
}

ImportWindow::~ImportWindow() {
    if (cancel_)
        ::SetEvent(cancel_.get());
    runWorker_.Join();
    if (Handle())
        ::DestroyWindow(Handle());
}

HWND ImportWindow::Create(HINSTANCE instance) {
    if (!window::RegisterWindowClass(instance, kClassName))
        return nullptr;
    dpi_ = window::WindowDpi(nullptr);
    RECT work{};
    ::SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    RECT frame{0, 0, S(kDefaultWidth), S(kDefaultHeight)};
    ::AdjustWindowRectEx(&frame, WS_OVERLAPPEDWINDOW, FALSE, WS_EX_CONTROLPARENT);
    const int width = std::min<int>(frame.right - frame.left, work.right - work.left);
    const int height = std::min<int>(frame.bottom - frame.top, work.bottom - work.top);
    HWND hwnd = ::CreateWindowExW(WS_EX_CONTROLPARENT, kClassName, import_texts::kTitle, WS_OVERLAPPEDWINDOW,
                                  work.left + (work.right - work.left - width) / 2,
                                  work.top + (work.bottom - work.top - height) / 2, width, height, nullptr, nullptr,
                                  instance, this);
    if (!hwnd)
        return nullptr;
    // Never the start-up show state: this window must be seen whatever the starter asked.
    ::ShowWindow(hwnd, SW_SHOWNORMAL);
    return hwnd;
}

LRESULT ImportWindow::WndProc(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_CREATE:
        return OnCreate() ? 0 : -1;
    case WM_SIZE:
        Layout();
        return 0;
    case WM_GETMINMAXINFO: {
        RECT frame{0, 0, S(kMinimumWidth), S(kMinimumHeight)};
        ::AdjustWindowRectEx(&frame, WS_OVERLAPPEDWINDOW, FALSE, WS_EX_CONTROLPARENT);
        reinterpret_cast<MINMAXINFO*>(lParam)->ptMinTrackSize =
            window::SmallestFrame(Handle(), frame.right - frame.left, frame.bottom - frame.top);
        return 0;
    }
    case WM_DPICHANGED: {
        dpi_ = HIWORD(wParam);
        ApplyFont();
        const RECT& r = *reinterpret_cast<const RECT*>(lParam);
        ::SetWindowPos(Handle(), nullptr, r.left, r.top, r.right - r.left, r.bottom - r.top,
                       SWP_NOZORDER | SWP_NOACTIVATE);
        Layout();
        return 0;
    }
    case WM_COMMAND:
        OnCommand(LOWORD(wParam), HIWORD(wParam));
        return 0;
    case WM_NOTIFY:
        return OnNotify(reinterpret_cast<NMHDR*>(lParam));
    case WM_DEVICECHANGE:
        OnDeviceChange(wParam, lParam);
        return TRUE;
    case WM_CONTEXTMENU:
        if (reinterpret_cast<HWND>(wParam) == list_) {
            OnContextMenu({GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
            return 0;
        }
        break;
    case kRunProgress:
        OnRunProgress();
        return 0;
    case kRunDone:
        OnRunDone();
        return 0;
    case kPlanDone:
        OnPlanDone();
        return 0;
    case kDrivesCounted:
        OnDrivesCounted();
        return 0;
    case WM_CLOSE:
        if (running_)
            ::SetEvent(cancel_.get()); // the worker stops after the piece it copies; the copy is removed
        runWorker_.Join();
        planWorker_.Join();
        countWorker_.Join();
        ::DestroyWindow(Handle());
        return 0;
    case WM_DESTROY:
        ::RemovePropW(Handle(), kPlanningProperty);
        ::RemovePropW(Handle(), kCountingProperty);
        if (options_.endsProgram)
            ::PostQuitMessage(0);
        return 0;
    case WM_NCDESTROY:
        list_ = nullptr;
        controls_ = {};
        break;
    }
    return DefaultProcedure(message, wParam, lParam);
}

// The batch window's panel without the times to correct: the copies get their creation and last
// write.
window::PanelIds ImportWindow::PanelIds() {
    window::PanelIds ids;
    ids.none = kNoCorrectionRadio;
    ids.shift = kShiftRadio;
    ids.reference = kReferenceRadio;
    ids.recorder = kRecorderRadio;
    ids.later = kLaterRadio;
    ids.earlier = kEarlierRadio;
    std::size_t i = 0;
    for (const window::NumberField& f : ImportNumberFields())
        ids.fields[i++] = {f.edit, f.spin, f.highest};
    ids.picker = kRecorderPicker;
    ids.startFromLength = kStartFromLengthCheck;
    return ids;
}

bool ImportWindow::OnCreate() {
    dpi_ = window::WindowDpi(Handle());
    RECT client{};
    ::GetClientRect(Handle(), &client);
    layout_ = LayOutImport(client.right, client.bottom, dpi_, clockLine_, clockDismiss_);
    quiet_ = true;
    // Each control made where the layout puts it, so that none is moved before the window is shown.
    if (!MakeImportControls(Handle(), layout_, controls_))
        return false;
    list_ = Control(kFileList);
    win::EditView(Control(kFolderEdit)).SetText(ImportFolder().c_str());
    for (int id : {kDayFoldersCheck, kKeepNameRadio})
        win::ButtonView(Control(id)).SetChecked(true);
    panel_.SetUp(retime::UtcToLocal(recorderClock_.utcNow, recorderClock_.offset));

    ListView_SetExtendedListViewStyle(list_, LVS_EX_FULLROWSELECT | LVS_EX_DOUBLEBUFFER | LVS_EX_LABELTIP);
    static constexpr int kWidths[kColumnCount] = {100, 66, 180, 180, 228, 118, 60}; // within the default width
    for (int c = 0; c < kColumnCount; ++c) {
        LVCOLUMNW column{};
        column.mask = LVCF_TEXT | LVCF_WIDTH | LVCF_SUBITEM | LVCF_FMT;
        column.fmt = c == kLength ? LVCFMT_RIGHT : LVCFMT_LEFT;
        column.cx = S(kWidths[c]);
        std::wstring words =
            window::HeaderWords(c == kStretch ? clock_texts::kStretchColumn.get() : import_texts::kColumns[c].get());
        column.pszText = words.data();
        column.iSubItem = c;
        ListView_InsertColumn(list_, c, &column);
    }
    ApplyFont();
    ::SendMessageW(Control(kDriveCombo), CB_ADDSTRING, 0,
                   reinterpret_cast<LPARAM>(import_texts::kLookingForDrives.get()));
    ::SendMessageW(Control(kDriveCombo), CB_SETCURSEL, 0, 0);
    FillDrives(true);
    quiet_ = false;
    Refresh();
    ::SetFocus(Control(kDriveCombo));
    return true;
}

void ImportWindow::ApplyFont() {
    win::UniqueGdiObject font = window::MessageFont(dpi_);
    for (HWND child = ::GetWindow(Handle(), GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT))
        ::SendMessageW(child, WM_SETFONT, reinterpret_cast<WPARAM>(font.get()), FALSE);
    font_ = std::move(font);
}

void ImportWindow::Layout() {
    RECT client{};
    ::GetClientRect(Handle(), &client);
    layout_ = LayOutImport(client.right, client.bottom, dpi_, clockLine_, clockDismiss_);
    HDWP dwp = ::BeginDeferWindowPos(kControlEnd - kFromLabel);
    for (int id = kFromLabel; id < kControlEnd && dwp; ++id) {
        const ControlRect& r = RectOf(layout_, id);
        if (HWND c = Control(id))
            dwp =
                ::DeferWindowPos(dwp, c, nullptr, r.left, r.top, r.Width(), r.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
    }
    if (dwp)
        ::EndDeferWindowPos(dwp);
}

void ImportWindow::FillDrives(bool refresh) {
    refreshAfterCount_ = refreshAfterCount_ || refresh;
    if (counting_) {
        recount_ = true;
        return;
    }
    countFolders_ = browsed_;
    counting_ = true;
    ::SetPropW(Handle(), kCountingProperty, reinterpret_cast<HANDLE>(1));
    const auto count = [this] { counted_ = DrivesAndFolders(countFolders_); };
    const bool started = countWorker_.Start([this, count] {
        count();
        ::PostMessageW(Handle(), kDrivesCounted, 0, 0);
    });
    if (!started) { // without a thread, here
        count();
        ::PostMessageW(Handle(), kDrivesCounted, 0, 0);
    }
}

void ImportWindow::OnDrivesCounted() {
    if (!counting_)
        return;
    countWorker_.Join();
    counting_ = false;
    if (recount_) {
        // Counted before the drives or the folders changed again: counted once more.
        recount_ = false;
        FillDrives();
        return;
    }
    const std::wstring before = Source();
    ShowDrives(counted_);
    counted_.clear();
    ::RemovePropW(Handle(), kCountingProperty);
    const bool refresh = refreshAfterCount_ || Source() != before;
    refreshAfterCount_ = false;
    if (refresh)
        Refresh();
}

void ImportWindow::ShowDrives(const std::vector<Drive>& drives) {
    const std::wstring shown = choose_.empty() ? Source() : choose_;
    choose_.clear();
    HWND combo = Control(kDriveCombo);
    // A folder chosen by "浏览…" stays in the list; the drives are asked again.
    const bool wasQuiet = quiet_;
    quiet_ = true;
    ::SendMessageW(combo, CB_RESETCONTENT, 0, 0);
    sources_.clear();
    for (const Drive& d : drives) {
        ::SendMessageW(combo, CB_ADDSTRING, 0,
                       reinterpret_cast<LPARAM>(DriveText(d.root, d.label, d.recordings).c_str()));
        sources_.push_back(d.root);
    }
    if (sources_.empty()) {
        ::SendMessageW(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(import_texts::kNoDrive.get()));
        ::SendMessageW(combo, CB_SETCURSEL, 0, 0);
    } else {
        const auto at = std::find(sources_.begin(), sources_.end(), shown);
        ::SendMessageW(combo, CB_SETCURSEL, at == sources_.end() ? 0 : at - sources_.begin(), 0);
    }
    quiet_ = wasQuiet;
}

std::wstring ImportWindow::Source() const {
    const LRESULT pick = Handle() ? ::SendMessageW(Control(kDriveCombo), CB_GETCURSEL, 0, 0) : -1;
    return pick >= 0 && static_cast<std::size_t>(pick) < sources_.size() ? sources_[static_cast<std::size_t>(pick)]
                                                                         : std::wstring();
}

std::wstring ImportWindow::Folder() const {
    std::wstring folder = win::ControlView(Control(kFolderEdit)).Text();
    while (!folder.empty() && (folder.back() == L' ' || folder.back() == L'\\'))
        folder.pop_back();
    if (folder.empty())
        return folder;
    return FullPath(folder).value_or(folder);
}

ImportRequest ImportWindow::ReadRequest() const {
    ImportRequest r;
    r.source = Source();
    r.folder = Folder();
    r.dayFolders = win::ButtonView(Control(kDayFoldersCheck)).Checked();
    r.datedNames = win::ButtonView(Control(kDatedNameRadio)).Checked();
    r.remove = win::ButtonView(Control(kRemoveCheck)).Checked();
    r.correction = panel_.Read();
    // A reference counts while its recording is still there below the source.
    const std::wstring below = paths::WithTrailingSeparator(r.source);
    if (r.correction.source == retime::OffsetSource::kReference && !below.empty())
        for (const auto& [path, real] : references_)
            if (path.starts_with(below) && ::GetFileAttributesW(LongPath(path).c_str()) != INVALID_FILE_ATTRIBUTES)
                r.correction.references.push_back({U16(path), real});
    r.clock = ClockNow();
    r.clock.utcNow = recorderClock_.utcNow; // the recorder's offset is fixed by when its time was typed
    // The stretches of the last check that the correction is for; OnPlanDone plans again where
    // this plan's check finds others.
    r.correction.only = CorrectedPaths(requestClock_, r.correction);
    return r;
}

void ImportWindow::Refresh(bool forRun) {
    if (!Handle() || quiet_ || running_)
        return;
    if (planning_) {
        replan_ = true;
        // A plan for the run asked for ("开始导入") stays one when the inputs change under it.
        replanForRun_ = replanForRun_ || forRun || planForRun_;
        return;
    }
    StartPlan(forRun);
}

void ImportWindow::StartPlan(bool forRun) {
    planRequest_ = ReadRequest();
    planForRun_ = forRun;
    planning_ = true;
    ::SetPropW(Handle(), kPlanningProperty, reinterpret_cast<HANDLE>(1));
    const auto plan = [this] {
        // Tests only: each plan takes this much longer.
        if (const auto pause = TestSeamNumber(L"TOLLEX_RETIMER_TEST_PLAN_DELAY"))
            ::Sleep(static_cast<DWORD>(*pause));
        const ImportRequest& request = planRequest_;
        planned_ = request.source.empty() || request.folder.empty() ? PreparedImport{}
                                                                    : PrepareRequest(request, planForRun_, &memo_);
        planFound_ = FindClock(planned_, request.clock);
    };
    const bool started = planWorker_.Start([this, plan] {
        plan();
        ::PostMessageW(Handle(), kPlanDone, 0, 0);
    });
    if (!started) { // without a thread, here
        plan();
        ::PostMessageW(Handle(), kPlanDone, 0, 0);
    }
}

void ImportWindow::OnPlanDone() {
    if (!planning_)
        return;
    planWorker_.Join();
    planning_ = false;
    if (replan_) {
        // Made of inputs that are no longer the window's: dropped, its recordings let go.
        const bool forRun = replanForRun_;
        replan_ = replanForRun_ = false;
        planned_ = PreparedImport{};
        StartPlan(forRun);
        return;
    }
    if (CorrectedPaths(planFound_, planRequest_.correction) != planRequest_.correction.only) {
        // Its recordings' stretches are not those the correction was given for: never shown, nor run.
        requestClock_ = std::move(planFound_);
        planFound_ = ClockFound{};
        const bool forRun = planForRun_;
        planned_ = PreparedImport{};
        StartPlan(forRun);
        return;
    }
    requestClock_ = planFound_;
    prepared_ = std::move(planned_);
    planned_ = PreparedImport{};
    found_ = std::move(planFound_);
    planFound_ = ClockFound{};
    shownStretches_ = StretchesCorrected(found_, planRequest_.correction);
    planClock_ = planRequest_.clock;
    ShowPlan();
    if (clockReplan_ && !planForRun_) { // the way the clock check proposed, planned at once
        clockReplan_ = false;
        StartPlan(false);
        return;
    }
    clockReplan_ = false;
    ::RemovePropW(Handle(), kPlanningProperty);
    if (planForRun_)
        StartRun();
}

void ImportWindow::ShowPlan() {
    const ImportRequest& request = planRequest_;
    items_ = ItemsOf(prepared_.plan, planClock_, false);
    MarkReferences();
    std::wstring summary = PreviewText(items_);
    if (!prepared_.ok && !request.source.empty() && !request.folder.empty())
        summary = import_texts::kCannot + window::ReasonText(prepared_.error);
    ::SetWindowTextW(Control(kExampleLabel), ExampleText(request.folder, items_).c_str());
    ::SetWindowTextW(Control(kSummaryLabel), summary.c_str());
    ListView_SetItemCountEx(list_, static_cast<int>(items_.size()), LVSICF_NOSCROLL);
    ::InvalidateRect(list_, nullptr, FALSE);
    ShowClock();
}

void ImportWindow::OnDeviceChange(WPARAM event, LPARAM data) {
    if (event != DBT_DEVICEARRIVAL && event != DBT_DEVICEREMOVECOMPLETE)
        return;
    const auto* header = reinterpret_cast<const DEV_BROADCAST_HDR*>(data);
    if (!header || header->dbch_devicetype != DBT_DEVTYP_VOLUME || running_)
        return;
    // Planned again once counted where the entry shown changes, or a drive arrived.
    FillDrives(event == DBT_DEVICEARRIVAL);
}

void ImportWindow::OnCommand(int id, int code) {
    switch (id) {
    case kDriveCombo:
        if (code == CBN_SELCHANGE)
            Refresh();
        return;
    case kFolderEdit:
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
    case window::kSetReferenceCommand:
        SetReferenceCommand();
        return;
    case window::kClearReferenceCommand:
        ClearReferencesCommand();
        return;
    case kCancelButton:
    case IDCANCEL: // Esc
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
        recorderClock_ = ClockNow();
        Refresh();
        return 0;
    }
    if (header->hwndFrom != list_)
        return 0;
    if (header->code == LVN_GETDISPINFOW) {
        auto* info = reinterpret_cast<NMLVDISPINFOW*>(header);
        if (!(info->item.mask & LVIF_TEXT) || info->item.iItem < 0 ||
            static_cast<std::size_t>(info->item.iItem) >= items_.size())
            return 0;
        const auto row = static_cast<std::size_t>(info->item.iItem);
        cell_ = info->item.iSubItem == kStretch ? window::StretchCell(found_.check, row)
                                                : CellText(items_[row], info->item.iSubItem, Folder());
        info->item.pszText = cell_.data();
        return 0;
    }
    if (header->code == NM_CUSTOMDRAW) {
        auto* draw = reinterpret_cast<NMLVCUSTOMDRAW*>(header);
        if (const auto answer = window::CellDrawStage(*draw))
            return *answer;
        // Every cell in the text colour; a status stands out by its background.
        const auto index = static_cast<std::size_t>(draw->nmcd.dwItemSpec);
        if (index < items_.size() && draw->iSubItem == kName && items_[index].reference)
            draw->clrTextBk = window::kReferenceBackground;
        if (draw->iSubItem == kStretch)
            draw->clrTextBk = window::BandBackground(window::BandOf(found_.check, index));
        if (index < items_.size() && draw->iSubItem == kStatus) {
            const ItemState state = items_[index].state;
            if (state == ItemState::kImported)
                draw->clrTextBk = window::kDoneBackground;
            else if (state == ItemState::kCannot || state == ItemState::kFailed)
                draw->clrTextBk = window::kFailedBackground;
        }
        return CDRF_NEWFONT;
    }
    return 0;
}

void ImportWindow::MarkReferences() {
    for (ImportItem& item : items_)
        if (const auto at = references_.find(item.source); at != references_.end())
            item.reference = at->second;
}

void ImportWindow::OnContextMenu(POINT screen) {
    if (running_ || window::RowMenuRow(list_, screen) < 0)
        return;
    bool anyReference = false;
    for (int i = ListView_GetNextItem(list_, -1, LVNI_SELECTED); i >= 0;
         i = ListView_GetNextItem(list_, i, LVNI_SELECTED))
        anyReference = anyReference || (static_cast<std::size_t>(i) < items_.size() && items_[i].reference);
    window::ShowReferenceMenu(Handle(), screen, anyReference);
}

void ImportWindow::SetReferenceCommand() {
    const int focused = ListView_GetNextItem(list_, -1, LVNI_FOCUSED | LVNI_SELECTED);
    const int row = focused >= 0 ? focused : ListView_GetNextItem(list_, -1, LVNI_SELECTED);
    if (running_ || row < 0 || static_cast<std::size_t>(row) >= items_.size())
        return;
    const ImportItem& item = items_[static_cast<std::size_t>(row)];
    const std::wstring path = item.source;
    // A time that would put its stretch outside the neighbours' known times is refused there.
    const auto refuse = [this, row](const LocalDateTime& real) {
        return RefuseReference(static_cast<std::size_t>(row), real);
    };
    if (const auto real = window::AskReferenceTime(Handle(), item.reference.value_or(item.recorded), refuse)) {
        references_[path] = *real;
        // Setting a reference is choosing that way of finding the offset.
        panel_.Choose(kReferenceRadio);
        Refresh();
    }
}

void ImportWindow::ClearReferencesCommand() {
    if (running_)
        return;
    for (int i = ListView_GetNextItem(list_, -1, LVNI_SELECTED); i >= 0;
         i = ListView_GetNextItem(list_, i, LVNI_SELECTED))
        if (static_cast<std::size_t>(i) < items_.size())
            references_.erase(items_[static_cast<std::size_t>(i)].source);
    Refresh();
}

void ImportWindow::BrowseSource() {
    window::ComApartment com;
    const std::vector<std::wstring> picked = window::AskForFolder(Handle());
    if (picked.empty())
        return;
    if (std::find(browsed_.begin(), browsed_.end(), picked[0]) == browsed_.end())
        browsed_.push_back(picked[0]);
    // Chosen, and planned, once the list with it is counted.
    choose_ = picked[0];
    FillDrives(true);
}

void ImportWindow::BrowseFolder() {
    window::ComApartment com;
    const std::vector<std::wstring> picked = window::AskForFolder(Handle());
    if (!picked.empty())
        ::SetWindowTextW(Control(kFolderEdit), picked[0].c_str()); // EN_CHANGE plans again
}

void ImportWindow::EnableInputs(bool enable) {
    for (int id = kFromLabel; id < kControlEnd; ++id)
        if (id != kFileList && id != kProgressBar && id != kCurrentFileLabel && id != kCancelButton)
            ::EnableWindow(Control(id), enable);
}

void ImportWindow::ShowProgress(bool show) {
    for (int id : {kProgressBar, kCurrentFileLabel, kCancelButton})
        ::ShowWindow(Control(id), show ? SW_SHOW : SW_HIDE);
    for (int id : {kSummaryLabel, kImportButton})
        ::ShowWindow(Control(id), show ? SW_HIDE : SW_SHOW);
    if (show) {
        ::SetWindowTextW(Control(kCancelButton), texts::kCancel);
        ::EnableWindow(Control(kCancelButton), TRUE);
        ::SetFocus(Control(kCancelButton));
    }
}

void ImportWindow::ImportClick() {
    if (running_)
        return;
    // What is imported is the plan the list shows, made again at this moment; the run starts
    // when it is done.
    Refresh(true);
}

void ImportWindow::StartRun() {
    if (running_)
        return;
    const std::size_t files = prepared_.ok ? prepared_.plan.Count(retime::ImportOutcome::kToCopy) : 0;
    const std::uint64_t bytes = prepared_.ok ? prepared_.plan.BytesToCopy() : 0;
    std::size_t retimes = 0;
    if (prepared_.ok)
        for (const retime::ImportEntry& e : prepared_.plan.entries)
            retimes += e.retime.state == retime::RetimeState::kToRetime;
    if (files == 0 && retimes == 0) {
        ::MessageBoxW(Handle(), import_texts::kNothingToImport, import_texts::kTitle, MB_OK | MB_ICONINFORMATION);
        return;
    }
    const bool remove = win::ButtonView(Control(kRemoveCheck)).Checked();
    const std::wstring question = files == 0 ? import_texts::ConfirmRetime(retimes)
                                             : import_texts::Confirm(files, SizeText(bytes), remove) +
                                                   (retimes ? import_texts::RetimeNote(retimes) : std::wstring());
    if (::MessageBoxW(Handle(), question.c_str(), import_texts::kTitle, MB_YESNO | MB_ICONQUESTION) != IDYES) {
        prepared_.held.clear();
        return;
    }
    const std::wstring folder = Folder();
    // The folder is made now, not before: a window only looked at leaves nothing behind.
    if (!::CreateDirectoryW(LongPath(folder).c_str(), nullptr) && ::GetLastError() != ERROR_ALREADY_EXISTS &&
        ::GetFileAttributesW(LongPath(folder).c_str()) == INVALID_FILE_ATTRIBUTES) {
        const DWORD error = ::GetLastError();
        ::MessageBoxW(Handle(), (import_texts::kFolderFailed + folder + L"\n" + win::SystemErrorText(error)).c_str(),
                      import_texts::kTitle, MB_OK | MB_ICONERROR);
        return;
    }
    RememberImportFolder(folder);
    runBytes_ = bytes;
    runFiles_ = files;
    runBytesDone_ = 0;
    runFilesDone_ = 0;
    runCurrent_ = 0;
    runPosted_ = false;
    run_ = {};
    ::ResetEvent(cancel_.get());
    running_ = true;
    EnableInputs(false);
    ShowProgress(true);
    ::SendMessageW(Control(kProgressBar), PBM_SETRANGE32, 0, 1000);
    ::SendMessageW(Control(kProgressBar), PBM_SETPOS, 0, 0);
    // The engine's run, as the command line runs it: the journal first, then each copy.
    const bool started = runWorker_.Start([this] {
        const auto posted = [this] {
            if (!runPosted_)
                runPosted_ = ::PostMessageW(Handle(), kRunProgress, 0, 0) != 0;
        };
        ImportHooks hooks;
        hooks.cancelled = [this] {
            if (options_.beforeEachFile)
                options_.beforeEachFile();
            return ::WaitForSingleObject(cancel_.get(), 0) == WAIT_OBJECT_0;
        };
        hooks.starting = [this, posted](std::size_t index, std::size_t done, std::size_t) {
            Lock lock(runLock_);
            runFilesDone_ = done;
            runCurrent_ = index;
            posted();
        };
        hooks.copied = [this, posted](std::uint64_t done, std::uint64_t) {
            Lock lock(runLock_);
            runBytesDone_ = done;
            posted();
        };
        const retime::JournalHeader header{retime::RunKind::kImport, planClock_.utcNow, planClock_.offset, u""};
        run_ = RunImport(prepared_, planClock_, header, L"", hooks);
        ::PostMessageW(Handle(), kRunDone, 0, 0);
    });
    if (!started)
        ::PostMessageW(Handle(), kRunDone, 0, 0);
}

void ImportWindow::OnRunProgress() {
    std::uint64_t bytes;
    std::size_t files, current;
    {
        Lock lock(runLock_);
        bytes = runBytesDone_;
        files = runFilesDone_;
        current = runCurrent_;
        runPosted_ = false;
    }
    const auto permille = runBytes_ ? static_cast<WPARAM>(bytes * 1000 / runBytes_) : 0;
    ::SendMessageW(Control(kProgressBar), PBM_SETPOS, permille, 0);
    std::wstring name;
    if (current < items_.size())
        name = items_[current].source;
    ::SetWindowTextW(Control(kCurrentFileLabel), (import_texts::Copying(files, runFiles_) + SizeText(bytes) + L" / " +
                                                  SizeText(runBytes_) + L"  " + name)
                                                     .c_str());
}

void ImportWindow::OnRunDone() {
    runWorker_.Join();
    running_ = false;
    ShowProgress(false);
    EnableInputs(true);
    if (!run_.journalled) {
        // Nothing was copied or removed: the plan stays as the list shows it.
        ::MessageBoxW(Handle(), (import_texts::kJournalFailed + window::ReasonText(run_.error)).c_str(),
                      import_texts::kTitle, MB_OK | MB_ICONERROR);
        return;
    }
    items_ = ItemsOf(prepared_.plan, planClock_, true);
    MarkReferences();
    ::InvalidateRect(list_, nullptr, FALSE);
    ::SetWindowTextW(Control(kSummaryLabel), RunLineText(CountItems(items_), items_.size()).c_str());
    std::wstring summary = SummaryText(CountItems(items_));
    if (!run_.strangeTemporaries.empty()) {
        summary += import_texts::LeftTemporaries(run_.strangeTemporaries.size());
        for (const std::wstring& temporary : run_.strangeTemporaries)
            summary += L"\n" + temporary;
    }
    ::MessageBoxW(Handle(), summary.c_str(), import_texts::kTitle, MB_OK | MB_ICONINFORMATION);
    // The list keeps the run's outcomes until the inputs change.
    if (CountItems(items_).imported > 0)
        AskToSetClock();
    FillDrives(); // the recordings on each drive may be fewer now
}

void ImportWindow::AskToSetClock() {
    if (::MessageBoxW(Handle(), SetClockQuestion().c_str(), import_texts::kTitle, MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    win::ProcessStart start;
    start.program = win::FileBesideModuleW(kClockSetter);
    start.commandLine = L"\"" + start.program + L"\"";
    if (const DWORD error = win::StartProcess(start))
        ::MessageBoxW(
            Handle(),
            (import_texts::kClockSetterFailed + start.program + L"\n\n" + win::SystemErrorText(error)).c_str(),
            import_texts::kTitle, MB_OK | MB_ICONERROR);
    else
        RememberClockSet();
}

int RunImportWindow(ImportWindowOptions options) {
    window::dll::InitCommonControls();
    ImportWindow window(std::move(options));
    HWND hwnd = window.Create(::GetModuleHandleW(nullptr));
    if (!hwnd)
        return 1;
    return window::RunMessageLoop(hwnd);
}

} // namespace tollex::retimer::import_window
