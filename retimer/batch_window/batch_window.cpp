// The batch window: its creation and messages, the rows and what is shown from them.
#include "retimer/batch_window/batch_window.h"

#include "retimer/engine/journal_file.h"
#include "retimer/engine/listing.h"
#include "retimer/engine/long_path.h"
#include "retimer/logic/plan.h"
#include "core/paths.h"
#include "retimer/batch_window/send_to.h"
#include "retimer/logic/stamp.h"
#include "retimer/engine/system_zone.h"
#include "retimer/engine/test_seams.h"
#include "retimer/batch_window/model/batch_texts.h"
#include "retimer/engine/wide.h"
#include "retimer/ui/window_class.h"
#include "retimer/ui/window_dlls.h"
#include "retimer/ui/window_support.h"

#include <commctrl.h>
#include <windowsx.h>

#include <algorithm>

namespace tollex::retimer::batch_window {

namespace {

constexpr UINT kAddStartPaths = WM_APP + 4;

// The window's look: a default frame the size the list's columns were chosen for, a smallest
// client size where each field of the panel fits.
ui::TopWindowLook BatchLook() {
    ui::TopWindowLook look{L"TollexRetimerBatch", batch_texts::kTitle};
    look.exStyle = WS_EX_CONTROLPARENT | WS_EX_ACCEPTFILES;
    look.width = 1180;
    look.height = 700;
    look.sizeIsFrame = true;
    look.smallestWidth = kMinimumWidth;
    look.smallestHeight = kMinimumHeight;
    return look;
}

// The files of `paths` (folders' files, their subfolders' with `recurse`) in the engine's
// order; one path that is not there does not keep the others out.
FileTable ListPaths(const std::vector<std::wstring>& paths, bool recurse, VolumeKinds& volumes) {
    std::vector<retime::FileFacts> files;
    for (const std::wstring& path : paths) {
        Listing listing = ListFiles({U16(path)}, recurse, false, volumes);
        for (auto& f : listing.files)
            files.push_back(std::move(f));
    }
    retime::SortAsPlanned(files);
    FileTable table;
    table.Add(std::move(files));
    return table;
}

} // namespace

BatchWindow::BatchWindow(WindowOptions options)
    : TopWindow(BatchLook()), options_(std::move(options)),
      lengths_([this](const std::wstring& path) { return ReadLength(path, lengthDelay_); },
               [this] {
                   const HWND hwnd = Handle();
                   return hwnd && ::PostMessageW(hwnd, ui::kLengthsReady, 0, 0) != 0;
               }),
      cancel_(::CreateEventW(nullptr, TRUE, FALSE, nullptr)) {
    if (options_.journalFolder.empty())
        options_.journalFolder = DefaultJournalFolder().value_or(std::wstring());
    else if (const auto full = FullPath(options_.journalFolder))
        options_.journalFolder = *full;
    options_.journalFolder = paths::WithoutTrailingSeparator(options_.journalFolder);
    recorderClock_ = ClockNow();
    lengthDelay_ = static_cast<DWORD>(TestSeamNumber(L"TOLLEX_RETIMER_TEST_LENGTH_DELAY").value_or(0));
    if (const auto ms = TestSeamNumber(L"TOLLEX_RETIMER_TEST_WRITE_DELAY"); ms && !options_.beforeEachFile)
        options_.beforeEachFile = [ms = static_cast<DWORD>(*ms)](std::size_t) { ::Sleep(ms); };
    if (!options_.paths.empty())
        start_.StartListing([this] {
            VolumeKinds volumes; // the window's own belongs to its thread
            return ListPaths(options_.paths, options_.recurse, volumes);
        });
}

BatchWindow::~BatchWindow() {
    lengths_.Stop();
    if (cancel_)
        ::SetEvent(cancel_.get());
    runWorker_.Join();
    // Destroyed while the window object is whole: its handlers see the window's last messages.
    if (Handle())
        ::DestroyWindow(Handle());
}

HWND BatchWindow::Create(HINSTANCE instance) {
    start_.StartSendToCheck([] {
        ui::ComApartment com; // a shortcut found is read through the shell's link object
        return HasSendToShortcut();
    });
    HWND hwnd = Make(instance);
    if (!hwnd)
        return nullptr;
    // The start's files are usually listed by now; shown with them, the list is drawn once.
    // A slow folder does not keep the window from the screen: its files come in later, as
    // does what the SendTo button is to say, told by the workers once the window is there.
    start_.WaitBeforeShowing();
    start_.Notify(hwnd, ui::kStartFilesListed, ui::kSendToChecked);
    OnStartFilesListed();
    OnSendToChecked();
    // Without workers (none could be made) the same is done here.
    if (!start_.Listing() && !options_.paths.empty())
        ::PostMessageW(hwnd, kAddStartPaths, 0, 0);
    if (!start_.Checking())
        UpdateSendTo();
    Show();
    return hwnd;
}

LRESULT BatchWindow::OnMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_CREATE:
        return OnCreate() ? 0 : -1;
    case WM_COMMAND:
        OnCommand(LOWORD(wParam), HIWORD(wParam));
        return 0;
    case WM_NOTIFY:
        return OnNotify(reinterpret_cast<NMHDR*>(lParam));
    case WM_CONTEXTMENU:
        if (reinterpret_cast<HWND>(wParam) == list_) {
            OnContextMenu({GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
            return 0;
        }
        break;
    case WM_DROPFILES:
        OnDropFiles(reinterpret_cast<HDROP>(wParam));
        return 0;
    case kAddStartPaths:
        AddPaths(options_.paths, options_.recurse);
        return 0;
    case ui::kStartFilesListed:
        OnStartFilesListed();
        return 0;
    case ui::kSendToChecked:
        OnSendToChecked();
        return 0;
    case ui::kLengthsReady:
        OnLengthsReady();
        return 0;
    case ui::kClockChecked:
        OnClockChecked();
        return 0;
    case WM_TIMER:
        if (wParam == ui::kLengthsTimer) {
            ::KillTimer(Handle(), ui::kLengthsTimer);
            lengthsScheduled_ = false;
            QueueLengths();
            return 0;
        }
        break;
    case ui::kRunProgress:
        OnRunProgress();
        return 0;
    case ui::kRunDone:
        OnRunDone();
        return 0;
    case WM_CLOSE:
        OnClose();
        return 0;
    case WM_DESTROY:
        start_.Notify(nullptr, 0, 0);
        if (options_.endsProgram)
            ::PostQuitMessage(0);
        return 0;
    case WM_NCDESTROY:
        controls_ = {};
        list_ = nullptr;
        break;
    }
    return DefaultProcedure(message, wParam, lParam);
}

bool BatchWindow::OnCreate() {
    LayOutClient();
    quiet_ = true;
    // Each control made where the layout puts it, so that none is moved before the window is shown.
    if (!ui::MakeControls(Handle(), ControlTable(), layout_, controls_))
        return false;
    list_ = Control(kFileList);
    SetUpList();
    panel_.SetUp(retime::UtcToLocal(recorderClock_.utcNow, recorderClock_.offset));
    ApplyFont();
    FillRuns();
    quiet_ = false;
    Refresh();
    ::SetFocus(Control(kAddFilesButton));
    return true;
}

retime::Clock BatchWindow::PlanClock() const {
    // The recorder's offset is fixed by when its time was typed; the dates are read as ClockNow
    // reads them.
    retime::Clock clock = ClockNow();
    clock.utcNow = recorderClock_.utcNow;
    return clock;
}

void BatchWindow::Refresh(bool keepRunOutcomes, bool redraw) {
    if (!Handle())
        return;
    const retime::Plan plan = table_.Preview(Chosen(), PlanClock(), keepRunOutcomes);
    const std::wstring summary = batch_texts::Summary(table_.Rows().size(), ui::Planned(plan));
    if (summary != View(kSummaryLabel).Text())
        View(kSummaryLabel).SetText(summary.c_str());
    if (ListView_GetItemCount(list_) != static_cast<int>(table_.Rows().size()))
        ListView_SetItemCountEx(list_, static_cast<int>(table_.Rows().size()),
                                LVSICF_NOSCROLL | LVSICF_NOINVALIDATEALL);
    if (redraw)
        ::InvalidateRect(list_, nullptr, FALSE);
    ShowClockFound(); // the way chosen may be the recorder's time
    ScheduleClockCheck();
}

void BatchWindow::InputChanged() {
    if (quiet_ || running_ || waitingForLengths_)
        return;
    if (stale_)
        RefreshTimes();
    Refresh();
}

// Reads the rows' times again after a run, before anything is planned on them.
void BatchWindow::RefreshTimes() {
    for (Row& row : table_.Rows()) {
        if (const auto current = ReadCurrent(Wide(row.facts.path))) {
            row.facts.times = current->times;
            row.facts.attributes = current->attributes;
        }
    }
    stale_ = false;
}

// The offsets back to none once the correction is made, so that it is not applied twice.
void BatchWindow::ResetOffsets() {
    quiet_ = true;
    recorderClock_ = ClockNow();
    panel_.ResetOffsets(retime::UtcToLocal(recorderClock_.utcNow, recorderClock_.offset));
    quiet_ = false;
}

std::size_t BatchWindow::AddPaths(const std::vector<std::wstring>& paths, bool recurse) {
    return AddListed(ListPaths(paths, recurse, volumes_));
}

void BatchWindow::OnStartFilesListed() {
    if (running_) {
        startAfterRun_ = true;
        return;
    }
    if (auto listed = start_.TakeListed())
        AddListed(std::move(*listed));
}

void BatchWindow::OnSendToChecked() {
    if (const auto there = start_.SendToThere())
        Button(kSendToButton).SetText(*there ? batch_texts::kSendToRemove : batch_texts::kSendToAdd);
}

std::size_t BatchWindow::AddListed(FileTable listed) {
    if (stale_)
        RefreshTimes();
    const std::size_t added = table_.Merge(std::move(listed));
    if (added) {
        ScheduleLengths();
        Refresh();
    }
    return added;
}

void BatchWindow::SetReference(int viewRow, const LocalDateTime& real) {
    const auto& order = table_.Order();
    if (viewRow < 0 || static_cast<std::size_t>(viewRow) >= order.size())
        return;
    table_.Rows()[order[viewRow]].reference = real;
    // Setting a reference is choosing that way of finding the offset.
    quiet_ = true;
    panel_.Choose(kReferenceRadio);
    quiet_ = false;
    InputChanged();
}

void BatchWindow::ClearReference(int viewRow) {
    const auto& order = table_.Order();
    if (viewRow < 0 || static_cast<std::size_t>(viewRow) >= order.size())
        return;
    table_.Rows()[order[viewRow]].reference.reset();
    InputChanged();
}

std::vector<std::size_t> BatchWindow::SelectedRows() const {
    std::vector<std::size_t> rows;
    const auto& order = table_.Order();
    for (int i = ListView_GetNextItem(list_, -1, LVNI_SELECTED); i >= 0;
         i = ListView_GetNextItem(list_, i, LVNI_SELECTED))
        if (static_cast<std::size_t>(i) < order.size())
            rows.push_back(order[i]);
    return rows;
}

void BatchWindow::EnableInputs(bool enable) {
    for (int id = kAddFilesButton; id < kControlEnd; ++id)
        if (id != kFileList && id != kProgressBar && id != kCurrentFileLabel && id != kCancelButton)
            View(id).Enable(enable);
    ui::dll::DragAcceptFiles(Handle(), enable);
}

void BatchWindow::EnsureCom() {
    if (!com_)
        com_.emplace();
}

void BatchWindow::UpdateSendTo() {
    EnsureCom();
    Button(kSendToButton).SetText(HasSendToShortcut() ? batch_texts::kSendToRemove : batch_texts::kSendToAdd);
}

int RunBatchWindow(WindowOptions options) {
    // The window object first: its worker lists the start's files (with nothing to load)
    // while the common controls are loaded and the window is made. The SendTo check, which
    // loads COM, waits for the common controls: two threads loading DLLs at once slow both.
    BatchWindow window(std::move(options));
    ui::dll::InitCommonControls();
    HWND hwnd = window.Create(::GetModuleHandleW(nullptr));
    if (!hwnd)
        return 1;
    return ui::RunMessageLoop(hwnd);
}

} // namespace tollex::retimer::batch_window
