#include "tests/driver/item_dialog.h"

#include "tests/driver/driver.h"
#include "tests/driver/list_view.h"
#include "tests/driver/wide_text.h"

#include <algorithm>

namespace tollex::driver {

namespace {

constexpr int kFileNameComboId = 0x47C; // cmb13
constexpr int kFileNameEditId = 0x480;  // edt1

} // namespace

HWND ItemDialogNameBox(HWND dialog) {
    if (HWND combo = GetDlgItem(dialog, kFileNameComboId)) {
        for (HWND child : Descendants(combo))
            if (ClassOf(child) == "Edit")
                return child;
        return combo;
    }
    HWND edit = GetDlgItem(dialog, kFileNameEditId);
    return edit && ClassOf(edit) == "Edit" ? edit : nullptr;
}

std::vector<std::wstring> ItemDialogNames(HWND dialog) {
    HWND view = ListViewOf(dialog);
    return view ? ListColumn(view, 0) : std::vector<std::wstring>();
}

bool EnterInItemDialog(HWND dialog, const std::wstring& text) {
    HWND box = ItemDialogNameBox(dialog);
    if (!box)
        return false;
    SendMessageW(box, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
    if (WideTextOf(box) != text)
        return false;
    // The dialog's own open button, a direct child (inside the view other windows have ID 1).
    return Click(GetDlgItem(dialog, IDOK));
}

bool OpenFolderInItemDialog(HWND dialog, const std::wstring& folder, const std::wstring& knownName,
                            DWORD timeout) {
    if (!EnterInItemDialog(dialog, folder))
        return false;
    return WaitFor(
        [&] {
            const std::vector<std::wstring> names = ItemDialogNames(dialog);
            return std::find(names.begin(), names.end(), knownName) != names.end();
        },
        timeout);
}

bool ChooseInItemDialog(HWND dialog, const std::wstring& names, DWORD timeout) {
    if (!EnterInItemDialog(dialog, names))
        return false;
    return WaitFor([&] { return !IsWindow(dialog) || !IsWindowVisible(dialog); }, timeout);
}

} // namespace tollex::driver
