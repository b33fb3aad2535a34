// Another process's list view read from outside, as UTF-16: its rows' texts (a virtual list
// view's too, whose cells its owner makes on request).
#pragma once

#include <windows.h>

#include <string>
#include <vector>

namespace tollex::driver {

// The first list view among the descendants of `window`, or null.
HWND ListViewOf(HWND window);
int ListRowCount(HWND list);
// The texts of one column, every row (or the rows [first, first + count)).
std::vector<std::wstring> ListColumn(HWND list, int column, int first = 0, int count = -1);

} // namespace tollex::driver
