#include "batch_window.h"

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
#include "texts.h"
#include "undo.h"
#include "utf.h"
#include "wide.h"

#include <commctrl.h>
#include <shellapi.h>
#include <shobjidl.h>
#include <windowsx.h>

#include <algorithm>

namespace tollex::retimer::window {

namespace {

constexpr wchar_t kClassName[] = L"TollexRetimerBatch";
constexpr UINT kLengthsReady = WM_APP + 1;
constexpr UINT kRunProgress = WM_APP + 2;
constexpr UINT kRunDone = WM_APP + 3;
constexpr UINT kAddStartPaths = WM_APP + 4;

using retime::Outcome;

retime::Clock Now() {
    FILETIME utc{}, local{};
    ::GetSystemTimeAsFileTime(&utc);
    retime::Clock clock{ToTicks(utc), 0};
    // The offset in force now, as the editor converts every time with.
    if (::FileTimeToLocalFileTime(&utc, &local))
        clock.offset = ToTicks(local) - clock.utcNow;
    return clock;
}

UINT WindowDpi(HWND hwnd) {
    using GetDpiForWindowFn = UINT(WINAPI*)(HWND);
    // Windows 10 and later; the system DPI before.
    const auto getDpi = reinterpret_cast<GetDpiForWindowFn>(
        reinterpret_cast<void*>(::GetProcAddress(::GetModuleHandleW(L"user32.dll"), "GetDpiForWindow")));
    if (getDpi)
        if (const UINT dpi = getDpi(hwnd))
            return dpi;
    HDC dc = ::GetDC(hwnd);
    const int dpi = dc ? ::GetDeviceCaps(dc, LOGPIXELSX) : 96;
    if (dc)
        ::ReleaseDC(hwnd, dc);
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

bool Checked(HWND button) { return ::SendMessageW(button, BM_GETCHECK, 0, 0) == BST_CHECKED; }

void Check(HWND button, bool on) { ::SendMessageW(button, BM_SETCHECK, on ? BST_CHECKED : BST_UNCHECKED, 0); }

SYSTEMTIME ToSystemTime(const LocalDateTime& dt) {
    SYSTEMTIME st{};
    st.wYear = static_cast<WORD>(dt.year);
    st.wMonth = static_cast<WORD>(dt.month);
    st.wDay = static_cast<WORD>(dt.day);
    st.wHour = static_cast<WORD>(dt.hour);
    st.wMinute = static_cast<WORD>(dt.minute);
    st.wSecond = static_cast<WORD>(dt.second);
    return st;
}

std::size_t Planned(const retime::Plan& plan) {
    return static_cast<std::size_t>(std::count_if(plan.entries.begin(), plan.entries.end(),
                                                  [](const auto& e) { return e.outcome == Outcome::kPlanned; }));
}

// Files from the shell's open dialog: several recordings, or one folder.
std::vector<std::wstring> AskForPaths(HWND owner, bool folder) {
    std::vector<std::wstring> paths;
    ComPtr<IFileOpenDialog> dialog;
    if (FAILED(::CoCreateInstance(CLSID_FileOpenDialog, nullptr, CLSCTX_INPROC_SERVER, IID_IFileOpenDialog,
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

// The header of a journal, from its first line.
std::optional<retime::JournalHeader> JournalHeaderOf(const std::wstring& path) {
    win::UniqueFile file(::CreateFileW(LongPath(path).c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                       nullptr, OPEN_EXISTING, 0, nullptr));
    char buffer[4096];
    DWORD got = 0;
    if (!file || !::ReadFile(file.get(), buffer, sizeof buffer, &got, nullptr))
        return std::nullopt;
    std::string_view bytes(buffer, got);
    const auto end = bytes.find('\n');
    if (end == bytes.npos)
        return std::nullopt;
    const retime::JournalContents contents = retime::ReadJournal(bytes.substr(0, end + 1));
    if (!contents.valid)
        return std::nullopt;
    return contents.header;
}

// The journals in `folder`, newest first.
std::vector<std::wstring> JournalsIn(const std::wstring& folder) {
    std::vector<std::wstring> names;
    WIN32_FIND_DATAW found{};
    win::UniqueFind find(::FindFirstFileExW(LongPath(folder + L"\\retimer-*.journal").c_str(), FindExInfoBasic,
                                            &found, FindExSearchNameMatch, nullptr, 0));
    if (find) {
        do {
            if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
                names.push_back(folder + L"\\" + found.cFileName);
        } while (::FindNextFileW(find.get(), &found));
    }
    // Their names sort as the runs started.
    std::sort(names.rbegin(), names.rend());
    return names;
}

} // namespace

BatchWindow::BatchWindow(WindowOptions options)
    : options_(std::move(options)), cancel_(::CreateEventW(nullptr, TRUE, FALSE, nullptr)) {
    if (options_.journalFolder.empty())
        options_.journalFolder = DefaultJournalFolder().value_or(std::wstring());
    else if (const auto full = FullPath(options_.journalFolder))
        options_.journalFolder = *full;
    while (options_.journalFolder.size() > 3 && options_.journalFolder.back() == L'\\')
        options_.journalFolder.pop_back();
    recorderClock_ = Now();
}

BatchWindow::~BatchWindow() {
    {
        Lock lock(lengthLock_);
        lengthStop_ = true;
    }
    if (cancel_)
        ::SetEvent(cancel_.get());
    lengthWorker_.Join();
    runWorker_.Join();
    if (hwnd_)
        ::DestroyWindow(hwnd_);
}

HWND BatchWindow::Create(HINSTANCE instance) {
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
    HWND hwnd = ::CreateWindowExW(WS_EX_CONTROLPARENT | WS_EX_ACCEPTFILES, kClassName, texts::kTitle,
                                  WS_OVERLAPPEDWINDOW, CW_USEDEFAULT, CW_USEDEFAULT,
                                  CW_USEDEFAULT, CW_USEDEFAULT, nullptr, nullptr, instance, this);
    if (!hwnd)
        return nullptr;
    // The default size at this monitor's DPI, centred on the work area.
    RECT work{};
    ::SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    const int width = std::min<int>(S(1180), work.right - work.left);
    const int height = std::min<int>(S(700), work.bottom - work.top);
    ::SetWindowPos(hwnd, nullptr, work.left + (work.right - work.left - width) / 2,
                   work.top + (work.bottom - work.top - height) / 2, width, height, SWP_NOZORDER);
    // Never the start-up show state: this window must be seen whatever the starter asked.
    ::ShowWindow(hwnd, SW_SHOWNORMAL);
    ::UpdateWindow(hwnd);
    if (!options_.paths.empty())
        ::PostMessageW(hwnd, kAddStartPaths, 0, 0);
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
        info->ptMinTrackSize = {S(820), S(520)};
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
    case kLengthsReady:
        OnLengthsReady();
        return 0;
    case kRunProgress:
        OnRunProgress();
        return 0;
    case kRunDone:
        OnRunDone();
        return 0;
    case WM_CLOSE:
        OnClose();
        return 0;
    case WM_DESTROY:
        if (options_.endsProgram)
            ::PostQuitMessage(0);
        return 0;
    }
    return ::DefWindowProcW(hwnd_, message, wParam, lParam);
}

HWND BatchWindow::Make(const wchar_t* cls, const wchar_t* text, DWORD style, int id, DWORD exStyle) {
    return ::CreateWindowExW(exStyle, cls, text, style | WS_CHILD | WS_VISIBLE, 0, 0, 0, 0, hwnd_,
                             reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), ::GetModuleHandleW(nullptr), nullptr);
}

void BatchWindow::OnCreate() {
    dpi_ = WindowDpi(hwnd_);
    quiet_ = true;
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
        column.pszText = const_cast<wchar_t*>(texts::kColumns[c]);
        column.iSubItem = c;
        ListView_InsertColumn(list_, c, &column);
    }

    Make(WC_BUTTONW, texts::kHowGroup, BS_GROUPBOX, kHowGroup);
    Make(WC_BUTTONW, texts::kByShift, WS_TABSTOP | WS_GROUP | BS_RADIOBUTTON, kShiftRadio);
    HWND sign = Make(WC_COMBOBOXW, L"", WS_TABSTOP | WS_GROUP | CBS_DROPDOWNLIST | WS_VSCROLL, kSignCombo);
    ::SendMessageW(sign, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(texts::kLater));
    ::SendMessageW(sign, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(texts::kEarlier));
    ::SendMessageW(sign, CB_SETCURSEL, 0, 0);
    const struct {
        int edit, spin, label;
        const wchar_t* unit;
        int max;
    } fields[] = {{kDaysEdit, kDaysSpin, kDaysLabel, texts::kDays, 999999},
                  {kHoursEdit, kHoursSpin, kHoursLabel, texts::kHours, 23},
                  {kMinutesEdit, kMinutesSpin, kMinutesLabel, texts::kMinutes, 59},
                  {kSecondsEdit, kSecondsSpin, kSecondsLabel, texts::kSeconds, 59}};
    for (const auto& f : fields) {
        HWND edit = Make(WC_EDITW, L"0", WS_TABSTOP | ES_NUMBER | ES_RIGHT | ES_AUTOHSCROLL, f.edit, WS_EX_CLIENTEDGE);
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
    Make(PROGRESS_CLASSW, L"", 0, kProgressBar);
    Make(WC_STATICW, L"", SS_LEFT | SS_CENTERIMAGE | SS_PATHELLIPSIS, kCurrentFileLabel);
    Make(WC_BUTTONW, texts::kCancel, kButton, kCancelButton);
    ShowProgress(false);

    ApplyFont();
    FillRuns();
    UpdateSendTo();
    quiet_ = false;
    Refresh();
    ::SetFocus(Control(kAddFilesButton));
}

void BatchWindow::ApplyFont() {
    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = sizeof metrics;
    using ForDpiFn = BOOL(WINAPI*)(UINT, UINT, void*, UINT, UINT);
    const auto forDpi = reinterpret_cast<ForDpiFn>(reinterpret_cast<void*>(
        ::GetProcAddress(::GetModuleHandleW(L"user32.dll"), "SystemParametersInfoForDpi")));
    if (!forDpi || !forDpi(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0, dpi_)) {
        ::SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0);
        HDC dc = ::GetDC(nullptr);
        const int systemDpi = ::GetDeviceCaps(dc, LOGPIXELSY);
        ::ReleaseDC(nullptr, dc);
        metrics.lfMessageFont.lfHeight = ::MulDiv(metrics.lfMessageFont.lfHeight, static_cast<int>(dpi_), systemDpi);
    }
    win::UniqueGdiObject font(::CreateFontIndirectW(&metrics.lfMessageFont));
    for (HWND child = ::GetWindow(hwnd_, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT))
        ::SendMessageW(child, WM_SETFONT, reinterpret_cast<WPARAM>(font.get()), FALSE);
    font_ = std::move(font); // the old font goes once no control uses it
    // The time columns as wide as a stamp in this font.
    const int stamp = ListView_GetStringWidth(list_, L"2009年06月19日 08时05分04秒") + S(16);
    static constexpr int kWidths[kColumnCount] = {110, 120, 64, 0, 0, 0, 0, 0, 0, 240};
    for (int c = 0; c < kColumnCount; ++c)
        ListView_SetColumnWidth(list_, c, kWidths[c] ? S(kWidths[c]) : stamp);
}

void BatchWindow::OnSize() { Layout(); }

void BatchWindow::OnDpiChanged(UINT dpi, const RECT& suggested) {
    dpi_ = dpi;
    ApplyFont();
    ::SetWindowPos(hwnd_, nullptr, suggested.left, suggested.top, suggested.right - suggested.left,
                   suggested.bottom - suggested.top, SWP_NOZORDER | SWP_NOACTIVATE);
    Layout();
}

// Plain rectangle arithmetic at 96 dpi, scaled by S().
void BatchWindow::Layout() {
    RECT client{};
    ::GetClientRect(hwnd_, &client);
    const int w = client.right, h = client.bottom;
    const int m = S(10), gap = S(6), bh = S(26);
    HDWP dwp = ::BeginDeferWindowPos(kControlEnd - kAddFilesButton);
    auto place = [&](int id, int x, int y, int cx, int cy) {
        if (HWND c = Control(id))
            dwp = ::DeferWindowPos(dwp, c, nullptr, x, y, std::max(cx, 0), std::max(cy, 0), SWP_NOZORDER | SWP_NOACTIVATE);
    };
    int x = m;
    place(kAddFilesButton, x, m, S(104), bh);
    x += S(104) + gap;
    place(kAddFolderButton, x, m, S(104), bh);
    x += S(104) + gap;
    place(kSubfoldersCheck, x, m, S(116), bh);
    x += S(116) + gap;
    place(kRemoveButton, x, m, S(72), bh);
    x += S(72) + gap;
    place(kClearButton, x, m, S(72), bh);
    place(kSendToButton, w - m - S(170), m, S(170), bh);

    const int bottomRow = h - m - bh;
    const int panelHeight = S(126);
    const int panelTop = bottomRow - gap - panelHeight;
    const int listTop = m + bh + gap;
    place(kFileList, m, listTop, w - 2 * m, panelTop - gap - listTop);

    const int whichWidth = S(330);
    const int howWidth = w - 2 * m - gap - whichWidth;
    place(kHowGroup, m, panelTop, howWidth, panelHeight);
    const int gx = m + S(12), row1 = panelTop + S(22), rowStep = S(33), fh = S(24);
    const int optionWidth = S(190);
    place(kShiftRadio, gx, row1, optionWidth, fh);
    int fx = gx + optionWidth;
    place(kSignCombo, fx, row1, S(64), S(200));
    fx += S(64) + gap;
    for (int id : {kDaysEdit, kHoursEdit, kMinutesEdit, kSecondsEdit}) {
        const int ew = id == kDaysEdit ? S(72) : S(40);
        place(id, fx, row1, ew, fh);
        place(id + 1, fx + ew, row1, S(16), fh);
        place(id + 2, fx + ew + S(18), row1, S(18), fh);
        fx += ew + S(40);
    }
    place(kReferenceRadio, gx, row1 + rowStep, optionWidth, fh);
    place(kReferenceHint, gx + optionWidth, row1 + rowStep, m + howWidth - S(10) - gx - optionWidth, fh);
    place(kRecorderRadio, gx, row1 + 2 * rowStep, optionWidth, fh);
    place(kRecorderPicker, gx + optionWidth, row1 + 2 * rowStep, S(230), fh);
    place(kRecorderHint, gx + optionWidth + S(240), row1 + 2 * rowStep,
          m + howWidth - S(10) - (gx + optionWidth + S(240)), fh);

    const int wx = m + howWidth + gap;
    place(kWhichGroup, wx, panelTop, whichWidth, panelHeight);
    place(kCreationCheck, wx + S(12), row1, S(96), fh);
    place(kLastWriteCheck, wx + S(112), row1, S(96), fh);
    place(kLastAccessCheck, wx + S(212), row1, S(96), fh);
    place(kStartFromLengthCheck, wx + S(12), row1 + rowStep, whichWidth - S(24), S(44));

    const int applyWidth = S(112), undoWidth = S(120), runsWidth = S(250);
    place(kApplyButton, w - m - applyWidth, bottomRow, applyWidth, bh);
    place(kUndoButton, w - m - applyWidth - gap - undoWidth, bottomRow, undoWidth, bh);
    const int runsX = w - m - applyWidth - gap - undoWidth - gap - runsWidth;
    place(kRunsCombo, runsX, bottomRow + S(1), runsWidth, S(240));
    place(kSummaryLabel, m, bottomRow, runsX - gap - m, bh);
    const int cancelWidth = S(96);
    place(kProgressBar, m, bottomRow + S(3), S(240), bh - S(6));
    place(kCurrentFileLabel, m + S(240) + gap, bottomRow, w - 2 * m - S(240) - 2 * gap - cancelWidth, bh);
    place(kCancelButton, w - m - cancelWidth, bottomRow, cancelWidth, bh);
    if (dwp)
        ::EndDeferWindowPos(dwp);
}

retime::Correction BatchWindow::ReadCorrection() const {
    retime::Correction c;
    if (Checked(Control(kShiftRadio))) {
        c.source = retime::OffsetSource::kShift;
        const long long seconds = ((Digits(Control(kDaysEdit)) * 24 + Digits(Control(kHoursEdit))) * 60 +
                                   Digits(Control(kMinutesEdit))) * 60 + Digits(Control(kSecondsEdit));
        const bool earlier = ::SendMessageW(Control(kSignCombo), CB_GETCURSEL, 0, 0) == 1;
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
    // The recorder's offset is fixed by when its time was typed; every date is converted with
    // the local offset in force now.
    retime::Clock clock = Now();
    clock.utcNow = recorderClock_.utcNow;
    return clock;
}

void BatchWindow::Refresh(bool keepRunOutcomes) {
    if (!hwnd_)
        return;
    const retime::Plan plan = table_.Preview(ReadCorrection(), PlanClock(), keepRunOutcomes);
    ::SetWindowTextW(Control(kSummaryLabel), texts::Summary(table_.Rows().size(), Planned(plan)).c_str());
    ListView_SetItemCountEx(list_, static_cast<int>(table_.Rows().size()), LVSICF_NOSCROLL | LVSICF_NOINVALIDATEALL);
    ::InvalidateRect(list_, nullptr, FALSE);
}

void BatchWindow::InputChanged() {
    if (quiet_ || running_)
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
    recorderClock_ = Now();
    SYSTEMTIME now = ToSystemTime(retime::UtcToLocal(recorderClock_.utcNow, recorderClock_.offset));
    ::SendMessageW(Control(kRecorderPicker), DTM_SETSYSTEMTIME, GDT_VALID, reinterpret_cast<LPARAM>(&now));
    quiet_ = false;
}

std::size_t BatchWindow::AddPaths(const std::vector<std::wstring>& paths, bool recurse) {
    std::vector<retime::FileFacts> files;
    for (const std::wstring& path : paths) {
        // One path that is not there does not keep the others out.
        Listing listing = ListFiles({U16(path)}, recurse, false, volumes_);
        for (auto& f : listing.files)
            files.push_back(std::move(f));
    }
    if (stale_)
        RefreshTimes();
    const std::size_t added = table_.Add(std::move(files));
    if (added) {
        QueueLengths();
        Refresh();
    }
    return added;
}

void BatchWindow::QueueLengths() {
    {
        Lock lock(lengthLock_);
        for (Row& row : table_.Rows())
            if (!row.lengthRead && row.facts.skip.empty()) {
                lengthJobs_.emplace_back(row.id, Wide(row.facts.path));
                row.lengthRead = false;
            }
        // The same row may be asked twice (added again after a clear); the reader takes the
        // answer of the row with that id, which is unique.
        if (lengthBusy_ || lengthJobs_.empty())
            return;
        lengthBusy_ = true;
    }
    lengthWorker_.Join(); // a finished reader
    const bool started = lengthWorker_.Start([this] {
        for (;;) {
            std::vector<std::pair<std::uint32_t, std::wstring>> jobs;
            {
                Lock lock(lengthLock_);
                if (lengthStop_ || lengthJobs_.empty()) {
                    lengthBusy_ = false;
                    return;
                }
                jobs.swap(lengthJobs_);
            }
            for (const auto& [id, path] : jobs) {
                LengthResult result{id, ReadLength(path)};
                Lock lock(lengthLock_);
                if (lengthStop_) {
                    lengthBusy_ = false;
                    return;
                }
                lengthResults_.push_back(std::move(result));
                if (!lengthPosted_ && hwnd_)
                    lengthPosted_ = ::PostMessageW(hwnd_, kLengthsReady, 0, 0) != 0;
            }
        }
    });
    if (!started) {
        Lock lock(lengthLock_);
        lengthBusy_ = false;
    }
}

bool BatchWindow::LengthsPending() {
    Lock lock(lengthLock_);
    return lengthBusy_ || !lengthJobs_.empty() || !lengthResults_.empty();
}

void BatchWindow::OnLengthsReady() {
    std::vector<LengthResult> results;
    {
        Lock lock(lengthLock_);
        results.swap(lengthResults_);
        lengthPosted_ = false;
    }
    for (auto& r : results) {
        Row* row = table_.ById(r.id);
        if (!row)
            continue;
        row->facts.length = std::move(r.length);
        row->lengthRead = true;
    }
    // Only start-from-length plans with lengths; otherwise they are only shown.
    if (running_ || !Checked(Control(kStartFromLengthCheck))) {
        if (table_.SortColumn() == kLength)
            table_.SortBy(kLength, table_.SortAscending());
        ::InvalidateRect(list_, nullptr, FALSE);
    } else {
        Refresh(true);
    }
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
    case kSignCombo:
        if (code == CBN_SELCHANGE)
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
        const retime::Ticks offset = Now().offset;
        const LocalDateTime initial = row.reference.value_or(retime::UtcToLocal(row.facts.times.lastWrite, offset));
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

LRESULT BatchWindow::OnNotify(NMHDR* header) {
    if (header->idFrom == kRecorderPicker && header->code == DTN_DATETIMECHANGE) {
        recorderClock_ = Now();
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
        const retime::Ticks offset = Now().offset;
        switch (info->item.iSubItem) {
        case kName:
            cell_ = Wide(NameOf(row.facts.path));
            break;
        case kFolder:
            cell_ = Wide(FolderOf(row.facts.path));
            break;
        case kLength:
            cell_ = !row.lengthRead ? texts::kLengthReading
                    : row.facts.length.known ? LengthText(row.facts.length.ticks)
                                             : texts::kLengthUnknown;
            break;
        case kCreation: cell_ = StampText(row.facts.times.creation, offset); break;
        case kLastWrite: cell_ = StampText(row.facts.times.lastWrite, offset); break;
        case kLastAccess: cell_ = StampText(row.facts.times.lastAccess, offset); break;
        case kNewCreation: cell_ = StampText(row.newTimes.creation, offset); break;
        case kNewLastWrite: cell_ = StampText(row.newTimes.lastWrite, offset); break;
        case kNewLastAccess: cell_ = StampText(row.newTimes.lastAccess, offset); break;
        case kStatus: {
            cell_.clear();
            if (row.reference) {
                const retime::Ticks real = retime::LocalToUtc(*row.reference, offset);
                cell_ = texts::kReferenceIs + StampText(real, offset) + L"；";
            }
            cell_ += StatusText(row.outcome, row.reason, row.afterRun);
            break;
        }
        default: cell_.clear();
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
        if (draw->nmcd.dwDrawStage == CDDS_PREPAINT)
            return CDRF_NOTIFYITEMDRAW;
        if (draw->nmcd.dwDrawStage == CDDS_ITEMPREPAINT)
            return CDRF_NOTIFYSUBITEMDRAW;
        if (draw->nmcd.dwDrawStage != (CDDS_ITEMPREPAINT | CDDS_SUBITEM))
            return CDRF_DODEFAULT;
        draw->clrText = ::GetSysColor(COLOR_WINDOWTEXT);
        draw->clrTextBk = ::GetSysColor(COLOR_WINDOW);
        const auto index = static_cast<std::size_t>(draw->nmcd.dwItemSpec);
        if (index >= table_.Order().size())
            return CDRF_NEWFONT;
        const Row& row = table_.Rows()[table_.Order()[index]];
        const unsigned changed = (row.newTimes.creation != row.facts.times.creation ? retime::kCreation : 0u) |
                                 (row.newTimes.lastWrite != row.facts.times.lastWrite ? retime::kLastWrite : 0u) |
                                 (row.newTimes.lastAccess != row.facts.times.lastAccess ? retime::kLastAccess : 0u);
        const int sub = draw->iSubItem;
        const bool stands = (sub == kNewCreation && changed & retime::kCreation) ||
                            (sub == kNewLastWrite && changed & retime::kLastWrite) ||
                            (sub == kNewLastAccess && changed & retime::kLastAccess);
        if (stands) {
            draw->clrText = RGB(0, 64, 160);
            draw->clrTextBk = RGB(255, 246, 204);
        } else if (sub == kStatus) {
            if (row.outcome == Outcome::kDone)
                draw->clrText = RGB(0, 120, 40);
            else if (retime::IsFailure(row.outcome) && row.outcome != Outcome::kPlanned)
                draw->clrText = RGB(192, 0, 0);
        } else if (sub == kName && row.reference) {
            draw->clrTextBk = RGB(220, 236, 255);
        }
        return CDRF_NEWFONT;
    }
    }
    return 0;
}

void BatchWindow::OnContextMenu(POINT screen) {
    if (running_)
        return;
    int viewRow = ListView_GetNextItem(list_, -1, LVNI_FOCUSED | LVNI_SELECTED);
    if (screen.x == -1 && screen.y == -1) { // from the keyboard: at the focused row
        RECT r{};
        if (viewRow < 0 || !ListView_GetItemRect(list_, viewRow, &r, LVIR_LABEL))
            ::GetClientRect(list_, &r);
        screen = {r.left, r.bottom};
        ::ClientToScreen(list_, &screen);
    } else {
        LVHITTESTINFO hit{};
        hit.pt = screen;
        ::ScreenToClient(list_, &hit.pt);
        viewRow = ListView_HitTest(list_, &hit);
        if (viewRow < 0)
            return;
    }
    if (viewRow < 0)
        return;
    bool anyReference = false;
    for (std::size_t i : SelectedRows())
        anyReference = anyReference || table_.Rows()[i].reference.has_value();
    win::UniqueMenu menu(::CreatePopupMenu());
    ::AppendMenuW(menu.get(), MF_STRING, kSetReferenceCommand, texts::kSetReference);
    ::AppendMenuW(menu.get(), MF_STRING | (anyReference ? 0 : MF_GRAYED), kClearReferenceCommand,
                  texts::kClearReference);
    ::TrackPopupMenu(menu.get(), TPM_RIGHTBUTTON, screen.x, screen.y, 0, hwnd_, nullptr);
}

void BatchWindow::OnDropFiles(HDROP drop) {
    std::vector<std::wstring> paths;
    const UINT count = ::DragQueryFileW(drop, 0xFFFFFFFF, nullptr, 0);
    for (UINT i = 0; i < count; ++i) {
        std::wstring path(::DragQueryFileW(drop, i, nullptr, 0) + 1, L'\0');
        path.resize(::DragQueryFileW(drop, i, path.data(), static_cast<UINT>(path.size())));
        if (!path.empty())
            paths.push_back(std::move(path));
    }
    ::DragFinish(drop);
    if (!running_)
        AddPaths(paths, Checked(Control(kSubfoldersCheck)));
}

void BatchWindow::AddFilesClick() {
    if (!running_)
        AddPaths(AskForPaths(hwnd_, false), false);
}

void BatchWindow::AddFolderClick() {
    if (!running_)
        AddPaths(AskForPaths(hwnd_, true), Checked(Control(kSubfoldersCheck)));
}

void BatchWindow::ApplyClick() {
    if (running_)
        return;
    if (stale_)
        RefreshTimes();
    // The plan written is the one the preview shows, made again at this moment.
    retime::Plan plan = table_.Preview(ReadCorrection(), PlanClock(), false);
    Refresh();
    const std::size_t planned = Planned(plan);
    if (!plan.ok || planned == 0) {
        ::MessageBoxW(hwnd_, texts::kNothingToDo, texts::kTitle, MB_OK | MB_ICONINFORMATION);
        return;
    }
    if (::MessageBoxW(hwnd_, texts::Confirm(planned).c_str(), texts::kTitle, MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    runIsUndo_ = false;
    StartRun(std::move(plan), {retime::RunKind::kApply, Now().utcNow, Now().offset, u""});
}

void BatchWindow::UndoClick() {
    if (running_)
        return;
    const LRESULT pick = ::SendMessageW(Control(kRunsCombo), CB_GETCURSEL, 0, 0);
    if (pick < 0 || static_cast<std::size_t>(pick) >= journals_.size())
        return;
    const std::wstring& path = journals_[static_cast<std::size_t>(pick)];
    const auto bytes = ReadWholeFile(path, 1u << 30);
    const retime::JournalContents journal = bytes ? retime::ReadJournal(*bytes) : retime::JournalContents{};
    if (!journal.valid) {
        ::MessageBoxW(hwnd_, texts::kJournalUnreadable, texts::kTitle, MB_OK | MB_ICONERROR);
        return;
    }
    std::vector<std::optional<retime::CurrentFile>> current;
    current.reserve(journal.entries.size());
    for (const auto& e : journal.entries)
        current.push_back(ReadCurrent(Wide(e.path)));
    retime::Plan plan = retime::BuildUndoPlan(journal, current);
    // The rows are kept in the engine's order; the plan goes with them.
    std::vector<std::size_t> order(plan.entries.size());
    for (std::size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    SortIndexes(order, [&](std::size_t a, std::size_t b) {
        return retime::PathBefore(plan.entries[a].file.path, plan.entries[b].file.path);
    });
    std::vector<retime::PlanEntry> sorted;
    sorted.reserve(order.size());
    for (std::size_t i : order)
        sorted.push_back(std::move(plan.entries[i]));
    plan.entries = std::move(sorted);
    const std::size_t planned = Planned(plan);
    if (planned == 0) {
        ::MessageBoxW(hwnd_, texts::kNothingToUndo, texts::kTitle, MB_OK | MB_ICONINFORMATION);
        return;
    }
    if (::MessageBoxW(hwnd_, texts::Confirm(planned).c_str(), texts::kTitle, MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    // The list shows the run being undone.
    table_.ReplaceWith(plan);
    for (Row& row : table_.Rows())
        row.afterRun = false;
    stale_ = false;
    QueueLengths();
    Refresh(true);
    runIsUndo_ = true;
    const retime::Clock now = Now();
    StartRun(std::move(plan), {retime::RunKind::kUndo, now.utcNow, now.offset, U16(path)});
}

void BatchWindow::StartRun(retime::Plan plan, retime::JournalHeader header) {
    runPlan_ = std::move(plan);
    runTotal_ = Planned(runPlan_);
    runDone_ = 0;
    runName_.clear();
    runPosted_ = false;
    ::ResetEvent(cancel_.get());
    running_ = true;
    EnableInputs(false);
    ShowProgress(true);
    ::SendMessageW(Control(kProgressBar), PBM_SETRANGE32, 0, static_cast<LPARAM>(runTotal_));
    ::SendMessageW(Control(kProgressBar), PBM_SETPOS, 0, 0);
    const retime::Clock clock{header.started, header.offset};
    const bool started = runWorker_.Start([this, clock, header] {
        RunHooks hooks;
        hooks.cancelled = [this] { return ::WaitForSingleObject(cancel_.get(), 0) == WAIT_OBJECT_0; };
        hooks.starting = [this](std::size_t index, std::size_t done) {
            {
                Lock lock(runLock_);
                runDone_ = done;
                runName_ = Wide(runPlan_.entries[index].file.path);
                if (!runPosted_)
                    runPosted_ = ::PostMessageW(hwnd_, kRunProgress, 0, 0) != 0;
            }
            if (options_.beforeEachFile)
                options_.beforeEachFile(done);
        };
        const JournalledRun run = WritePlan(runPlan_, clock, header, options_.journalFolder, hooks);
        {
            Lock lock(runLock_);
            runJournalled_ = run.journalled;
            runCancelled_ = run.cancelled;
            runError_ = run.error;
            runJournal_ = run.journal;
        }
        ::PostMessageW(hwnd_, kRunDone, 0, 0);
    });
    if (!started) {
        runJournalled_ = false;
        runError_ = "no worker thread";
        ::PostMessageW(hwnd_, kRunDone, 0, 0);
    }
}

void BatchWindow::OnRunProgress() {
    std::size_t done;
    std::wstring name;
    {
        Lock lock(runLock_);
        done = runDone_;
        name = runName_;
        runPosted_ = false;
    }
    ::SendMessageW(Control(kProgressBar), PBM_SETPOS, done, 0);
    ::SetWindowTextW(Control(kCurrentFileLabel), (texts::Progress(done, runTotal_) + L"  " + name).c_str());
}

void BatchWindow::OnRunDone() {
    runWorker_.Join();
    running_ = false;
    if (!runJournalled_) {
        ShowProgress(false);
        EnableInputs(true);
        const std::u16string why = retime::FromUtf8Lenient(runError_);
        ::MessageBoxW(hwnd_, (texts::kJournalFailed + Wide(why)).c_str(), texts::kTitle, MB_OK | MB_ICONERROR);
        if (closeAfterRun_)
            ::DestroyWindow(hwnd_);
        return;
    }
    lastJournal_ = runJournal_;
    table_.TakeOutcomes(runPlan_);
    std::size_t done = 0, failed = 0, notReached = 0;
    for (const auto& e : runPlan_.entries) {
        if (e.outcome == Outcome::kDone)
            ++done;
        else if (e.outcome == Outcome::kPlanned)
            ++notReached;
        else if (retime::IsFailure(e.outcome))
            ++failed;
    }
    stale_ = true;
    if (!runIsUndo_ && !runCancelled_)
        ResetOffsets();
    ShowProgress(false);
    EnableInputs(true);
    FillRuns();
    Refresh(true);
    if (closeAfterRun_) {
        ::DestroyWindow(hwnd_);
        return;
    }
    std::wstring summary = texts::Corrected(done);
    if (failed)
        summary += L"\n" + texts::NotCorrected(failed);
    if (runCancelled_)
        summary += L"\n" + texts::CancelledLeft(notReached);
    ::MessageBoxW(hwnd_, summary.c_str(), texts::kTitle, MB_OK | (failed ? MB_ICONWARNING : MB_ICONINFORMATION));
}

void BatchWindow::OnClose() {
    if (running_) {
        // The file being written is finished and the journal closed before the window goes.
        closeAfterRun_ = true;
        ::SetEvent(cancel_.get());
        return;
    }
    ::DestroyWindow(hwnd_);
}

void BatchWindow::EnableInputs(bool enable) {
    for (int id = kAddFilesButton; id < kControlEnd; ++id)
        if (id != kFileList && id != kProgressBar && id != kCurrentFileLabel && id != kCancelButton)
            ::EnableWindow(Control(id), enable);
    ::DragAcceptFiles(hwnd_, enable);
}

void BatchWindow::ShowProgress(bool show) {
    for (int id : {kProgressBar, kCurrentFileLabel, kCancelButton})
        ::ShowWindow(Control(id), show ? SW_SHOW : SW_HIDE);
    for (int id : {kSummaryLabel, kRunsCombo, kUndoButton, kApplyButton})
        ::ShowWindow(Control(id), show ? SW_HIDE : SW_SHOW);
    if (show) {
        ::SetWindowTextW(Control(kCancelButton), texts::kCancel);
        ::EnableWindow(Control(kCancelButton), TRUE);
        ::SetWindowTextW(Control(kCurrentFileLabel), L"");
        ::SetFocus(Control(kCancelButton));
    } else if (::GetFocus() == nullptr || !::IsWindowVisible(::GetFocus())) {
        ::SetFocus(Control(kApplyButton));
    }
}

void BatchWindow::FillRuns() {
    HWND combo = Control(kRunsCombo);
    ::SendMessageW(combo, CB_RESETCONTENT, 0, 0);
    journals_.clear();
    const retime::Ticks offset = Now().offset;
    for (const std::wstring& path : JournalsIn(options_.journalFolder)) {
        const auto header = JournalHeaderOf(path);
        if (!header)
            continue;
        journals_.push_back(path);
        const std::wstring label =
            texts::RunLabel(StampText(header->started, offset), header->kind == retime::RunKind::kUndo);
        ::SendMessageW(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(label.c_str()));
    }
    if (journals_.empty())
        ::SendMessageW(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(texts::kNoRuns));
    ::SendMessageW(combo, CB_SETCURSEL, 0, 0);
    ::EnableWindow(Control(kUndoButton), !journals_.empty());
    ::EnableWindow(combo, !journals_.empty());
}

void BatchWindow::UpdateSendTo() {
    ::SetWindowTextW(Control(kSendToButton), HasSendToShortcut() ? texts::kSendToRemove : texts::kSendToAdd);
}

void BatchWindow::SendToClick() {
    const bool ok = HasSendToShortcut() ? RemoveSendToShortcut()
                                        : MakeSendToShortcut(options_.program.empty() ? ProgramPath() : options_.program);
    if (!ok)
        ::MessageBoxW(hwnd_, texts::kSendToFailed, texts::kTitle, MB_OK | MB_ICONERROR);
    UpdateSendTo();
}

int RunBatchWindow(WindowOptions options) {
    ComApartment com;
    INITCOMMONCONTROLSEX controls{static_cast<DWORD>(sizeof controls), ICC_LISTVIEW_CLASSES | ICC_DATE_CLASSES | ICC_UPDOWN_CLASS |
                                                       ICC_PROGRESS_CLASS | ICC_STANDARD_CLASSES};
    ::InitCommonControlsEx(&controls);
    BatchWindow window(std::move(options));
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
