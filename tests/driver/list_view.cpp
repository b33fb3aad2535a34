#include "tests/driver/list_view.h"

#include "tests/driver/driver.h"
#include "tests/driver/remote_memory.h"

#include <commctrl.h>

#include <algorithm>

namespace tollex::driver {

HWND ListViewOf(HWND window) {
    for (HWND child : Descendants(window))
        if (ClassOf(child) == WC_LISTVIEWA)
            return child;
    return nullptr;
}

int ListRowCount(HWND list) {
    return static_cast<int>(SendMessageW(list, LVM_GETITEMCOUNT, 0, 0));
}

std::vector<std::wstring> ListColumn(HWND list, int column, int first, int count) {
    std::vector<std::wstring> texts;
    // The item and its text buffer live in the list view's process, where it writes.
    constexpr int kChars = 1024;
    RemoteMemory remote(list, sizeof(LVITEMW) + kChars * sizeof(wchar_t));
    if (!remote.Valid())
        return texts;
    auto* remoteText =
        reinterpret_cast<wchar_t*>(static_cast<char*>(remote.Address()) + sizeof(LVITEMW));
    const int rows = ListRowCount(list);
    const int end = count < 0 ? rows : std::min(rows, first + count);
    for (int row = first; row < end; ++row) {
        LVITEMW item{};
        item.iSubItem = column;
        item.pszText = remoteText;
        item.cchTextMax = kChars;
        if (!remote.Write(0, &item, sizeof item))
            break;
        const auto length = std::min<std::size_t>(
            static_cast<std::size_t>(SendMessageW(list, LVM_GETITEMTEXTW, row,
                                                  reinterpret_cast<LPARAM>(remote.Address()))),
            kChars - 1);
        // Only the characters written are read back: a list of thousands of rows stays quick.
        std::wstring text(length, L'\0');
        if (length && !remote.Read(sizeof(LVITEMW), text.data(), length * sizeof(wchar_t)))
            break;
        texts.push_back(text);
    }
    return texts;
}

} // namespace tollex::driver
