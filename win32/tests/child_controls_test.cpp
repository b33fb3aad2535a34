// Child controls made from a table: each in the order of the rows (the tab and Z order), with
// its ID, text, styles and rectangle; a row that cannot be made leaves the others made.
#include "win32/child_controls.h"

#include "win32/unique_handle.h"

#include <gtest/gtest.h>

#include <vector>

namespace tollex::win {
namespace {

TEST(ChildControls, RowsAreMadeInTheirOrderWhereThePlaceSays) {
    UniqueWindow parent(::CreateWindowExW(0, L"STATIC", L"", WS_OVERLAPPED, 0, 0, 600, 400, nullptr,
                                          nullptr, nullptr, nullptr));
    ASSERT_TRUE(parent);
    const ChildControl rows[] = {
        {30, L"BUTTON", L"添加文件…", WS_TABSTOP | BS_PUSHBUTTON},
        {10, L"EDIT", L"0", WS_TABSTOP | ES_NUMBER, WS_EX_CLIENTEDGE},
        {20, L"STATIC", L"天", SS_LEFT, 0, /*hidden=*/true},
        {40, L"NoSuchClass", L"", 0},
        {50, L"BUTTON", L"取消", BS_PUSHBUTTON},
    };
    const auto place = [](int id) { return RECT{id, 2 * id, id + 100, 2 * id + 20}; };
    HWND made[5] = {};
    EXPECT_FALSE(MakeChildControls(parent.get(), rows, place, made));
    EXPECT_EQ(made[3], nullptr);

    std::vector<HWND> inZOrder;
    for (HWND child = ::GetWindow(parent.get(), GW_CHILD); child;
         child = ::GetWindow(child, GW_HWNDNEXT))
        inZOrder.push_back(child);
    EXPECT_EQ(inZOrder, (std::vector<HWND>{made[0], made[1], made[2], made[4]}));
    for (std::size_t i : {0u, 1u, 2u, 4u}) {
        const ChildControl& row = rows[i];
        ASSERT_TRUE(made[i]) << i;
        EXPECT_EQ(::GetDlgCtrlID(made[i]), row.id);
        wchar_t text[64] = {};
        ::GetWindowTextW(made[i], text, 64);
        EXPECT_EQ(std::wstring(text), row.text);
        const DWORD style = static_cast<DWORD>(::GetWindowLongW(made[i], GWL_STYLE));
        EXPECT_EQ(style & row.style, row.style) << i;
        EXPECT_TRUE(style & WS_CHILD);
        EXPECT_EQ((style & WS_VISIBLE) != 0, !row.hidden) << i;
        EXPECT_EQ(::GetWindowLongW(made[i], GWL_EXSTYLE) & row.exStyle,
                  static_cast<LONG>(row.exStyle));
        RECT r{};
        ::GetWindowRect(made[i], &r);
        ::MapWindowPoints(nullptr, parent.get(), reinterpret_cast<POINT*>(&r), 2);
        const RECT expected = place(row.id);
        EXPECT_EQ(r.left, expected.left);
        EXPECT_EQ(r.top, expected.top);
        EXPECT_EQ(r.right, expected.right);
        EXPECT_EQ(r.bottom, expected.bottom);
    }
}

// A table that misses a control, has one twice or out of order, or one too many is refused.
TEST(ChildControls, ATableIsInIdOrderOnlyWithARowForEachId) {
    constexpr ChildControl a{10, L"BUTTON", L"", 0}, b{11, L"BUTTON", L"", 0},
        c{12, L"BUTTON", L"", 0};
    const ChildControl whole[] = {a, b, c}, missing[] = {a, c}, swapped[] = {a, c, b},
                       twice[] = {a, b, b}, extra[] = {a, b, c, {13, L"BUTTON", L"", 0}};
    EXPECT_TRUE(RowsInIdOrder(whole, 10, 13));
    EXPECT_FALSE(RowsInIdOrder(missing, 10, 13));
    EXPECT_FALSE(RowsInIdOrder(swapped, 10, 13));
    EXPECT_FALSE(RowsInIdOrder(twice, 10, 13));
    EXPECT_FALSE(RowsInIdOrder(extra, 10, 13));
    EXPECT_FALSE(RowsInIdOrder(whole, 11, 14));
}

} // namespace
} // namespace tollex::win
