// The floor for the import window's start: a Unicode window with common controls 6 (the batch
// corrector's manifest), the import window's default size and message font, and its 41 controls
// of its classes and styles where its layout puts them (5 push buttons, 3 check boxes, 8 radio
// buttons, a group box, 11 labels, 4 edit boxes with 4 up-downs and the folder's edit box, a
// date-time picker, a drop-down list, a progress bar and the list view; the progress bar, the
// current file's label, the cancel button, the clock check's line and its button hidden).
// Before it makes its window it lists the recorder's folder named first on its command line on
// its own thread, as a plain program would: FindFirstFileW and FindNextFileW through its
// folders, the *.wav, *.mp3, *.wma and *.amr files, std::sort by path. Its list then holds them:
// name, the last write as both new times, the folder named second on its command line with the
// name, "将导入". It reads no recording and plans nothing. What it does as the batch window's
// floors do is theirs too (bench/list_floor.h).
// Usage: floor_import_window RECORDER FOLDER
#include "bench/command_argument.h"
#include "bench/list_floor.h"
#include "retimer/import_window/model/import_control_ids.h"
#include "retimer/import_window/model/import_layout.h"
#include "retimer/import_window/model/import_texts.h"
#include "retimer/ui/model/clock_texts.h"
#include "retimer/ui/model/texts.h"
#include "win32/unique_handle.h"

#include <windows.h>
#include <commctrl.h>

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

namespace {

using namespace tollex::retimer::import_window;
namespace texts = tollex::retimer::texts;
namespace import_texts = tollex::retimer::import_texts;
namespace clock_texts = tollex::retimer::clock_texts;
using floors::Control;
using floors::kButton;
using floors::kNumber;
using floors::kSpin;
using floors::S;

struct Recording {
    std::wstring path; // below the recorder's folder
    std::wstring name;
    FILETIME lastWrite;
};
std::wstring destination;
std::vector<Recording> recordings;

void ListRecordings(const std::wstring& folder, const std::wstring& below,
                    std::vector<Recording>& found) {
    WIN32_FIND_DATAW data;
    tollex::win::UniqueFind find(FindFirstFileW((folder + L"\\*").c_str(), &data));
    if (!find)
        return;
    do {
        const std::wstring name = data.cFileName;
        if (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
            if (name != L"." && name != L"..")
                ListRecordings(folder + L"\\" + name, below + name + L"\\", found);
        } else if (floors::IsRecording(data.cFileName)) {
            found.push_back({below + name, name, data.ftLastWriteTime});
        }
    } while (FindNextFileW(find.get(), &data));
}

constexpr DWORD kLabel = SS_LEFT | SS_CENTERIMAGE;
// The import window's controls in the order it makes them (its tab order).
const Control kControls[] = {
    {WC_STATICW, import_texts::kFrom, kLabel, kFromLabel},
    {WC_COMBOBOXW, L"", WS_TABSTOP | WS_GROUP | CBS_DROPDOWNLIST | WS_VSCROLL, kDriveCombo},
    {WC_BUTTONW, import_texts::kBrowse, kButton, kBrowseSourceButton},
    {WC_STATICW, import_texts::kTo, kLabel, kToLabel},
    {WC_EDITW, L"", WS_TABSTOP | ES_AUTOHSCROLL, kFolderEdit, WS_EX_CLIENTEDGE},
    {WC_BUTTONW, import_texts::kBrowse, kButton, kBrowseFolderButton},
    {WC_BUTTONW, import_texts::kDayFolders, WS_TABSTOP | BS_AUTOCHECKBOX, kDayFoldersCheck},
    {WC_BUTTONW, import_texts::kKeepName, WS_TABSTOP | WS_GROUP | BS_AUTORADIOBUTTON,
     kKeepNameRadio},
    {WC_BUTTONW, import_texts::kDatedName, BS_AUTORADIOBUTTON, kDatedNameRadio},
    {WC_STATICW, import_texts::kNoExample, kLabel | SS_PATHELLIPSIS, kExampleLabel},
    {WC_BUTTONW, import_texts::kHowGroup, BS_GROUPBOX, kHowGroup},
    {WC_BUTTONW, import_texts::kNoCorrection, WS_TABSTOP | WS_GROUP | BS_RADIOBUTTON,
     kNoCorrectionRadio},
    {WC_BUTTONW, texts::kByReference, WS_TABSTOP | BS_RADIOBUTTON, kReferenceRadio},
    {WC_STATICW, texts::kReferenceHint, kLabel | SS_ENDELLIPSIS, kReferenceHint},
    {WC_BUTTONW, texts::kByShift, WS_TABSTOP | BS_RADIOBUTTON, kShiftRadio},
    {WC_BUTTONW, texts::kLater, WS_TABSTOP | WS_GROUP | BS_AUTORADIOBUTTON, kLaterRadio},
    {WC_BUTTONW, texts::kEarlier, BS_AUTORADIOBUTTON, kEarlierRadio},
    {WC_EDITW, L"0", kNumber | WS_GROUP, kDaysEdit, WS_EX_CLIENTEDGE},
    {UPDOWN_CLASSW, L"", kSpin, kDaysSpin},
    {WC_STATICW, texts::kDays, kLabel, kDaysLabel},
    {WC_EDITW, L"0", kNumber, kHoursEdit, WS_EX_CLIENTEDGE},
    {UPDOWN_CLASSW, L"", kSpin, kHoursSpin},
    {WC_STATICW, texts::kHours, kLabel, kHoursLabel},
    {WC_EDITW, L"0", kNumber, kMinutesEdit, WS_EX_CLIENTEDGE},
    {UPDOWN_CLASSW, L"", kSpin, kMinutesSpin},
    {WC_STATICW, texts::kMinutes, kLabel, kMinutesLabel},
    {WC_EDITW, L"0", kNumber, kSecondsEdit, WS_EX_CLIENTEDGE},
    {UPDOWN_CLASSW, L"", kSpin, kSecondsSpin},
    {WC_STATICW, texts::kSeconds, kLabel, kSecondsLabel},
    {WC_BUTTONW, texts::kByRecorder, WS_TABSTOP | BS_RADIOBUTTON, kRecorderRadio},
    {DATETIMEPICK_CLASSW, L"", WS_TABSTOP | WS_GROUP | DTS_UPDOWN, kRecorderPicker},
    {WC_BUTTONW, texts::kStartFromLength, WS_TABSTOP | WS_GROUP | BS_AUTOCHECKBOX | BS_MULTILINE,
     kStartFromLengthCheck},
    {WC_BUTTONW, import_texts::kRemove, WS_TABSTOP | BS_AUTOCHECKBOX, kRemoveCheck},
    {WC_LISTVIEWW, L"", WS_TABSTOP | LVS_REPORT | LVS_OWNERDATA | LVS_SHOWSELALWAYS, kFileList,
     WS_EX_CLIENTEDGE},
    {WC_STATICW, L"", kLabel | SS_ENDELLIPSIS, kSummaryLabel},
    {WC_BUTTONW, import_texts::kImport, kButton | WS_GROUP, kImportButton},
    {PROGRESS_CLASSW, L"", 0, kProgressBar, 0, false},
    {WC_STATICW, L"", kLabel | SS_PATHELLIPSIS, kCurrentFileLabel, 0, false},
    {WC_BUTTONW, texts::kCancel, kButton, kCancelButton, 0, false},
    {WC_STATICW, L"", SS_LEFT | SS_NOPREFIX, kClockLine, 0, false},
    {WC_BUTTONW, clock_texts::kDismiss, kButton, kClockDismissButton, 0, false},
};
static_assert(std::size(kControls) == kControlEnd - kFromLabel, "one entry per control");

// Where the import window's layout puts each control at a client size.
auto Places(int width, int height) {
    return [rects = LayOutImport(width, height, floors::dpi)](int id) { return RectOf(rects, id); };
}

// What the import window's controls show before any input: the folder, day folders, the same
// names, no correction, the fields at 0, the picker at now; the recorder in the drop-down list.
void SetUpControls(HWND hwnd, const std::wstring& recorder) {
    SetDlgItemTextW(hwnd, kFolderEdit, destination.c_str());
    for (int id : {kDayFoldersCheck, kKeepNameRadio, kNoCorrectionRadio, kLaterRadio})
        SendDlgItemMessageW(hwnd, id, BM_SETCHECK, BST_CHECKED, 0);
    const struct {
        int edit, spin, max;
    } fields[] = {{kDaysEdit, kDaysSpin, 999999},
                  {kHoursEdit, kHoursSpin, 23},
                  {kMinutesEdit, kMinutesSpin, 59},
                  {kSecondsEdit, kSecondsSpin, 59}};
    for (const auto& f : fields) {
        SendDlgItemMessageW(hwnd, f.edit, EM_SETLIMITTEXT, f.max > 99 ? 6 : 2, 0);
        SendDlgItemMessageW(hwnd, f.spin, UDM_SETBUDDY,
                            reinterpret_cast<WPARAM>(GetDlgItem(hwnd, f.edit)), 0);
        SendDlgItemMessageW(hwnd, f.spin, UDM_SETRANGE32, 0, f.max);
        SendDlgItemMessageW(hwnd, f.spin, UDM_SETPOS32, 0, 0);
    }
    SendDlgItemMessageW(hwnd, kRecorderPicker, DTM_SETFORMATW, 0,
                        reinterpret_cast<LPARAM>(texts::kPickerFormat.get()));
    SYSTEMTIME now;
    GetLocalTime(&now);
    SendDlgItemMessageW(hwnd, kRecorderPicker, DTM_SETSYSTEMTIME, GDT_VALID,
                        reinterpret_cast<LPARAM>(&now));
    const std::wstring entry = recorder + L"  （" + std::to_wstring(recordings.size()) +
                               import_texts::kRecordingsOnDrive.get();
    SendDlgItemMessageW(hwnd, kDriveCombo, CB_ADDSTRING, 0,
                        reinterpret_cast<LPARAM>(entry.c_str()));
    SendDlgItemMessageW(hwnd, kDriveCombo, CB_SETCURSEL, 0, 0);
    SetFocus(GetDlgItem(hwnd, kDriveCombo));
}

void Cell(NMLVDISPINFOW& info) {
    if (info.item.iItem < 0 || static_cast<std::size_t>(info.item.iItem) >= recordings.size())
        return;
    const Recording& r = recordings[static_cast<std::size_t>(info.item.iItem)];
    wchar_t* text = info.item.pszText;
    const int size = info.item.cchTextMax;
    switch (info.item.iSubItem) {
    case kName:
        lstrcpynW(text, r.name.c_str(), size);
        break;
    case kNewCreation:
    case kNewLastWrite:
        floors::Stamp(r.lastWrite, text, size);
        break;
    case kDestination:
        lstrcpynW(text, (destination + L"\\" + r.name).c_str(), size);
        break;
    case kStatus:
        lstrcpynW(text, import_texts::kToImport, size);
        break;
    default:
        if (size > 0)
            *text = L'\0';
    }
}

void OnSize(HWND hwnd) {
    floors::MoveControls(hwnd, kControls, Places);
}

} // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
    floors::LoadCommonControls();
    const std::vector<std::wstring> arguments = CommandArguments();
    const std::wstring recorder = arguments.empty() ? std::wstring() : arguments[0];
    destination = arguments.size() > 1 ? arguments[1] : std::wstring();
    ListRecordings(recorder, L"", recordings);
    std::sort(recordings.begin(), recordings.end(),
              [](const Recording& a, const Recording& b) { return a.path < b.path; });
    // Made where it is shown, in the import window's default client size.
    HWND hwnd = floors::MakeWindow(
        instance, {L"FloorImportWindow", floors::WindowProc<Cell, OnSize>, import_texts::kTitle,
                   WS_EX_CONTROLPARENT, kDefaultWidth, kDefaultHeight, true});
    const tollex::win::UniqueGdiObject font = floors::MessageFont();
    floors::MakeControls(hwnd, instance, kControls, Places);
    HWND list = GetDlgItem(hwnd, kFileList);
    ListView_SetExtendedListViewStyle(list,
                                      LVS_EX_FULLROWSELECT | LVS_EX_DOUBLEBUFFER | LVS_EX_LABELTIP);
    static constexpr int kWidths[kColumnCount] = {100, 66, 180, 180, 228, 118, 60};
    for (int c = 0; c < kColumnCount; ++c) {
        LVCOLUMNW column{};
        column.mask = LVCF_TEXT | LVCF_WIDTH | LVCF_SUBITEM | LVCF_FMT;
        column.fmt = c == kLength ? LVCFMT_RIGHT : LVCFMT_LEFT;
        column.cx = S(kWidths[c]);
        column.pszText = const_cast<wchar_t*>(import_texts::kColumns[c].get());
        column.iSubItem = c;
        ListView_InsertColumn(list, c, &column);
    }
    floors::SetFontOfControls(hwnd, font);
    SetUpControls(hwnd, recorder);
    ListView_SetItemCountEx(list, static_cast<int>(recordings.size()), LVSICF_NOSCROLL);
    return floors::ShowAndRun(hwnd);
}
