// Both windows at their default size in each language, from outside: every label, check box,
// radio button, button and group box holds its words, measured with the windows' own font (the
// message font), so that no word of any language is cut by the fixed layout.
#include "retimer/batch_window/e2e/session.h"

#include "retimer/import_window/model/import_control_ids.h"
#include "retimer/batch_window/model/file_table.h"
#include "retimer/ui/message_font.h"
#include "win32/unique_handle.h"
#include "core/wide_command_line.h"
#include "tests/driver/list_view.h"
#include "tests/driver/remote_memory.h"
#include "tests/driver/wide_text.h"

#include <commctrl.h>
#include <shlobj.h>

namespace tollex::batch_window_test {
namespace {

using driver::TopLevelWindows;
using driver::WaitFor;
using driver::WideTextOf;
using test_support::Process;
using test_support::ThrowawayFolder;
using test_support::Utf8;

struct Window {
    const wchar_t* argument;  // --import or none
    const wchar_t* titles[3]; // zh-Hans, zh-Hant, en
    int stretchColumn;        // the clock check's column of its list
};

constexpr Window kWindows[] = {
    {nullptr,
     {L"录音文件时间批量修正", L"錄音檔案時間批次修正", L"Correct Recording Times"},
     retimer::batch_window::kStretch},
    {L"--import",
     {L"从录音笔导入录音", L"從錄音筆匯入錄音", L"Import Recordings from the Recorder"},
     retimer::import_window::kStretch},
};
constexpr const wchar_t* kLanguages[] = {L"zh-Hans", L"zh-Hant", L"en"};

std::wstring ClassOf(HWND hwnd) {
    wchar_t name[64] = {};
    ::GetClassNameW(hwnd, name, 64);
    return name;
}

// The room a control leaves its words, and whether they may take more than one line: nothing
// for a control whose words are no label (a list, a field) or that shortens them itself.
struct Room {
    int width = 0;
    int height = 0;
    bool lines = false;
};
std::optional<Room> RoomFor(HWND control) {
    RECT r{};
    ::GetClientRect(control, &r);
    const LONG style = ::GetWindowLongW(control, GWL_STYLE);
    const std::wstring kind = ClassOf(control);
    Room room{r.right, r.bottom, false};
    if (kind == L"Button") {
        switch (style & BS_TYPEMASK) {
        case BS_GROUPBOX:
            room.width -= 2 * 8; // the frame's corner and the gap before the words
            room.height = r.bottom;
            return room;
        case BS_PUSHBUTTON:
        case BS_DEFPUSHBUTTON:
            room.width -= 2 * 4;
            break;
        case BS_CHECKBOX:
        case BS_AUTOCHECKBOX:
        case BS_RADIOBUTTON:
        case BS_AUTORADIOBUTTON:
            room.width -= 13 + 4; // the box and the gap after it
            break;
        default:
            return std::nullopt;
        }
        room.lines = (style & BS_MULTILINE) != 0;
        return room;
    }
    if (kind == L"Static") {
        // A path is shortened in its middle on purpose; words cut with "…" at their end are cut.
        const LONG type = style & SS_TYPEMASK;
        if ((type != SS_LEFT && type != SS_LEFTNOWORDWRAP && type != SS_CENTER && type != SS_RIGHT) ||
            (style & SS_ELLIPSISMASK) == SS_PATHELLIPSIS || (style & SS_ELLIPSISMASK) == SS_WORDELLIPSIS)
            return std::nullopt;
        // One line where the static draws one: centred on its height, or ending in "…".
        room.lines = type != SS_LEFTNOWORDWRAP && !(style & SS_CENTERIMAGE) && (style & SS_ELLIPSISMASK) == 0;
        return room;
    }
    return std::nullopt;
}

// Every visible label of `window` whose words do not fit, with its words and its room.
std::vector<std::string> CutLabels(HWND window, HDC dc) {
    std::vector<HWND> children;
    for (HWND child = ::GetWindow(window, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT))
        children.push_back(child);
    std::vector<std::string> cut;
    for (HWND child : children) {
        const std::wstring text = WideTextOf(child);
        const std::optional<Room> room = RoomFor(child);
        if (text.empty() || !room || !::IsWindowVisible(child))
            continue;
        // The glyphs of the prefix's font (AR PL UMing) reach past their advance: a hint DrawText
        // measures 476 px wide has ink to 481, and a static 480 wide ending in "…" loses its last
        // character. 2 % is kept free.
        const int usable = room->width - room->width / 50;
        RECT need{0, 0, usable, 0};
        const UINT lines = room->lines ? DT_WORDBREAK : DT_SINGLELINE;
        ::DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &need, DT_CALCRECT | lines);
        if (need.right > usable || need.bottom > room->height)
            cut.push_back(Utf8(text) + " (" + std::to_string(::GetDlgCtrlID(child)) + "): needs " +
                          std::to_string(need.right) + "x" + std::to_string(need.bottom) + ", has " +
                          std::to_string(usable) + "x" + std::to_string(room->height));
    }
    return cut;
}

// A memory DC, deleted at the end of its scope.
class MemoryDc {
public:
    explicit MemoryDc(HDC like) : dc_(::CreateCompatibleDC(like)) {}
    MemoryDc(const MemoryDc&) = delete;
    MemoryDc& operator=(const MemoryDc&) = delete;
    ~MemoryDc() {
        if (dc_)
            ::DeleteDC(dc_);
    }
    HDC get() const { return dc_; }
    explicit operator bool() const { return dc_ != nullptr; }

private:
    HDC dc_;
};

// How far the ink of `words` reaches, drawn unclipped in the font of `dc`: the prefix's font
// (AR PL UMing) draws some words past the width it measures for them ("Import to": 51 px
// measured, ink to 53).
int InkWidth(HDC dc, const std::wstring& words) {
    constexpr int kWidth = 600, kHeight = 40, kLeft = 8;
    const MemoryDc memory(dc);
    const win::UniqueGdiObject bitmap(::CreateCompatibleBitmap(dc, kWidth, kHeight));
    if (!memory || !bitmap)
        return -1;
    const HGDIOBJ oldBitmap = ::SelectObject(memory.get(), bitmap.get());
    const HGDIOBJ oldFont = ::SelectObject(memory.get(), ::GetCurrentObject(dc, OBJ_FONT));
    RECT all{0, 0, kWidth, kHeight};
    ::FillRect(memory.get(), &all, static_cast<HBRUSH>(::GetStockObject(WHITE_BRUSH)));
    ::SetTextColor(memory.get(), RGB(0, 0, 0));
    ::SetBkMode(memory.get(), TRANSPARENT);
    RECT at{kLeft, 0, kWidth, kHeight};
    ::DrawTextW(memory.get(), words.c_str(), static_cast<int>(words.size()), &at, DT_SINGLELINE | DT_NOCLIP);
    int right = kLeft;
    for (int x = kLeft; x < kWidth; ++x)
        for (int y = 0; y < kHeight; ++y)
            if (::GetPixel(memory.get(), x, y) != RGB(255, 255, 255))
                right = x + 1;
    ::SelectObject(memory.get(), oldFont);
    ::SelectObject(memory.get(), oldBitmap);
    return right - kLeft;
}

// Where the list of `window` shows column `column`'s header item, from its list's left edge.
std::optional<RECT> HeaderItemRect(HWND window, int column) {
    HWND list = driver::ListViewOf(window);
    HWND header = list ? reinterpret_cast<HWND>(::SendMessageW(list, LVM_GETHEADER, 0, 0)) : nullptr;
    driver::RemoteMemory remote(header, sizeof(RECT));
    RECT rect{};
    if (!header || !remote.Valid() ||
        !::SendMessageW(header, HDM_GETITEMRECT, column, reinterpret_cast<LPARAM>(remote.Address())) ||
        !remote.Read(0, &rect, sizeof rect))
        return std::nullopt;
    return rect;
}

// Every list header item of `window` whose words are cut, read from outside: its rectangle
// (HDM_GETITEMRECT) and its words (HDM_GETITEMW), measured in the header's font, which must be
// the one the window gave its list. The header draws its words clipped to the width it
// measures for them, and shortened with "…" where the item less a margin each side is narrower.
std::vector<std::string> CutHeaders(HWND window, HDC dc) {
    std::vector<std::string> cut;
    HWND list = driver::ListViewOf(window);
    HWND header = list ? reinterpret_cast<HWND>(::SendMessageW(list, LVM_GETHEADER, 0, 0)) : nullptr;
    if (!header)
        return {"no list header"};
    if (::SendMessageW(header, WM_GETFONT, 0, 0) != ::SendMessageW(list, WM_GETFONT, 0, 0))
        cut.push_back("the header's font is not the list's");
    constexpr int kChars = 256;
    driver::RemoteMemory remote(header, sizeof(HDITEMW) + sizeof(RECT) + kChars * sizeof(wchar_t));
    if (!remote.Valid())
        return {"no memory in the window's process"};
    char* base = static_cast<char*>(remote.Address());
    // The gap the header leaves each side of its words: three edges (as comctl32 draws it).
    const int margin = 3 * ::GetSystemMetrics(SM_CXEDGE);
    const int count = static_cast<int>(::SendMessageW(header, HDM_GETITEMCOUNT, 0, 0));
    if (count <= 0)
        return {"no header items"};
    for (int i = 0; i < count; ++i) {
        HDITEMW item{};
        item.mask = HDI_TEXT | HDI_FORMAT;
        item.pszText = reinterpret_cast<wchar_t*>(base + sizeof(HDITEMW) + sizeof(RECT));
        item.cchTextMax = kChars;
        RECT rect{};
        wchar_t text[kChars] = {};
        if (!remote.Write(0, &item, sizeof item) ||
            !::SendMessageW(header, HDM_GETITEMW, i, reinterpret_cast<LPARAM>(base)) ||
            !::SendMessageW(header, HDM_GETITEMRECT, i, reinterpret_cast<LPARAM>(base + sizeof(HDITEMW))) ||
            !remote.Read(sizeof(HDITEMW), &rect, sizeof rect) ||
            !remote.Read(sizeof(HDITEMW) + sizeof(RECT), text, sizeof text)) {
            cut.push_back("header item " + std::to_string(i) + " not read");
            continue;
        }
        text[kChars - 1] = L'\0';
        const std::wstring words = text;
        RECT measured{};
        ::DrawTextW(dc, words.c_str(), static_cast<int>(words.size()), &measured, DT_CALCRECT | DT_SINGLELINE);
        // Words measured wider than the item less its margins end in "…"; ink past their
        // measured width is clipped.
        const int room = std::min<int>(rect.right - rect.left - 2 * margin, measured.right);
        const int ink = InkWidth(dc, words);
        if (words.empty() || measured.right > room || ink > room)
            cut.push_back(Utf8(words) + " (column " + std::to_string(i) + "): ink " + std::to_string(ink) +
                          " px, room " + std::to_string(room) + " px (measured " + std::to_string(measured.right) +
                          ", column " + std::to_string(rect.right - rect.left) + ")");
    }
    return cut;
}

TEST(Labels, NoLabelIsCutInAnyLanguage) {
    ThrowawayFolder journals(L"journals");
    const win::UniqueGdiObject font = retimer::ui::MessageFont(96);
    const win::WindowDc dc(nullptr);
    ASSERT_TRUE(font && dc);
    const HGDIOBJ before = ::SelectObject(dc.get(), font.get());
    for (const Window& w : kWindows) {
        for (int language = 0; language < 3; ++language) {
            SCOPED_TRACE(
                Utf8(std::wstring(w.argument ? w.argument : L"the batch window") + L" " + kLanguages[language]));
            std::vector<std::wstring> arguments{std::wstring(L"--language=") + kLanguages[language],
                                                L"--journal-dir=" + journals.Path()};
            if (w.argument)
                arguments = {arguments[0], w.argument};
            Process process = Process::Start({BuildCommandLine(RetimerBesideTheTest(), arguments)});
            ASSERT_TRUE(process.Started());
            HWND window = nullptr;
            ASSERT_TRUE(WaitFor([&] {
                for (HWND top : TopLevelWindows(process.Id()))
                    if (WideTextOf(top) == w.titles[language])
                        window = top;
                return window != nullptr && driver::RoundTrip(window);
            }));
            EXPECT_EQ(CutLabels(window, dc.get()), std::vector<std::string>{});
            EXPECT_EQ(CutHeaders(window, dc.get()), std::vector<std::string>{});
            // The clock check's column, which marks the stretches, is in sight without scrolling.
            RECT listClient{};
            ::GetClientRect(driver::ListViewOf(window), &listClient);
            const std::optional<RECT> stretch = HeaderItemRect(window, w.stretchColumn);
            EXPECT_TRUE(stretch && stretch->right <= listClient.right)
                << "the stretch column at " << (stretch ? stretch->left : -1) << ".." << (stretch ? stretch->right : -1)
                << ", the list " << listClient.right << " wide";
            ::PostMessageW(window, WM_CLOSE, 0, 0);
            EXPECT_TRUE(process.WaitForExit(driver::kDefaultTimeout)) << "the program did not end";
        }
    }
    ::SelectObject(dc.get(), before);
}

// The folder an import goes to, as the setting under HKCU\Software\Tollex holds it; put back
// as it was once the test is over.
class ImportFolderSetting {
public:
    ImportFolderSetting() {
        wchar_t value[1024] = {};
        DWORD bytes = sizeof value;
        if (::RegGetValueW(HKEY_CURRENT_USER, kKey, kValue, RRF_RT_REG_SZ, nullptr, value, &bytes) == ERROR_SUCCESS)
            before_ = value;
    }
    ~ImportFolderSetting() {
        if (before_)
            Set(*before_);
        else
            Clear();
    }
    ImportFolderSetting(const ImportFolderSetting&) = delete;
    ImportFolderSetting& operator=(const ImportFolderSetting&) = delete;
    static bool Set(const std::wstring& folder) {
        return ::RegSetKeyValueW(HKEY_CURRENT_USER, kKey, kValue, REG_SZ, folder.c_str(),
                                 static_cast<DWORD>((folder.size() + 1) * sizeof(wchar_t))) == ERROR_SUCCESS;
    }
    static void Clear() { ::RegDeleteKeyValueW(HKEY_CURRENT_USER, kKey, kValue); }

private:
    static constexpr wchar_t kKey[] = L"Software\\Tollex";
    static constexpr wchar_t kValue[] = L"ImportFolder";
    std::optional<std::wstring> before_;
};

std::wstring Documents() {
    wchar_t* path = nullptr;
    std::wstring documents;
    if (SUCCEEDED(::SHGetKnownFolderPath(FOLDERID_Documents, 0, nullptr, &path)) && path)
        documents = path;
    ::CoTaskMemFree(path);
    return documents;
}

// Without a folder of the user's, the import goes to the Documents folder's word for recordings in
// the window's language; a folder the user chose stays whatever the language.
TEST(Labels, TheFolderToImportToIsNamedInTheWindowsLanguage) {
    ImportFolderSetting setting;
    const std::wstring documents = Documents();
    ASSERT_FALSE(documents.empty());
    const struct {
        int language;
        std::wstring folder;
    } cases[] = {
        {2, documents + L"\\Recordings"},
        {1, documents + L"\\錄音"},
        {0, documents + L"\\录音"},
    };
    const auto shown = [](int language) {
        Process process = Process::Start({BuildCommandLine(
            RetimerBesideTheTest(), {std::wstring(L"--language=") + kLanguages[language], L"--import"})});
        HWND window = nullptr;
        WaitFor([&] {
            for (HWND top : TopLevelWindows(process.Id()))
                if (WideTextOf(top) == kWindows[1].titles[language])
                    window = top;
            return window != nullptr && driver::RoundTrip(window);
        });
        const std::wstring folder =
            window ? WideTextOf(::GetDlgItem(window, retimer::import_window::kFolderEdit)) : L"(no window)";
        if (window)
            ::PostMessageW(window, WM_CLOSE, 0, 0);
        EXPECT_TRUE(process.WaitForExit(driver::kDefaultTimeout)) << "the program did not end";
        return folder;
    };
    for (const auto& c : cases) {
        ImportFolderSetting::Clear();
        EXPECT_EQ(shown(c.language), c.folder) << Utf8(kLanguages[c.language]);
    }
    const std::wstring chosen = L"C:\\users\\Public\\录音";
    ASSERT_TRUE(ImportFolderSetting::Set(chosen));
    EXPECT_EQ(shown(2), chosen);
}

} // namespace
} // namespace tollex::batch_window_test
