// The batch window: its creation and messages, the inputs, the rows and their lengths.
#include "batch_window.h"

#include "civil_time.h"
#include "com_ptr.h"
#include "display.h"
#include "journal_file.h"
#include "journalled_run.h"
#include "listing.h"
#include "long_path.h"
#include "natural_order.h"
#include "reference_dialog.h"
#include "send_to.h"
#include "stamp.h"
#include "system_zone.h"
#include "test_seams.h"
#include "texts.h"
#include "undo.h"
#include "utf.h"
#include "wide.h"
#include "window_dlls.h"
#include "window_support.h"

#include <commctrl.h>
#include <shellapi.h>
#include <shobjidl.h>
#include <windowsx.h>

#include <algorithm>

namespace tollex::retimer::window {

namespace {

constexpr wchar_t kClassName[] = L"TollexRetimerBatch";
constexpr UINT kAddStartPaths = WM_APP + 4;
// How long the window waits for the start's files, and for whether the SendTo shortcut is
// there, before it is shown without them.
constexpr DWORD kStartListingWait = 250;
constexpr DWORD kStartRunningWait = 100;
constexpr DWORD kSendToCheckWait = 1000;
constexpr UINT_PTR kLengthsTimer = 1;

using retime::Outcome;

// A window's DPI; with no window, the system's.
UINT WindowDpi(HWND hwnd) {
    using GetDpiForWindowFn = UINT(WINAPI*)(HWND);
    // Windows 10 and later; the system DPI before.
    const auto getDpi = reinterpret_cast<GetDpiForWindowFn>(
        reinterpret_cast<void*>(::GetProcAddress(::GetModuleHandleW(L"user32.dll"), "GetDpiForWindow")));
    if (getDpi && hwnd)
        if (const UINT dpi = getDpi(hwnd))
            return dpi;
    const win::WindowDc dc(hwnd);
    const int dpi = dc ? ::GetDeviceCaps(dc.get(), LOGPIXELSX) : 96;
    return dpi > 0 ? static_cast<UINT>(dpi) : 96;
}

std::wstring WindowText(HWND hwnd) {
    std::wstring text(static_cast<std::size_t>(::GetWindowTextLengthW(hwnd)) + 1, L'\0');
    text.resize(static_cast<std::size_t>(::GetWindowTextW(hwnd, text.data(), static_cast<int>(text.size()))));
    return text;
}

long long Digits(HWND edit) {
    long long value = 0;
    for (wchar_t c : WindowText(edit))
        if (c >= L'0' && c <= L'9' && value < 100'000'000)
            value = value * 10 + (c - L'0');
    return value;
}

// Files from the shell's open dialog: several recordings, or one folder.
std::vector<std::wstring> AskForPaths(HWND owner, bool folder) {
    std::vector<std::wstring> paths;
    ComPtr<IFileOpenDialog> dialog;
    if (FAILED(dll::CoCreateInstance(CLSID_FileOpenDialog, nullptr, CLSCTX_INPROC_SERVER, IID_IFileOpenDialog,
                                     dialog.put_void())))
        return paths;
    FILEOPENDIALOGOPTIONS flags = 0;
    dialog->GetOptions(&flags);
    flags |= FOS_FORCEFILESYSTEM | FOS_PATHMUSTEXIST;
    flags |= folder ? FOS_PICKFOLDERS : FOS_ALLOWMULTISELECT | FOS_FILEMUSTEXIST;
    dialog->SetOptions(flags);
    if (!folder) {
        const COMDLG_FILTERSPEC filters[] = {{texts::kRecordingsFilter, L"*.wav;*.mp3;*.wma;*.amr"},
                                             {texts::kAllFilesFilter, L"*.*"}};
        dialog->SetFileTypes(2, filters);
    }
    if (FAILED(dialog->Show(owner)))
        return paths;
    ComPtr<IShellItemArray> items;
    if (FAILED(dialog->GetResults(items.put())))
        return paths;
    DWORD count = 0;
    items->GetCount(&count);
    for (DWORD i = 0; i < count; ++i) {
        ComPtr<IShellItem> item;
        TaskMem<wchar_t*> path;
        if (SUCCEEDED(items->GetItemAt(i, item.put())) &&
            SUCCEEDED(item->GetDisplayName(SIGDN_FILESYSPATH, path.put())) && path.get())
            paths.emplace_back(path.get());
    }
    return paths;
}

// The files of `paths` (folders' files, their subfolders' with `recurse`) in the engine's
// order; one path that is not there does not keep the others out.
std::vector<retime::FileFacts> ListPaths(const std::vector<std::wstring>& paths, bool recurse, VolumeKinds& volumes) {
    std::vector<retime::FileFacts> files;
    for (const std::wstring& path : paths) {
        Listing listing = ListFiles({U16(path)}, recurse, false, volumes);
        for (auto& f : listing.files)
            files.push_back(std::move(f));
    }
    std::stable_sort(files.begin(), files.end(), [](const retime::FileFacts& a, const retime::FileFacts& b) {
        return retime::PathBefore(a.path, b.path);
    });
    return files;
}

std::wstring ProgramPath() {
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD n = ::GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (n < path.size()) {
            path.resize(n);
            return path;
        }
        path.resize(path.size() * 2);
    }
}

} // namespace

BatchWindow::BatchWindow(WindowOptions options)
    : options_(std::move(options)),
      lengths_(
          [this](const std::wstring& path) { return ReadLength(path, lengthDelay_); },
          [this] { return hwnd_ && ::PostMessageW(hwnd_, kLengthsReady, 0, 0) != 0; }),
      cancel_(::CreateEventW(nullptr, TRUE, FALSE, nullptr)) {
    if (options_.journalFolder.empty())
        options_.journalFolder = DefaultJournalFolder().value_or(std::wstring());
    else if (const auto full = FullPath(options_.journalFolder))
        options_.journalFolder = *full;
    while (options_.journalFolder.size() > 3 && options_.journalFolder.back() == L'\\')
        options_.journalFolder.pop_back();
    recorderClock_ = ClockNow();
    lengthDelay_ = static_cast<DWORD>(TestSeamNumber(L"TOLLEX_RETIMER_TEST_LENGTH_DELAY").value_or(0));
    if (const auto ms = TestSeamNumber(L"TOLLEX_RETIMER_TEST_WRITE_DELAY"); ms && !options_.beforeEachFile)
        options_.beforeEachFile = [ms = static_cast<DWORD>(*ms)](std::size_t) { ::Sleep(ms); };
    if (!options_.paths.empty())
        StartListing();
}

void BatchWindow::StartSendToCheck() {
    sendToWorker_.Start([this] {
        ComApartment com; // a shortcut found is read through the shell's link object
        const bool there = HasSendToShortcut();
        Lock lock(startLock_);
        sendTo_ = there ? SendTo::kThere : SendTo::kNotThere;
        if (startNotify_)
            ::PostMessageW(startNotify_, kSendToChecked, 0, 0);
    });
}

void BatchWindow::OnSendToChecked() {
    {
        Lock lock(startLock_);
        if (sendTo_ == SendTo::kUnknown)
            return;
    }
    sendToWorker_.Join();
    ::SetWindowTextW(Control(kSendToButton), sendTo_ == SendTo::kThere ? texts::kSendToRemove : texts::kSendToAdd);
}

void BatchWindow::EnsureCom() {
    if (!com_)
        com_.emplace();
}

void BatchWindow::StartListing() {
    startWorker_.Start([this] {
        ::SetEvent(startRunning_.get());
        VolumeKinds volumes; // the window's own belongs to its thread
        FileTable listed;
        listed.Add(ListPaths(options_.paths, options_.recurse, volumes));
        Lock lock(startLock_);
        startFiles_ = std::move(listed);
        startListed_ = true;
        if (startNotify_)
            ::PostMessageW(startNotify_, kStartFilesListed, 0, 0);
    });
    // A new thread runs only once the loader lets it, and loading a DLL holds the loader for
    // as long as that takes: the worker is let start before anything is loaded.
    if (startWorker_.Started() && startRunning_)
        ::WaitForSingleObject(startRunning_.get(), kStartRunningWait);
}

BatchWindow::~BatchWindow() {
    lengths_.Stop();
    if (cancel_)
        ::SetEvent(cancel_.get());
    runWorker_.Join();
    startWorker_.Join();
    sendToWorker_.Join();
    if (hwnd_)
        ::DestroyWindow(hwnd_);
}

HWND BatchWindow::Create(HINSTANCE instance) {
    StartSendToCheck();
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof wc;
    if (!::GetClassInfoExW(instance, kClassName, &wc)) {
        wc = {};
        wc.cbSize = sizeof wc;
        wc.style = CS_HREDRAW | CS_VREDRAW;
        wc.lpfnWndProc = &BatchWindow::Procedure;
        wc.hInstance = instance;
        wc.hCursor = ::LoadCursorW(nullptr, IDC_ARROW);
        wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
        wc.hIcon = ::LoadIconW(instance, MAKEINTRESOURCEW(1));
        wc.lpszClassName = kClassName;
        if (!::RegisterClassExW(&wc))
            return nullptr;
    }
    // Made where it is shown, in its default size centred on the work area, so that its
    // controls are laid out once; at the system's DPI, and again should its monitor's differ.
    dpi_ = WindowDpi(nullptr);
    RECT work{};
    ::SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    struct Placement {
        int x, y, width, height;
    };
    const auto place = [&] {
        const int width = std::min<int>(S(1180), work.right - work.left);
        const int height = std::min<int>(S(700), work.bottom - work.top);
        return Placement{work.left + (work.right - work.left - width) / 2,
                         work.top + (work.bottom - work.top - height) / 2, width, height};
    };
    Placement at = place();
    const UINT assumedDpi = dpi_;
    HWND hwnd = ::CreateWindowExW(WS_EX_CONTROLPARENT | WS_EX_ACCEPTFILES, kClassName, texts::kTitle,
                                  WS_OVERLAPPEDWINDOW, at.x, at.y, at.width, at.height, nullptr, nullptr, instance, this);
    if (!hwnd)
        return nullptr;
    if (dpi_ != assumedDpi) {
        at = place();
        ::SetWindowPos(hwnd, nullptr, at.x, at.y, at.width, at.height, SWP_NOZORDER | SWP_NOACTIVATE);
    }
    // The start's files are usually listed by now; shown with them, the list is drawn once.
    // A slow folder does not keep the window from the screen: its files come in later, as
    // does what the SendTo button is to say, told by the workers once the window is there.
    const bool listing = startWorker_.Started(), checking = sendToWorker_.Started();
    startWorker_.WaitFor(kStartListingWait);
    sendToWorker_.WaitFor(kSendToCheckWait);
    {
        Lock lock(startLock_);
        startNotify_ = hwnd;
    }
    OnStartFilesListed();
    OnSendToChecked();
    // Without workers (none could be made) the same is done here.
    if (!listing && !options_.paths.empty())
        ::PostMessageW(hwnd, kAddStartPaths, 0, 0);
    if (!checking)
        UpdateSendTo();
    // Never the start-up show state: this window must be seen whatever the starter asked. It
    // is drawn from the message loop.
    ::ShowWindow(hwnd, SW_SHOWNORMAL);
    return hwnd;
}

LRESULT CALLBACK BatchWindow::Procedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCCREATE) {
        auto* self = static_cast<BatchWindow*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
        self->hwnd_ = hwnd;
        ::SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
    }
    auto* self = reinterpret_cast<BatchWindow*>(::GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    if (!self)
        return ::DefWindowProcW(hwnd, message, wParam, lParam);
    if (message == WM_NCDESTROY) {
        ::SetWindowLongPtrW(hwnd, GWLP_USERDATA, 0);
        self->hwnd_ = nullptr;
        self->list_ = nullptr;
        return ::DefWindowProcW(hwnd, message, wParam, lParam);
    }
    return self->OnMessage(message, wParam, lParam);
}

LRESULT BatchWindow::OnMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_CREATE:
        OnCreate();
        return 0;
    case WM_SIZE:
        OnSize();
        return 0;
    case WM_GETMINMAXINFO: {
        auto* info = reinterpret_cast<MINMAXINFO*>(lParam);
        // Every field of the correction panel fits at this size, unless the monitor is smaller.
        MONITORINFO monitor{};
        monitor.cbSize = sizeof monitor;
        ::GetMonitorInfoW(::MonitorFromWindow(hwnd_, MONITOR_DEFAULTTONEAREST), &monitor);
        info->ptMinTrackSize = {std::min<LONG>(S(kMinimumWidth), monitor.rcWork.right - monitor.rcWork.left),
                                std::min<LONG>(S(kMinimumHeight), monitor.rcWork.bottom - monitor.rcWork.top)};
        return 0;
    }
    case WM_DPICHANGED:
        OnDpiChanged(HIWORD(wParam), *reinterpret_cast<const RECT*>(lParam));
        return 0;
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
    case kStartFilesListed:
        OnStartFilesListed();
        return 0;
    case kSendToChecked:
        OnSendToChecked();
        return 0;
    case kLengthsReady:
        OnLengthsReady();
        return 0;
    case WM_TIMER:
        if (wParam == kLengthsTimer) {
            ::KillTimer(hwnd_, kLengthsTimer);
            lengthsScheduled_ = false;
            QueueLengths();
            return 0;
        }
        break;
    case kRunProgress:
        OnRunProgress();
        return 0;
    case kRunDone:
        OnRunDone();
        return 0;
    case WM_CLOSE:
        OnClose();
        return 0;
    case WM_DESTROY: {
        Lock lock(startLock_);
        startNotify_ = nullptr;
    }
        if (options_.endsProgram)
            ::PostQuitMessage(0);
        return 0;
    }
    return ::DefWindowProcW(hwnd_, message, wParam, lParam);
}

HWND BatchWindow::Make(const wchar_t* cls, const wchar_t* text, DWORD style, int id, DWORD exStyle, bool shown) {
    // Made where the layout puts it, so that no control is moved before the window is shown.
    const ControlRect& r = RectOf(layout_, id);
    return ::CreateWindowExW(exStyle, cls, text, style | WS_CHILD | (shown ? WS_VISIBLE : 0), r.left, r.top,
                             r.right - r.left, r.bottom - r.top, hwnd_,
                             reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), ::GetModuleHandleW(nullptr), nullptr);
}

void BatchWindow::OnCreate() {
    dpi_ = WindowDpi(hwnd_);
    RECT client{};
    ::GetClientRect(hwnd_, &client);
    ComputeLayout(client.right, client.bottom);
    quiet_ = true;
    // The font first, so that the list's columns are made as wide as it needs.
    win::UniqueGdiObject font = MakeFont();
    const int stamp = StampWidth(static_cast<HFONT>(font.get()));
    // Created in tab order, which is their Z order.
    constexpr DWORD kButton = WS_TABSTOP | BS_PUSHBUTTON;
    Make(WC_BUTTONW, texts::kAddFiles, kButton, kAddFilesButton);
    Make(WC_BUTTONW, texts::kAddFolder, kButton, kAddFolderButton);
    Make(WC_BUTTONW, texts::kSubfolders, WS_TABSTOP | BS_AUTOCHECKBOX, kSubfoldersCheck);
    Make(WC_BUTTONW, texts::kRemove, kButton, kRemoveButton);
    Make(WC_BUTTONW, texts::kClear, kButton, kClearButton);
    Make(WC_BUTTONW, texts::kSendToAdd, kButton, kSendToButton);
    list_ = Make(WC_LISTVIEWW, L"", WS_TABSTOP | LVS_REPORT | LVS_OWNERDATA | LVS_SHOWSELALWAYS, kFileList,
                 WS_EX_CLIENTEDGE);
    ListView_SetExtendedListViewStyle(list_, LVS_EX_FULLROWSELECT | LVS_EX_DOUBLEBUFFER | LVS_EX_HEADERDRAGDROP |
                                                 LVS_EX_LABELTIP);
    for (int c = 0; c < kColumnCount; ++c) {
        LVCOLUMNW column{};
        column.mask = LVCF_TEXT | LVCF_WIDTH | LVCF_SUBITEM | LVCF_FMT;
        column.fmt = c == kLength ? LVCFMT_RIGHT : LVCFMT_LEFT;
        column.cx = ColumnWidth(c, stamp);
        column.pszText = const_cast<wchar_t*>(texts::kColumns[c]);
        column.iSubItem = c;
        ListView_InsertColumn(list_, c, &column);
    }

    Make(WC_BUTTONW, texts::kHowGroup, BS_GROUPBOX, kHowGroup);
    Make(WC_BUTTONW, texts::kByShift, WS_TABSTOP | WS_GROUP | BS_RADIOBUTTON, kShiftRadio);
    // The sign as two choices of their own group, which the days field ends: a drop-down
    // list would cost a pop-up window of its own, the dearest control to make under Wine.
    Make(WC_BUTTONW, texts::kLater, WS_TABSTOP | WS_GROUP | BS_AUTORADIOBUTTON, kLaterRadio);
    Make(WC_BUTTONW, texts::kEarlier, BS_AUTORADIOBUTTON, kEarlierRadio);
    Check(Control(kLaterRadio), true);
    const struct {
        int edit, spin, label;
        const wchar_t* unit;
        int max;
    } fields[] = {{kDaysEdit, kDaysSpin, kDaysLabel, texts::kDays, 999999},
                  {kHoursEdit, kHoursSpin, kHoursLabel, texts::kHours, 23},
                  {kMinutesEdit, kMinutesSpin, kMinutesLabel, texts::kMinutes, 59},
                  {kSecondsEdit, kSecondsSpin, kSecondsLabel, texts::kSeconds, 59}};
    for (const auto& f : fields) {
        HWND edit = Make(WC_EDITW, L"0", WS_TABSTOP | (f.edit == kDaysEdit ? WS_GROUP : 0) | ES_NUMBER | ES_RIGHT | ES_AUTOHSCROLL,
                         f.edit, WS_EX_CLIENTEDGE);
        ::SendMessageW(edit, EM_SETLIMITTEXT, f.max > 99 ? 6 : 2, 0);
        HWND spin = Make(UPDOWN_CLASSW, L"", UDS_SETBUDDYINT | UDS_ARROWKEYS | UDS_NOTHOUSANDS, f.spin);
        ::SendMessageW(spin, UDM_SETBUDDY, reinterpret_cast<WPARAM>(edit), 0);
        ::SendMessageW(spin, UDM_SETRANGE32, 0, f.max);
        ::SendMessageW(spin, UDM_SETPOS32, 0, 0);
        Make(WC_STATICW, f.unit, SS_LEFT | SS_CENTERIMAGE, f.label);
    }
    Make(WC_BUTTONW, texts::kByReference, WS_TABSTOP | BS_RADIOBUTTON, kReferenceRadio);
    Make(WC_STATICW, texts::kReferenceHint, SS_LEFT | SS_CENTERIMAGE | SS_ENDELLIPSIS, kReferenceHint);
    Make(WC_BUTTONW, texts::kByRecorder, WS_TABSTOP | BS_RADIOBUTTON, kRecorderRadio);
    HWND picker = Make(DATETIMEPICK_CLASSW, L"", WS_TABSTOP | WS_GROUP | DTS_UPDOWN, kRecorderPicker);
    ::SendMessageW(picker, DTM_SETFORMATW, 0, reinterpret_cast<LPARAM>(texts::kPickerFormat));
    SYSTEMTIME now = ToSystemTime(retime::UtcToLocal(recorderClock_.utcNow, recorderClock_.offset));
    ::SendMessageW(picker, DTM_SETSYSTEMTIME, GDT_VALID, reinterpret_cast<LPARAM>(&now));
    Make(WC_STATICW, texts::kRecorderHint, SS_LEFT | SS_CENTERIMAGE | SS_ENDELLIPSIS, kRecorderHint);
    Check(Control(kShiftRadio), true);

    Make(WC_BUTTONW, texts::kWhichGroup, BS_GROUPBOX, kWhichGroup);
    Make(WC_BUTTONW, texts::kCreation, WS_TABSTOP | WS_GROUP | BS_AUTOCHECKBOX, kCreationCheck);
    Make(WC_BUTTONW, texts::kLastWrite, WS_TABSTOP | BS_AUTOCHECKBOX, kLastWriteCheck);
    Make(WC_BUTTONW, texts::kLastAccess, WS_TABSTOP | BS_AUTOCHECKBOX, kLastAccessCheck);
    Make(WC_BUTTONW, texts::kStartFromLength, WS_TABSTOP | BS_AUTOCHECKBOX | BS_MULTILINE, kStartFromLengthCheck);
    Check(Control(kCreationCheck), true);
    Check(Control(kLastWriteCheck), true);

    Make(WC_STATICW, L"", SS_LEFT | SS_CENTERIMAGE | SS_ENDELLIPSIS, kSummaryLabel);
    Make(WC_COMBOBOXW, L"", WS_TABSTOP | WS_GROUP | CBS_DROPDOWNLIST | WS_VSCROLL, kRunsCombo);
    Make(WC_BUTTONW, texts::kUndo, kButton, kUndoButton);
    Make(WC_BUTTONW, texts::kApply, kButton, kApplyButton);
    // A run's progress, shown in their place while it goes.
    Make(PROGRESS_CLASSW, L"", 0, kProgressBar, 0, false);
    Make(WC_STATICW, L"", SS_LEFT | SS_CENTERIMAGE | SS_PATHELLIPSIS, kCurrentFileLabel, 0, false);
    Make(WC_BUTTONW, texts::kCancel, kButton, kCancelButton, 0, false);

    SetControlsFont(std::move(font));
    FillRuns();
    quiet_ = false;
    Refresh();
    ::SetFocus(Control(kAddFilesButton));
}

retime::Correction BatchWindow::ReadCorrection() const {
    retime::Correction c;
    if (Checked(Control(kShiftRadio))) {
        c.source = retime::OffsetSource::kShift;
        const long long seconds = ((Digits(Control(kDaysEdit)) * 24 + Digits(Control(kHoursEdit))) * 60 +
                                   Digits(Control(kMinutesEdit))) * 60 + Digits(Control(kSecondsEdit));
        const bool earlier = Checked(Control(kEarlierRadio));
        c.shift = (earlier ? -seconds : seconds) * retime::kSecond;
    } else if (Checked(Control(kReferenceRadio))) {
        c.source = retime::OffsetSource::kReference;
    } else if (Checked(Control(kRecorderRadio))) {
        c.source = retime::OffsetSource::kRecorderNow;
        SYSTEMTIME st{};
        if (::SendMessageW(Control(kRecorderPicker), DTM_GETSYSTEMTIME, 0, reinterpret_cast<LPARAM>(&st)) == GDT_VALID)
            c.recorderShows = {st.wYear, st.wMonth, st.wDay, st.wHour, st.wMinute, st.wSecond};
        else
            c.source = retime::OffsetSource::kNone;
    }
    c.times = (Checked(Control(kCreationCheck)) ? retime::kCreation : 0u) |
              (Checked(Control(kLastWriteCheck)) ? retime::kLastWrite : 0u) |
              (Checked(Control(kLastAccessCheck)) ? retime::kLastAccess : 0u);
    c.startFromLength = Checked(Control(kStartFromLengthCheck));
    return c;
}

retime::Clock BatchWindow::PlanClock() const {
    // The recorder's offset is fixed by when its time was typed; the dates are read as ClockNow
    // reads them.
    retime::Clock clock = ClockNow();
    clock.utcNow = recorderClock_.utcNow;
    return clock;
}

void BatchWindow::Refresh(bool keepRunOutcomes, bool redraw) {
    if (!hwnd_)
        return;
    const retime::Plan plan = table_.Preview(ReadCorrection(), PlanClock(), keepRunOutcomes);
    const std::wstring summary = texts::Summary(table_.Rows().size(), Planned(plan));
    if (summary != WindowText(Control(kSummaryLabel)))
        ::SetWindowTextW(Control(kSummaryLabel), summary.c_str());
    if (ListView_GetItemCount(list_) != static_cast<int>(table_.Rows().size()))
        ListView_SetItemCountEx(list_, static_cast<int>(table_.Rows().size()), LVSICF_NOSCROLL | LVSICF_NOINVALIDATEALL);
    if (redraw)
        ::InvalidateRect(list_, nullptr, FALSE);
}

void BatchWindow::InputChanged() {
    if (quiet_ || running_ || waitingForLengths_)
        return;
    if (stale_)
        RefreshTimes();
    Refresh();
}

// After a run the rows' times are read again before anything is planned on them.
void BatchWindow::RefreshTimes() {
    for (Row& row : table_.Rows()) {
        if (const auto current = ReadCurrent(Wide(row.facts.path))) {
            row.facts.times = current->times;
            row.facts.attributes = current->attributes;
        }
    }
    stale_ = false;
}

// The correction is made: the offsets go back to none, so that the same one is not applied twice.
void BatchWindow::ResetOffsets() {
    quiet_ = true;
    for (int id : {kDaysSpin, kHoursSpin, kMinutesSpin, kSecondsSpin})
        ::SendMessageW(Control(id), UDM_SETPOS32, 0, 0);
    recorderClock_ = ClockNow();
    SYSTEMTIME now = ToSystemTime(retime::UtcToLocal(recorderClock_.utcNow, recorderClock_.offset));
    ::SendMessageW(Control(kRecorderPicker), DTM_SETSYSTEMTIME, GDT_VALID, reinterpret_cast<LPARAM>(&now));
    quiet_ = false;
}

std::size_t BatchWindow::AddPaths(const std::vector<std::wstring>& paths, bool recurse) {
    FileTable listed;
    listed.Add(ListPaths(paths, recurse, volumes_));
    return AddListed(std::move(listed));
}

void BatchWindow::OnStartFilesListed() {
    if (running_) {
        startAfterRun_ = true;
        return;
    }
    FileTable listed;
    {
        Lock lock(startLock_);
        if (!startListed_)
            return;
        listed = std::move(startFiles_);
        startListed_ = false;
    }
    startWorker_.Join();
    AddListed(std::move(listed));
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

// The lengths are read once the window has drawn what it shows now: a timer's message comes
// after every paint, and the reader's calls into the system no longer compete with showing it.
void BatchWindow::ScheduleLengths() {
    if (hwnd_ && ::SetTimer(hwnd_, kLengthsTimer, USER_TIMER_MINIMUM, nullptr)) {
        lengthsScheduled_ = true;
        return;
    }
    QueueLengths();
}

void BatchWindow::QueueLengths() {
    std::vector<LengthReader::Job> jobs;
    for (Row& row : table_.Rows()) {
        if (row.lengthRead || row.lengthQueued)
            continue;
        if (!row.facts.skip.empty()) { // a link: not opened at all
            row.lengthRead = true;
            row.facts.length = {false, 0, row.facts.skip};
            continue;
        }
        jobs.push_back({row.id, Wide(row.facts.path)});
        row.lengthQueued = true;
    }
    lengths_.Add(std::move(jobs));
}

bool BatchWindow::LengthsPending() { return lengthsScheduled_ || lengths_.Pending(); }

std::size_t BatchWindow::LengthsMissing() const {
    return static_cast<std::size_t>(
        std::count_if(table_.Rows().begin(), table_.Rows().end(), [](const Row& row) { return !row.lengthRead; }));
}

void BatchWindow::WaitForLengths() {
    waitingForLengths_ = true;
    lengthsWaitedFor_ = LengthsMissing();
    EnableInputs(false);
    ShowProgress(true);
    ShowLengthsProgress();
    if (lengthsScheduled_) {
        ::KillTimer(hwnd_, kLengthsTimer);
        lengthsScheduled_ = false;
    }
    QueueLengths();
}

void BatchWindow::ShowLengthsProgress() {
    const std::size_t missing = LengthsMissing();
    lengthsWaitedFor_ = std::max(lengthsWaitedFor_, missing);
    const std::size_t read = lengthsWaitedFor_ - missing;
    ::SendMessageW(Control(kProgressBar), PBM_SETRANGE32, 0, static_cast<LPARAM>(lengthsWaitedFor_));
    ::SendMessageW(Control(kProgressBar), PBM_SETPOS, read, 0);
    ::SetWindowTextW(Control(kCurrentFileLabel), texts::ReadingLengths(read, lengthsWaitedFor_).c_str());
}

void BatchWindow::StopWaitingForLengths() {
    waitingForLengths_ = false;
    ShowProgress(false);
    EnableInputs(true);
}

void BatchWindow::OnLengthsReady() {
    std::vector<LengthReader::Result> results = lengths_.Take();
    for (auto& r : results) {
        Row* row = table_.ById(r.id);
        if (!row)
            continue;
        row->facts.length = std::move(r.length);
        row->lengthRead = true;
    }
    if (waitingForLengths_) {
        ShowLengthsProgress();
        if (LengthsMissing() == 0) {
            StopWaitingForLengths();
            ApplyClick();
            return;
        }
    }
    // Only start-from-length plans with lengths; otherwise they are only shown. Either way only
    // rows on screen are drawn again, and only when one of them has a new length.
    if (!running_ && Checked(Control(kStartFromLengthCheck))) {
        Refresh(true, /*redraw=*/false);
    } else if (table_.SortColumn() == kLength) {
        table_.SortBy(kLength, table_.SortAscending());
        ::InvalidateRect(list_, nullptr, FALSE);
        return;
    }
    RedrawRowsOnScreen(results);
}

void BatchWindow::RedrawRowsOnScreen(const std::vector<LengthReader::Result>& results) {
    const auto& order = table_.Order();
    const int top = ListView_GetTopIndex(list_);
    const int last = std::min<int>(top + ListView_GetCountPerPage(list_) + 1, static_cast<int>(order.size()));
    int first = -1, end = -1;
    for (int view = std::max(top, 0); view < last; ++view) {
        const std::uint32_t id = table_.Rows()[order[view]].id;
        if (std::any_of(results.begin(), results.end(), [id](const LengthReader::Result& r) { return r.id == id; })) {
            if (first < 0)
                first = view;
            end = view;
        }
    }
    if (first >= 0)
        ListView_RedrawItems(list_, first, end);
}

void BatchWindow::SetReference(int viewRow, const LocalDateTime& real) {
    const auto& order = table_.Order();
    if (viewRow < 0 || static_cast<std::size_t>(viewRow) >= order.size())
        return;
    table_.Rows()[order[viewRow]].reference = real;
    // Setting a reference is choosing that way of finding the offset.
    quiet_ = true;
    Check(Control(kShiftRadio), false);
    Check(Control(kRecorderRadio), false);
    Check(Control(kReferenceRadio), true);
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
    for (int i = ListView_GetNextItem(list_, -1, LVNI_SELECTED); i >= 0; i = ListView_GetNextItem(list_, i, LVNI_SELECTED))
        if (static_cast<std::size_t>(i) < order.size())
            rows.push_back(order[i]);
    return rows;
}

void BatchWindow::OnCommand(int id, int code) {
    switch (id) {
    case kAddFilesButton:
        if (code == BN_CLICKED)
            AddFilesClick();
        return;
    case kAddFolderButton:
        if (code == BN_CLICKED)
            AddFolderClick();
        return;
    case kRemoveButton:
        if (code == BN_CLICKED && !running_) {
            table_.Remove(SelectedRows());
            ListView_SetItemState(list_, -1, 0, LVIS_SELECTED);
            Refresh(true);
        }
        return;
    case kClearButton:
        if (code == BN_CLICKED && !running_) {
            table_.Clear();
            Refresh();
        }
        return;
    case kSendToButton:
        if (code == BN_CLICKED)
            SendToClick();
        return;
    case kShiftRadio:
    case kReferenceRadio:
    case kRecorderRadio:
        // The three are one choice, though each sits in a tab group with its own fields.
        if (code == BN_CLICKED) {
            for (int radio : {kShiftRadio, kReferenceRadio, kRecorderRadio})
                Check(Control(radio), radio == id);
            InputChanged();
        }
        return;
    case kCreationCheck:
    case kLastWriteCheck:
    case kLastAccessCheck:
    case kStartFromLengthCheck:
        if (code == BN_CLICKED)
            InputChanged();
        return;
    case kLaterRadio:
    case kEarlierRadio:
        if (code == BN_CLICKED)
            InputChanged();
        return;
    case kDaysEdit:
    case kHoursEdit:
    case kMinutesEdit:
    case kSecondsEdit:
        if (code == EN_CHANGE)
            InputChanged();
        return;
    case kApplyButton:
        if (code == BN_CLICKED)
            ApplyClick();
        return;
    case kUndoButton:
        if (code == BN_CLICKED)
            UndoClick();
        return;
    case kCancelButton:
    case IDCANCEL: // Esc
        if (waitingForLengths_ && (id == IDCANCEL || code == BN_CLICKED)) {
            StopWaitingForLengths();
            return;
        }
        if (running_ && (id == IDCANCEL || code == BN_CLICKED)) {
            ::SetEvent(cancel_.get());
            ::SetWindowTextW(Control(kCancelButton), texts::kCancelling);
            ::EnableWindow(Control(kCancelButton), FALSE);
        }
        return;
    case kSetReferenceCommand: {
        const int focused = ListView_GetNextItem(list_, -1, LVNI_FOCUSED | LVNI_SELECTED);
        const int viewRow = focused >= 0 ? focused : ListView_GetNextItem(list_, -1, LVNI_SELECTED);
        if (viewRow < 0 || static_cast<std::size_t>(viewRow) >= table_.Order().size())
            return;
        const Row& row = table_.Rows()[table_.Order()[viewRow]];
        const retime::Ticks wall = ClockNow().ToWall(row.OldTimes().lastWrite, row.facts.volume);
        const LocalDateTime initial = row.reference.value_or(TicksToDateTime(wall));
        if (const auto real = AskReferenceTime(hwnd_, initial))
            SetReference(viewRow, *real);
        return;
    }
    case kClearReferenceCommand:
        for (std::size_t i : SelectedRows())
            table_.Rows()[i].reference.reset();
        InputChanged();
        return;
    }
}

void BatchWindow::OnDropFiles(HDROP drop) {
    std::vector<std::wstring> paths;
    const UINT count = dll::DragQueryFileW(drop, 0xFFFFFFFF, nullptr, 0);
    for (UINT i = 0; i < count; ++i) {
        std::wstring path(dll::DragQueryFileW(drop, i, nullptr, 0) + 1, L'\0');
        path.resize(dll::DragQueryFileW(drop, i, path.data(), static_cast<UINT>(path.size())));
        if (!path.empty())
            paths.push_back(std::move(path));
    }
    dll::DragFinish(drop);
    if (!running_)
        AddPaths(paths, Checked(Control(kSubfoldersCheck)));
}

void BatchWindow::AddFilesClick() {
    if (running_)
        return;
    EnsureCom();
    AddPaths(AskForPaths(hwnd_, false), false);
}

void BatchWindow::AddFolderClick() {
    if (running_)
        return;
    EnsureCom();
    AddPaths(AskForPaths(hwnd_, true), Checked(Control(kSubfoldersCheck)));
}

void BatchWindow::EnableInputs(bool enable) {
    for (int id = kAddFilesButton; id < kControlEnd; ++id)
        if (id != kFileList && id != kProgressBar && id != kCurrentFileLabel && id != kCancelButton)
            ::EnableWindow(Control(id), enable);
    dll::DragAcceptFiles(hwnd_, enable);
}

void BatchWindow::UpdateSendTo() {
    EnsureCom();
    ::SetWindowTextW(Control(kSendToButton), HasSendToShortcut() ? texts::kSendToRemove : texts::kSendToAdd);
}

void BatchWindow::SendToClick() {
    EnsureCom();
    const bool ok = HasSendToShortcut() ? RemoveSendToShortcut()
                                        : MakeSendToShortcut(options_.program.empty() ? ProgramPath() : options_.program);
    if (!ok)
        ::MessageBoxW(hwnd_, texts::kSendToFailed, texts::kTitle, MB_OK | MB_ICONERROR);
    UpdateSendTo();
}

int RunBatchWindow(WindowOptions options) {
    // The window object first: its worker lists the start's files (with nothing to load)
    // while the common controls are loaded and the window is made. The SendTo check, which
    // loads COM, waits for the common controls: two threads loading DLLs at once slow both.
    BatchWindow window(std::move(options));
    dll::InitCommonControls();
    HWND hwnd = window.Create(::GetModuleHandleW(nullptr));
    if (!hwnd)
        return 1;
    MSG msg;
    while (::GetMessageW(&msg, nullptr, 0, 0) > 0) {
        if (::IsDialogMessageW(hwnd, &msg))
            continue;
        ::TranslateMessage(&msg);
        ::DispatchMessageW(&msg);
    }
    return 0;
}

} // namespace tollex::retimer::window
