#include "tests/driver/file_dialog.h"

#include "tests/driver/driver.h"

namespace tollex::driver {

namespace {

constexpr int kFileNameComboId = 0x47C; // cmb13 of the explorer-style dialog template

} // namespace

HWND FileNameBox(HWND dialog) {
    HWND combo = GetDlgItem(dialog, kFileNameComboId);
    if (!combo)
        return nullptr;
    for (HWND child : Descendants(combo))
        if (ClassOf(child) == "Edit")
            return child;
    return combo;
}

bool ChooseInOpenDialog(HWND dialog, const std::string& name, DWORD timeout) {
    HWND box = FileNameBox(dialog);
    if (!box)
        return false;
    SetText(box, name);
    if (TextOf(box) != name)
        return false;
    // The dialog's own open button: a direct child. (Deeper down, inside the folder view, other
    // windows carry ID 1 as well.)
    if (!Click(GetDlgItem(dialog, IDOK)))
        return false;
    return WaitFor([&] { return !IsWindow(dialog) || !IsWindowVisible(dialog); }, timeout);
}

} // namespace tollex::driver
