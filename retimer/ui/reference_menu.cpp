/*
 * Finds the row a context menu is for and shows the menu; RowMenuRow goes first, since it may
 * rewrite the point ShowReferenceMenu takes.
 */
#include "retimer/ui/reference_menu.h"

#include "retimer/ui/model/texts.h"
#include "win32/unique_handle.h"

#include <commctrl.h>

namespace tollex::retimer::ui {

int RowMenuRow(HWND list, POINT& screen) {
    int viewRow = ListView_GetNextItem(list, -1, LVNI_FOCUSED | LVNI_SELECTED);
    if (screen.x == -1 && screen.y == -1) { // from the keyboard: at the focused row
        RECT r{};
        // Without a row or its rectangle, the menu opens at the list's bottom left corner.
        if (viewRow < 0 || !ListView_GetItemRect(list, viewRow, &r, LVIR_LABEL))
            ::GetClientRect(list, &r);
        screen = {r.left, r.bottom};
        ::ClientToScreen(list, &screen);
        return viewRow;
    }
    // Converts a copy, so the caller's point stays in screen coordinates.
    LVHITTESTINFO hit{};
    hit.pt = screen;
    ::ScreenToClient(list, &hit.pt);
    return ListView_HitTest(list, &hit);
}

// The choice reaches `owner` as WM_COMMAND.
void ShowReferenceMenu(HWND owner, POINT screen, bool canClear) {
    win::UniqueMenu menu(::CreatePopupMenu());
    ::AppendMenuW(menu.get(), MF_STRING, kSetReferenceCommand, texts::kSetReference);
    ::AppendMenuW(menu.get(), MF_STRING | (canClear ? 0 : MF_GRAYED), kClearReferenceCommand, texts::kClearReference);
    ::TrackPopupMenu(menu.get(), TPM_RIGHTBUTTON, screen.x, screen.y, 0, owner, nullptr);
}

} // namespace tollex::retimer::ui
