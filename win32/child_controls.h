// A Unicode window's child controls declared as data: a row per control (ID, window class,
// text, styles), made in one loop in the order of the rows, which is their tab order and Z
// order, each where the window's layout puts it, so that none is moved before it is shown.
#pragma once

#include <windows.h>

#include <span>

namespace tollex::win {

struct ChildControl {
    int id;
    const wchar_t* windowClass;
    const wchar_t* text;
    DWORD style; // WS_CHILD is added, and WS_VISIBLE unless the control starts hidden
    DWORD exStyle = 0;
    bool hidden = false;
};

// Whether `rows` hold a row for each ID from `first` up to (not including) `end`, in the order
// of the IDs: a window that keeps its controls' handles by ID checks its table with it.
constexpr bool RowsInIdOrder(std::span<const ChildControl> rows, int first, int end) {
    for (std::size_t i = 0; i < rows.size(); ++i)
        if (rows[i].id != first + static_cast<int>(i))
            return false;
    return rows.size() == static_cast<std::size_t>(end - first);
}

// Makes `rows` as children of `parent`, each in the rectangle `place(id)` gives (a RECT in
// the parent's client area), and puts row i's window in made[i] (as large as `rows`). False
// when one could not be made; the others are made all the same.
template <typename Place>
bool MakeChildControls(HWND parent, std::span<const ChildControl> rows, const Place& place,
                       std::span<HWND> made) {
    const HINSTANCE instance =
        reinterpret_cast<HINSTANCE>(::GetWindowLongPtrW(parent, GWLP_HINSTANCE));
    bool all = made.size() >= rows.size();
    for (std::size_t i = 0; i < rows.size() && i < made.size(); ++i) {
        const ChildControl& row = rows[i];
        const RECT r = place(row.id);
        const DWORD style = row.style | WS_CHILD | (row.hidden ? 0 : WS_VISIBLE);
        made[i] = ::CreateWindowExW(row.exStyle, row.windowClass, row.text, style, r.left, r.top,
                                    r.right - r.left, r.bottom - r.top, parent,
                                    reinterpret_cast<HMENU>(static_cast<INT_PTR>(row.id)), instance,
                                    nullptr);
        all = all && made[i];
    }
    return all;
}

} // namespace tollex::win
