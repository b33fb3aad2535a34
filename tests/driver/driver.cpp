#include "tests/driver/driver.h"

#include "win32/code_page.h"

#include <algorithm>

namespace tollex::driver {

bool WaitFor(const std::function<bool()>& condition, DWORD timeout) {
    const ULONGLONG deadline = GetTickCount64() + timeout;
    for (;;) {
        if (condition())
            return true;
        if (GetTickCount64() >= deadline)
            return false;
        Sleep(10);
    }
}

Process StartProgram(const StartOptions& options) {
    Process p = Process::Start({win::FromCodePage(options.commandLine),
                                win::FromCodePage(options.workingFolder), options.showWindow});
    if (p.Started())
        WaitForInputIdle(p.Handle(), 10000);
    return p;
}

std::string BesideTest(const std::string& fileName) {
    return win::ToCodePage(test_support::BesideTest(win::FromCodePage(fileName)));
}

// --- Windows -----------------------------------------------------------------------------

std::string ClassOf(HWND hwnd) {
    char name[256] = {};
    GetClassNameA(hwnd, name, sizeof name);
    return name;
}

std::string TextOf(HWND hwnd) {
    DWORD_PTR length = 0;
    if (!SendMessageTimeoutA(hwnd, WM_GETTEXTLENGTH, 0, 0, SMTO_ABORTIFHUNG, 5000, &length))
        return {};
    std::string text(length + 1, '\0');
    DWORD_PTR copied = 0;
    SendMessageTimeoutA(hwnd, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()),
                        SMTO_ABORTIFHUNG, 5000, &copied);
    text.resize(copied);
    return text;
}

DWORD ProcessOf(HWND hwnd) {
    DWORD id = 0;
    GetWindowThreadProcessId(hwnd, &id);
    return id;
}

namespace {

std::vector<HWND> FindTopLevel(DWORD processId, const std::string& className, bool visibleOnly) {
    struct Query {
        DWORD processId;
        const std::string* className;
        bool visibleOnly;
        std::vector<HWND> found;
    } query{processId, &className, visibleOnly, {}};
    struct Callback {
        static BOOL CALLBACK Visit(HWND hwnd, LPARAM lp) {
            auto& q = *reinterpret_cast<Query*>(lp);
            if ((!q.visibleOnly || IsWindowVisible(hwnd)) &&
                (q.processId == 0 || ProcessOf(hwnd) == q.processId) &&
                (q.className->empty() || ClassOf(hwnd) == *q.className))
                q.found.push_back(hwnd);
            return TRUE;
        }
    };
    EnumWindows(Callback::Visit, reinterpret_cast<LPARAM>(&query));
    return query.found;
}

} // namespace

std::vector<HWND> TopLevelWindows(DWORD processId, const std::string& className) {
    return FindTopLevel(processId, className, true);
}

bool RoundTrip(HWND window, DWORD timeout) {
    DWORD_PTR result = 0;
    return SendMessageTimeoutA(window, WM_NULL, 0, 0, SMTO_NORMAL, timeout, &result) != 0;
}

HWND WaitForTopLevel(DWORD processId, const std::string& caption, const std::string& className,
                     DWORD timeout) {
    HWND found = nullptr;
    WaitFor(
        [&] {
            for (HWND hwnd : TopLevelWindows(processId, className))
                if (TextOf(hwnd) == caption) {
                    found = hwnd;
                    return true;
                }
            return false;
        },
        timeout);
    return found;
}

std::vector<HWND> Descendants(HWND parent) {
    std::vector<HWND> found;
    struct Callback {
        static BOOL CALLBACK Visit(HWND hwnd, LPARAM lp) {
            reinterpret_cast<std::vector<HWND>*>(lp)->push_back(hwnd);
            return TRUE;
        }
    };
    EnumChildWindows(parent, Callback::Visit, reinterpret_cast<LPARAM>(&found));
    return found;
}

HWND FindChildByText(HWND parent, const std::string& text, const std::string& className) {
    for (HWND child : Descendants(parent))
        if ((className.empty() || ClassOf(child) == className) && TextOf(child) == text)
            return child;
    return nullptr;
}

HWND FindChildById(HWND parent, int id) {
    for (HWND child : Descendants(parent))
        if (GetDlgCtrlID(child) == id)
            return child;
    return nullptr;
}

HWND FocusOf(HWND anyWindowOfThread) {
    GUITHREADINFO info{};
    info.cbSize = sizeof info;
    if (!GetGUIThreadInfo(GetWindowThreadProcessId(anyWindowOfThread, nullptr), &info))
        return nullptr;
    return info.hwndFocus;
}

bool Click(HWND button) {
    if (!button || !IsWindowEnabled(button))
        return false;
    return PostMessageA(button, BM_CLICK, 0, 0) != 0;
}

void ClickAt(HWND target, int x, int y) {
    const LPARAM at = MAKELPARAM(x, y);
    PostMessageA(target, WM_LBUTTONDOWN, MK_LBUTTON, at);
    PostMessageA(target, WM_LBUTTONUP, 0, at);
}

void PressKey(HWND target, UINT virtualKey) {
    const UINT scan = MapVirtualKeyA(virtualKey, 0 /* MAPVK_VK_TO_VSC */);
    PostMessageA(target, WM_KEYDOWN, virtualKey, 1 | (scan << 16));
    PostMessageA(target, WM_KEYUP, virtualKey, 1 | (scan << 16) | (3u << 30));
}

void TypeChars(HWND target, const std::string& ascii) {
    for (unsigned char c : ascii)
        PostMessageA(target, WM_CHAR, c, 1);
}

void SetText(HWND hwnd, const std::string& text) {
    SendMessageA(hwnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
}

bool IsChecked(HWND checkBox) {
    return SendMessageA(checkBox, BM_GETCHECK, 0, 0) == BST_CHECKED;
}

// --- Message boxes and dialogs -----------------------------------------------------------

std::vector<HWND> Dialogs(DWORD processId) {
    return TopLevelWindows(processId, "#32770");
}

std::vector<HWND> NewDialogsShownOrNot(DWORD processId, const std::vector<HWND>& before) {
    std::vector<HWND> found;
    for (HWND hwnd : FindTopLevel(processId, "#32770", false))
        if (std::find(before.begin(), before.end(), hwnd) == before.end())
            found.push_back(hwnd);
    return found;
}

HWND WaitForNewDialog(DWORD processId, const std::vector<HWND>& before, DWORD timeout) {
    HWND found = nullptr;
    WaitFor(
        [&] {
            for (HWND hwnd : Dialogs(processId)) {
                bool old = false;
                for (HWND b : before)
                    old = old || b == hwnd;
                if (!old) {
                    found = hwnd;
                    return true;
                }
            }
            return false;
        },
        timeout);
    return found;
}

HWND ClickForBox(HWND button, DWORD processId, DWORD timeout) {
    const std::vector<HWND> before = Dialogs(processId);
    if (!Click(button))
        return nullptr;
    return WaitForNewDialog(processId, before, timeout);
}

MessageBoxInfo ReadMessageBox(HWND box) {
    MessageBoxInfo info;
    info.hwnd = box;
    info.caption = TextOf(box);
    HWND firstStatic = nullptr;
    for (HWND child : Descendants(box)) {
        const std::string cls = ClassOf(child);
        if (cls == "Button") {
            info.buttons.push_back(TextOf(child));
            if ((GetWindowLongA(child, GWL_STYLE) & 0x0F) == BS_DEFPUSHBUTTON)
                info.defaultButtonId = GetDlgCtrlID(child);
        } else if (cls == "Static") {
            if (SendMessageA(child, STM_GETICON, 0, 0) != 0)
                info.hasIcon = true;
            else if (GetDlgCtrlID(child) == 0xFFFF)
                info.text = TextOf(child);
            else if (!firstStatic && !TextOf(child).empty())
                firstStatic = child;
        }
    }
    if (info.text.empty() && firstStatic)
        info.text = TextOf(firstStatic);
    return info;
}

bool Answer(HWND box, int buttonId, DWORD timeout) {
    // A direct child first: deeper down (inside a date-time picker, a folder view) other
    // windows can carry the same ID.
    HWND button = GetDlgItem(box, buttonId);
    if (!button)
        button = FindChildById(box, buttonId);
    if (!Click(button))
        return false;
    return WaitFor([&] { return !IsWindow(box) || !IsWindowVisible(box); }, timeout);
}

} // namespace tollex::driver
