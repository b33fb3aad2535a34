// The real window's controls: the table's rows, in its order (the tab and Z order), each with
// its row's styles and where the layout puts it for the window's client area, the three of a
// run's progress hidden.
#include "retimer/batch_window/batch_window.h"
#include "retimer/batch_window/control_table.h"
#include "retimer/ui/window_dlls.h"

#include <gtest/gtest.h>

#include <vector>

namespace tollex::retimer::batch_window {
namespace {

TEST(ControlTable, TheWindowsControlsAreItsRowsInTabOrderWhereTheLayoutPutsThem) {
    ASSERT_TRUE(ui::dll::InitCommonControls());
    WindowOptions options; // nothing is run: the default journal folder is only read
    options.endsProgram = false;
    BatchWindow window(std::move(options));
    const HWND hwnd = window.Create(::GetModuleHandleW(nullptr));
    ASSERT_TRUE(hwnd);

    RECT client{};
    ::GetClientRect(hwnd, &client);
    const win::WindowDc dc(hwnd);
    const ControlRects layout =
        LayOut(client.right, client.bottom, static_cast<unsigned>(::GetDeviceCaps(dc.get(), LOGPIXELSX)));
    std::vector<HWND> children;
    for (HWND child = ::GetWindow(hwnd, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT))
        children.push_back(child);
    const auto rows = ControlTable();
    ASSERT_EQ(children.size(), rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const win::ChildControl& row = rows[i];
        HWND child = children[i];
        EXPECT_EQ(::GetDlgCtrlID(child), row.id) << i;
        EXPECT_EQ(window.Control(row.id), child) << row.id;
        // A drop-down list keeps its scroll bar to its list.
        const DWORD asked = row.style & ~static_cast<DWORD>(WS_VSCROLL);
        EXPECT_EQ(static_cast<DWORD>(::GetWindowLongW(child, GWL_STYLE)) & asked, asked) << row.id;
        EXPECT_EQ(::IsWindowVisible(child) != FALSE, !row.hidden) << row.id;
        RECT r{};
        ::GetWindowRect(child, &r);
        ::MapWindowPoints(nullptr, hwnd, reinterpret_cast<POINT*>(&r), 2);
        const ui::ControlRect& expected = RectOf(layout, row.id);
        if (row.id == kRunsCombo) { // a drop-down list is as high as its closed box
            EXPECT_EQ(r.top, expected.top);
        } else {
            EXPECT_EQ(r.top, expected.top) << row.id;
            EXPECT_EQ(r.bottom, expected.bottom) << row.id;
        }
        EXPECT_EQ(r.left, expected.left) << row.id;
        EXPECT_EQ(r.right, expected.right) << row.id;
    }
    for (int id : {kProgressBar, kCurrentFileLabel, kCancelButton})
        EXPECT_FALSE(::IsWindowVisible(window.Control(id))) << id;
    EXPECT_EQ(::GetFocus(), window.Control(kAddFilesButton));
}

} // namespace
} // namespace tollex::retimer::batch_window
