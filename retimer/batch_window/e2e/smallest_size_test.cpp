// The batch window's smallest size and its list's columns at another DPI (WM_DPICHANGED sent
// as the system sends it, its rectangle in the window's own process): the smallest size is its
// layout's smallest client area as a frame, within the work area; the fixed columns scale and
// the time columns grow with the font, and all come back at 96 dpi.
#include "tests/driver/remote_memory.h"
#include "retimer/batch_window/e2e/session.h"

#include <commctrl.h>

#include <algorithm>
#include <vector>

namespace tollex::batch_window_test {
namespace {

using namespace tollex::driver;
using test_support::ThrowawayFolder;

bool DpiChanged(HWND window, UINT dpi, const RECT& suggested) {
    RemoteMemory rect(window, sizeof suggested);
    DWORD_PTR result = 0;
    return rect.Valid() && rect.Write(0, &suggested, sizeof suggested) &&
           SendMessageTimeoutW(window, WM_DPICHANGED, MAKEWPARAM(dpi, dpi), reinterpret_cast<LPARAM>(rect.Address()),
                               SMTO_NORMAL, 10000, &result);
}

// WM_GETMINMAXINFO's structure is carried across processes, unlike WM_DPICHANGED's rectangle.
POINT SmallestFrame(HWND window) {
    MINMAXINFO info{};
    SendMessageW(window, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&info));
    return info.ptMinTrackSize;
}

std::vector<int> ColumnWidths(HWND list) {
    std::vector<int> widths;
    for (int c = 0; c < ids::kColumnCount; ++c)
        widths.push_back(static_cast<int>(SendMessageW(list, LVM_GETCOLUMNWIDTH, c, 0)));
    return widths;
}

RECT Frame(HWND window) {
    RECT r{};
    GetWindowRect(window, &r);
    return r;
}

// 960 × 540 at 96 dpi; the test screen (1280 × 1024) keeps the width at 144 dpi to its work area.
TEST(SmallestSize, IsTheLayoutsSmallestClientAreaAsAFrame) {
    ThrowawayFolder journals;
    Session window;
    ASSERT_TRUE(window.Start(journals.Path()));
    HWND hwnd = window.Window();
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    ASSERT_TRUE(GetMonitorInfoW(MonitorFromWindow(hwnd, MONITOR_DEFAULTTONEAREST), &monitor));
    const LONG workWidth = monitor.rcWork.right - monitor.rcWork.left;
    const LONG workHeight = monitor.rcWork.bottom - monitor.rcWork.top;
    const RECT original = Frame(hwnd);
    for (UINT dpi : {96u, 144u}) {
        SCOPED_TRACE(dpi);
        ASSERT_TRUE(DpiChanged(hwnd, dpi, original));
        RECT frame{0, 0, MulDiv(ids::kMinimumWidth, dpi, 96), MulDiv(ids::kMinimumHeight, dpi, 96)};
        ASSERT_TRUE(AdjustWindowRectEx(&frame, WS_OVERLAPPEDWINDOW, FALSE, WS_EX_CONTROLPARENT | WS_EX_ACCEPTFILES));
        const POINT smallest = SmallestFrame(hwnd);
        EXPECT_EQ(smallest.x, std::min(frame.right - frame.left, workWidth));
        EXPECT_EQ(smallest.y, std::min(frame.bottom - frame.top, workHeight));
        EXPECT_GT(smallest.y, MulDiv(ids::kMinimumHeight, dpi, 96)); // a frame, not the client area
    }
}

TEST(SmallestSize, TheListsColumnsFollowTheDpiAndComeBack) {
    ThrowawayFolder journals;
    Session window;
    ASSERT_TRUE(window.Start(journals.Path()));
    HWND hwnd = window.Window();
    const RECT original = Frame(hwnd);
    const std::vector<int> at96 = ColumnWidths(window.List());
    ASSERT_TRUE(DpiChanged(hwnd, 144, {0, 0, 1280, 1000}));
    const std::vector<int> at144 = ColumnWidths(window.List());
    for (int c : {ids::kName, ids::kFolder, ids::kLength, ids::kStatus, ids::kStretch})
        EXPECT_EQ(at144[c], MulDiv(at96[c], 144, 96)) << "column " << c;
    for (int c = ids::kCreation; c <= ids::kNewLastAccess; ++c)
        EXPECT_GT(at144[c], at96[c] * 5 / 4) << "column " << c;
    ASSERT_TRUE(DpiChanged(hwnd, 96, original));
    EXPECT_EQ(ColumnWidths(window.List()), at96);
}

} // namespace
} // namespace tollex::batch_window_test
