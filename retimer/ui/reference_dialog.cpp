/*
 * Asks for one date and time in a modal box whose template is written in memory as a run of 16-bit
 * words. AskReferenceTime builds the template, then hands the dialog a State on its own stack as
 * the init parameter. Procedure keeps that pointer in DWLP_USER, fills the picker from it, and on
 * OK writes the accepted time back. The answer travels through State, not through the dialog's
 * return value, so a box that was cancelled or could not be made gives none.
 */
#include "retimer/ui/reference_dialog.h"

#include "retimer/ui/model/texts.h"
#include "win32/control_views.h"
#include "retimer/ui/picker_time.h"

#include <commctrl.h>

#include <string_view>
#include <vector>

namespace tollex::retimer::ui {

namespace {

class Template {
public:
    void Word(WORD w) { bytes_.push_back(w); }
    // Low word first, the order in which a DWORD lies in memory.
    void Dword(DWORD d) {
        Word(LOWORD(d));
        Word(HIWORD(d));
    }
    void Text(std::wstring_view text) {
        for (wchar_t c : text)
            Word(static_cast<WORD>(c));
        Word(0);
    }
    // Each item of a template starts on a DWORD boundary: after 37 words one zero word is added,
    // after 38 none.
    void Align() {
        if (bytes_.size() % 2)
            Word(0);
    }
    void Item(DWORD style, short x, short y, short cx, short cy, WORD id, const wchar_t* cls, WORD atom,
              std::wstring_view text) {
        Align();
        Dword(style | WS_CHILD | WS_VISIBLE);
        Dword(0);
        for (short v : {x, y, cx, cy})
            Word(static_cast<WORD>(v));
        Word(id);
        // A class is given either by name or as 0xFFFF followed by a system class's atom.
        if (cls) {
            Text(cls);
        } else {
            Word(0xFFFF);
            Word(atom);
        }
        Text(text);
        // A zero count: no creation data follows the item.
        Word(0);
    }
    // Valid until the next word is added, which may move the buffer.
    const DLGTEMPLATE* Get() const { return reinterpret_cast<const DLGTEMPLATE*>(bytes_.data()); }

private:
    std::vector<WORD> bytes_; // WORD-aligned from the start, as the template must be
};

struct State {
    LocalDateTime value;
    bool ok = false;
    const ReferenceCheck* refuse = nullptr;
};

INT_PTR CALLBACK Procedure(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_INITDIALOG: {
        ::SetWindowLongPtrW(dialog, DWLP_USER, lParam);
        auto* state = reinterpret_cast<State*>(lParam);
        const win::DateTimePickerView picker(::GetDlgItem(dialog, kReferencePickerId));
        picker.SetFormat(texts::kPickerFormat);
        picker.SetTime(ToSystemTime(state->value));
        return TRUE;
    }
    case WM_COMMAND:
        if (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL) {
            auto* state = reinterpret_cast<State*>(::GetWindowLongPtrW(dialog, DWLP_USER));
            if (LOWORD(wParam) == IDOK) {
                if (const auto time = win::DateTimePickerView(::GetDlgItem(dialog, kReferencePickerId)).Time()) {
                    const LocalDateTime value = FromSystemTime(*time);
                    // Tests the pointer and then the function itself: the default argument gives
                    // an empty function, and calling that would throw.
                    if (state->refuse && *state->refuse)
                        if (const std::optional<std::wstring> why = (*state->refuse)(value)) {
                            ::MessageBoxW(dialog, why->c_str(), texts::kReferenceTitle, MB_OK | MB_ICONWARNING);
                            ::SetFocus(::GetDlgItem(dialog, kReferencePickerId));
                            // Returns before EndDialog, so the box stays open and the state keeps
                            // its earlier value.
                            return TRUE;
                        }
                    state->value = value;
                    state->ok = true;
                }
            }
            ::EndDialog(dialog, LOWORD(wParam));
            return TRUE;
        }
        break;
    }
    return FALSE;
}

} // namespace

std::optional<LocalDateTime> AskReferenceTime(HWND owner, const LocalDateTime& initial, const ReferenceCheck& refuse) {
    Template t;
    // Dialog units; the system scales them with the font and the monitor's DPI.
    t.Dword(DS_SHELLFONT | DS_MODALFRAME | DS_CENTER | WS_POPUP | WS_CAPTION | WS_SYSMENU);
    t.Dword(0);
    // The number of items, which must equal the Item calls below.
    t.Word(4);
    for (short v : {0, 0, 200, 62})
        t.Word(static_cast<WORD>(v));
    t.Word(0); // no menu
    t.Word(0); // the dialog class
    t.Text(texts::kReferenceTitle.str());
    // DS_SHELLFONT includes DS_SETFONT, so a point size and a face name must follow the title.
    t.Word(9);
    t.Text(L"MS Shell Dlg 2");
    t.Item(SS_LEFT, 7, 7, 186, 10, 0xFFFF, nullptr, 0x0082, texts::kReferencePrompt.str());
    t.Item(WS_TABSTOP | DTS_UPDOWN, 7, 20, 186, 14, kReferencePickerId, DATETIMEPICK_CLASSW, 0, L"");
    // The buttons end flush with the field: 143 + 50 = 193 = 7 + 186, with 4 units between them
    // (89 + 50 = 139).
    t.Item(WS_TABSTOP | BS_DEFPUSHBUTTON, 89, 41, 50, 14, IDOK, nullptr, 0x0080, texts::kOk.str());
    t.Item(WS_TABSTOP | BS_PUSHBUTTON, 143, 41, 50, 14, IDCANCEL, nullptr, 0x0080, texts::kCancel.str());
    State state{initial, false, &refuse};
    ::DialogBoxIndirectParamW(::GetModuleHandleW(nullptr), t.Get(), owner, &Procedure,
                              reinterpret_cast<LPARAM>(&state));
    if (!state.ok)
        return std::nullopt;
    return state.value;
}

} // namespace tollex::retimer::ui
