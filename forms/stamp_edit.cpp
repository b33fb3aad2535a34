#include "forms/stamp_edit.h"

#include "core/gbk.h"
#include "core/stamp_mask.h"
#include "win32/unique_handle.h"

#include <algorithm>
#include <cstring>

namespace tollex::forms {

namespace {

bool KeyDown(int vk) {
    return GetKeyState(vk) < 0;
}

class StampEdit final : public ControlBehaviour {
public:
    void Attached(HWND control, WNDPROC original) override {
        hwnd_ = control;
        original_ = original;
        Show(true);
        // Which unit does the EDIT underneath count its positions in?
        CallOriginal(EM_SETSEL, 0, -1);
        DWORD end = 0;
        CallOriginal(EM_GETSEL, 0, reinterpret_cast<LPARAM>(&end));
        countsBytes_ = end == static_cast<DWORD>(StampMask::kLength);
        mask_.SetSelection(0, 0);
        ApplySelection();
    }

    bool Message(UINT msg, WPARAM wp, LPARAM lp, LRESULT& result) override {
        result = 0;
        switch (msg) {
        case WM_GETTEXTLENGTH:
            result = StampMask::kLength;
            return true;
        case WM_GETTEXT: {
            if (wp == 0 || !lp)
                return true;
            const std::string text = mask_.Text();
            const std::size_t n = std::min<std::size_t>(wp - 1, text.size());
            std::memcpy(reinterpret_cast<char*>(lp), text.data(), n);
            reinterpret_cast<char*>(lp)[n] = '\0';
            result = static_cast<LRESULT>(n);
            return true;
        }
        case WM_SETTEXT:
            mask_.SetText(lp ? reinterpret_cast<const char*>(lp) : "");
            Show(true);
            result = TRUE;
            return true;
        case EM_GETSEL: {
            const int start = mask_.SelectionStart(), end = mask_.SelectionEnd();
            if (wp)
                *reinterpret_cast<DWORD*>(wp) = static_cast<DWORD>(start);
            if (lp)
                *reinterpret_cast<DWORD*>(lp) = static_cast<DWORD>(end);
            result = MAKELRESULT(start, end);
            return true;
        }
        case EM_SETSEL: {
            int anchor = static_cast<int>(wp), caret = static_cast<int>(lp);
            if (anchor < 0) { // -1: no selection, caret stays
                anchor = caret = mask_.Caret();
            } else {
                if (caret < 0 || caret > StampMask::kLength)
                    caret = StampMask::kLength;
                anchor = std::min(anchor, static_cast<int>(StampMask::kLength));
            }
            mask_.SetSelection(anchor, caret);
            ApplySelection();
            return true;
        }
        case EM_REPLACESEL:
            Edited(mask_.Paste(lp ? reinterpret_cast<const char*>(lp) : ""));
            return true;
        case EM_CANUNDO:
        case EM_UNDO:
        case WM_UNDO:
            return true; // nothing to undo: every change is final
        case WM_CUT:
            Copy();
            Edited(mask_.ClearSelection());
            return true;
        case WM_COPY:
            Copy();
            return true;
        case WM_PASTE:
            Paste();
            return true;
        case WM_CLEAR:
            Edited(mask_.ClearSelection());
            return true;
        case WM_CHAR:
            OnChar(static_cast<unsigned char>(wp));
            return true;
        case WM_IME_CHAR:
            MessageBeep(MB_OK);
            return true;
        case WM_KEYDOWN:
            return OnKeyDown(static_cast<int>(wp));
        case WM_LBUTTONDOWN:
        case WM_LBUTTONDBLCLK:
            result = CallOriginal(msg, wp, lp);
            TakeMouseSelection(true);
            return true;
        case WM_MOUSEMOVE:
            result = CallOriginal(msg, wp, lp);
            if (wp & MK_LBUTTON)
                TakeMouseSelection(false);
            return true;
        case WM_LBUTTONUP:
            result = CallOriginal(msg, wp, lp);
            TakeMouseSelection(false);
            return true;
        case WM_SETFOCUS:
            result = CallOriginal(msg, wp, lp);
            ApplySelection();
            return true;
        case WM_CONTEXTMENU:
            ContextMenu(lp);
            return true;
        default:
            return false;
        }
    }

private:
    LRESULT CallOriginal(UINT msg, WPARAM wp, LPARAM lp) {
        return CallWindowProcA(original_, hwnd_, msg, wp, lp);
    }

    int ToControl(int byte) const {
        return countsBytes_
                   ? byte
                   : static_cast<int>(GbkCharCount(shown_, static_cast<std::size_t>(byte)));
    }
    int FromControl(int position) const {
        return countsBytes_
                   ? position
                   : static_cast<int>(GbkByteOffset(shown_, static_cast<std::size_t>(position)));
    }

    // Puts the display text into the EDIT (when it changed, or always) and the selection.
    void Show(bool always) {
        const std::string shown = mask_.DisplayText();
        if (always || shown != shown_) {
            shown_ = shown;
            CallOriginal(WM_SETTEXT, 0, reinterpret_cast<LPARAM>(shown_.c_str()));
        }
        ApplySelection();
    }

    void ApplySelection() {
        const int caret = mask_.Caret();
        const int anchor =
            caret == mask_.SelectionStart() ? mask_.SelectionEnd() : mask_.SelectionStart();
        CallOriginal(EM_SETSEL, ToControl(anchor), ToControl(caret));
        CallOriginal(EM_SCROLLCARET, 0, 0);
    }

    void Edited(bool changed) {
        if (changed)
            Show(false);
        else
            MessageBeep(MB_OK);
    }

    bool ReadOnly() const { return (GetWindowLongA(hwnd_, GWL_STYLE) & ES_READONLY) != 0; }

    void OnChar(unsigned char c) {
        const bool control = KeyDown(VK_CONTROL);
        if (c == 3) { // Ctrl+C
            Copy();
            return;
        }
        if (c == 1) { // Ctrl+A
            mask_.SetSelection(0, StampMask::kLength);
            ApplySelection();
            return;
        }
        if (ReadOnly()) {
            MessageBeep(MB_OK);
            return;
        }
        switch (c) {
        case 8:
            Edited(mask_.Backspace());
            return;
        case 22: // Ctrl+V
            Paste();
            return;
        case 24: // Ctrl+X
            Copy();
            Edited(mask_.ClearSelection());
            return;
        default:
            if (control && c < 32)
                return; // other control keys: nothing, silently
            Edited(mask_.TypeChar(static_cast<char>(c)));
            return;
        }
    }

    bool OnKeyDown(int vk) {
        const bool shift = KeyDown(VK_SHIFT);
        switch (vk) {
        case VK_LEFT:
            mask_.MoveLeft(shift);
            break;
        case VK_RIGHT:
            mask_.MoveRight(shift);
            break;
        case VK_HOME:
            mask_.Home(shift);
            break;
        case VK_END:
            mask_.End(shift);
            break;
        case VK_DELETE:
            if (ReadOnly()) {
                MessageBeep(MB_OK);
                return true;
            }
            if (shift) {
                Copy();
                Edited(mask_.ClearSelection());
            } else {
                Edited(mask_.Delete());
            }
            return true;
        case VK_INSERT:
            if (KeyDown(VK_CONTROL))
                Copy();
            else if (shift)
                Paste();
            return true;
        case VK_UP:
        case VK_DOWN:
        case VK_PRIOR:
        case VK_NEXT:
            return true;
        default:
            return false; // Tab, Enter, letters: the form and WM_CHAR see them
        }
        ApplySelection();
        return true;
    }

    void TakeMouseSelection(bool press) {
        DWORD start = 0, end = 0;
        CallOriginal(EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
        const int s = FromControl(static_cast<int>(start)), e = FromControl(static_cast<int>(end));
        if (press) {
            mask_.SetSelection(s, e);
            mouseAnchor_ = mask_.SelectionStart(); // where a drag from here starts, snapped
        } else {
            mask_.SetSelection(mouseAnchor_, mouseAnchor_ == s ? e : s);
        }
        ApplySelection();
    }

    void Copy() {
        if (!mask_.HasSelection())
            return;
        const std::string text = mask_.SelectedText();
        if (!OpenClipboard(hwnd_))
            return;
        EmptyClipboard();
        if (HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, text.size() + 1)) {
            if (void* p = GlobalLock(memory)) {
                std::memcpy(p, text.c_str(), text.size() + 1);
                GlobalUnlock(memory);
                if (!SetClipboardData(CF_TEXT, memory))
                    GlobalFree(memory);
            } else {
                GlobalFree(memory);
            }
        }
        CloseClipboard();
    }

    void Paste() {
        if (ReadOnly()) {
            MessageBeep(MB_OK);
            return;
        }
        std::string text;
        if (OpenClipboard(hwnd_)) {
            if (HANDLE data = GetClipboardData(CF_TEXT))
                if (const char* p = static_cast<const char*>(GlobalLock(data))) {
                    text = p;
                    GlobalUnlock(data);
                }
            CloseClipboard();
        }
        Edited(mask_.Paste(text));
    }

    void ContextMenu(LPARAM lp) {
        if (GetFocus() != hwnd_)
            SetFocus(hwnd_);
        POINT at{static_cast<short>(LOWORD(lp)), static_cast<short>(HIWORD(lp))};
        if (lp == -1) { // from the keyboard: below the caret
            RECT r;
            GetWindowRect(hwnd_, &r);
            at = {r.left + 4, r.bottom};
        }
        const bool editable = !ReadOnly();
        const bool selection = mask_.HasSelection();
        const bool clip = IsClipboardFormatAvailable(CF_TEXT) != 0;
        win::UniqueMenu menu(CreatePopupMenu());
        auto add = [&](UINT id, const char* text, bool enabled) {
            AppendMenuA(menu.get(), MF_STRING | (enabled ? 0 : MF_GRAYED), id, text);
        };
        add(kStampUndo, "撤消(&U)", false);
        AppendMenuA(menu.get(), MF_SEPARATOR, 0, nullptr);
        add(kStampCut, "剪切(&T)", editable && selection);
        add(kStampCopy, "复制(&C)", selection);
        add(kStampPaste, "粘贴(&P)", editable && clip);
        add(kStampDelete, "删除(&D)", editable && selection);
        AppendMenuA(menu.get(), MF_SEPARATOR, 0, nullptr);
        add(kStampSelectAll, "全选(&A)", true);
        const UINT chosen = static_cast<UINT>(
            TrackPopupMenu(menu.get(), TPM_RETURNCMD | TPM_RIGHTBUTTON | TPM_NONOTIFY, at.x, at.y,
                           0, hwnd_, nullptr));
        switch (chosen) {
        case kStampCut:
            SendMessageA(hwnd_, WM_CUT, 0, 0);
            break;
        case kStampCopy:
            SendMessageA(hwnd_, WM_COPY, 0, 0);
            break;
        case kStampPaste:
            SendMessageA(hwnd_, WM_PASTE, 0, 0);
            break;
        case kStampDelete:
            SendMessageA(hwnd_, WM_CLEAR, 0, 0);
            break;
        case kStampSelectAll:
            SendMessageA(hwnd_, EM_SETSEL, 0, -1);
            break;
        default:
            break;
        }
    }

    HWND hwnd_ = nullptr;
    WNDPROC original_ = nullptr;
    StampMask mask_;
    std::string shown_;
    bool countsBytes_ = true;
    int mouseAnchor_ = 0;
};

std::unique_ptr<ControlBehaviour> MakeStampEdit() {
    return std::make_unique<StampEdit>();
}

} // namespace

const ControlKind kStampEdit{
    "EDIT", ES_LEFT | ES_AUTOHSCROLL | WS_TABSTOP, WS_EX_CLIENTEDGE, false, false, MakeStampEdit};

} // namespace tollex::forms
