// The import window of the real retimer.exe moved to a monitor of another DPI (WM_DPICHANGED
// sent as the system sends it, its rectangle in the window's own process): its list's columns
// take the new scale and come back; and its smallest size is its layout's smallest client area
// as a frame, at 96 and 144 dpi, within the work area.
#include "retimer/import_window/e2e/import_fixture.h"
#include "retimer/import_window/model/import_control_ids.h"
#include "retimer/import_window/model/import_layout.h"
#include "tests/driver/driver.h"
#include "tests/driver/remote_memory.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <commctrl.h>

#include <algorithm>
#include <vector>

namespace tollex::import_window_test {
namespace {

using namespace tollex::driver;
using namespace tollex::test_support;
using namespace tollex::retimer::import_window;

// retimer.exe --import with no removable drive, its window once it is shown and its drive list
// is counted.
class ImportDpiTest : public import_window_e2e::ImportWindowFixture {
protected:
    ImportDpiTest() : ImportWindowFixture(L"dpi", L"into") {}
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(ImportWindowFixture::SetUp());
        ASSERT_NO_FATAL_FAILURE(Launch({}));
        ASSERT_TRUE(WaitFor([&] { return IsWindowVisible(window_) != FALSE; }));
        ASSERT_TRUE(Counted());
    }
    // As the system sends it when the window reaches a monitor of `dpi`.
    bool DpiChanged(UINT dpi, const RECT& suggested) const {
        RemoteMemory rect(window_, sizeof suggested);
        DWORD_PTR result = 0;
        return rect.Valid() && rect.Write(0, &suggested, sizeof suggested) &&
               SendMessageTimeoutW(window_, WM_DPICHANGED, MAKEWPARAM(dpi, dpi),
                                   reinterpret_cast<LPARAM>(rect.Address()), SMTO_NORMAL, 10000, &result);
    }
    std::vector<int> ColumnWidths() const {
        std::vector<int> widths;
        for (int c = 0; c < kColumnCount; ++c)
            widths.push_back(static_cast<int>(SendMessageW(list_, LVM_GETCOLUMNWIDTH, c, 0)));
        return widths;
    }
    // WM_GETMINMAXINFO's structure is carried across processes, unlike WM_DPICHANGED's rectangle.
    POINT SmallestFrame() const {
        MINMAXINFO info{};
        SendMessageW(window_, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&info));
        return info.ptMinTrackSize;
    }
    RECT Frame() const {
        RECT r{};
        GetWindowRect(window_, &r);
        return r;
    }
};

TEST_F(ImportDpiTest, TheListsColumnsFollowTheDpiAndComeBack) {
    const RECT original = Frame();
    const std::vector<int> at96 = ColumnWidths();
    ASSERT_EQ(at96.size(), static_cast<std::size_t>(kColumnCount));
    for (UINT dpi : {144u, 120u}) {
        SCOPED_TRACE(dpi);
        ASSERT_TRUE(DpiChanged(dpi, {0, 0, 1280, 1000}));
        const std::vector<int> scaled = ColumnWidths();
        for (int c = 0; c < kColumnCount; ++c)
            EXPECT_EQ(scaled[c], MulDiv(at96[c], dpi, 96)) << "column " << c;
    }
    ASSERT_TRUE(DpiChanged(96, original));
    EXPECT_EQ(ColumnWidths(), at96);
}

// The smallest client size, 880 × 520 at 96 dpi, as a frame; the test screen (1280 × 1024)
// keeps the width at 144 dpi to its work area.
TEST_F(ImportDpiTest, TheSmallestSizeIsTheLayoutsSmallestClientAreaAsAFrame) {
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    ASSERT_TRUE(GetMonitorInfoW(MonitorFromWindow(window_, MONITOR_DEFAULTTONEAREST), &monitor));
    const LONG workWidth = monitor.rcWork.right - monitor.rcWork.left;
    const LONG workHeight = monitor.rcWork.bottom - monitor.rcWork.top;
    const RECT original = Frame();
    for (UINT dpi : {96u, 144u}) {
        SCOPED_TRACE(dpi);
        ASSERT_TRUE(DpiChanged(dpi, original));
        RECT frame{0, 0, MulDiv(kMinimumWidth, dpi, 96), MulDiv(kMinimumHeight, dpi, 96)};
        ASSERT_TRUE(AdjustWindowRectEx(&frame, WS_OVERLAPPEDWINDOW, FALSE, WS_EX_CONTROLPARENT));
        const POINT smallest = SmallestFrame();
        EXPECT_EQ(smallest.x, std::min(frame.right - frame.left, workWidth));
        EXPECT_EQ(smallest.y, std::min(frame.bottom - frame.top, workHeight));
        EXPECT_GT(smallest.y, MulDiv(kMinimumHeight, dpi, 96)); // a frame, not the client area
    }
}

} // namespace
} // namespace tollex::import_window_test
