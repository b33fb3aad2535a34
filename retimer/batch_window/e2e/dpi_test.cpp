// The real window moved to a monitor of another DPI: WM_DPICHANGED (its rectangle in the
// window's own process, as the system passes it) makes it take the suggested rectangle, its
// font and lay out its controls at that scale, inside the client area and none over another;
// back at 96 dpi every control is where it was.
#include "tests/driver/remote_memory.h"
#include "retimer/batch_window/e2e/session.h"

#include <commctrl.h>

#include <map>

namespace tollex::batch_window_test {
namespace {

using namespace tollex::driver;
using test_support::ThrowawayFolder;

// The visible controls of the window, by ID, in its client coordinates.
std::map<int, RECT> Layout(HWND window) {
    std::map<int, RECT> controls;
    for (HWND c = GetWindow(window, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
        if (!IsWindowVisible(c))
            continue;
        RECT r{};
        GetWindowRect(c, &r);
        MapWindowPoints(nullptr, window, reinterpret_cast<POINT*>(&r), 2);
        controls[GetDlgCtrlID(c)] = r;
    }
    return controls;
}

bool Inside(const RECT& inner, const RECT& outer) {
    return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
           inner.bottom <= outer.bottom;
}

int Height(const RECT& r) { return r.bottom - r.top; }

bool SameRect(const RECT& a, const RECT& b) { return EqualRect(&a, &b) != 0; }

// Every control inside the client area; with `roomForEveryField`, also the options inside
// their group boxes and no two controls (other than a group box and what it holds) on each other.
::testing::AssertionResult LaidOutWell(HWND window, bool roomForEveryField) {
    RECT client{};
    GetClientRect(window, &client);
    const std::map<int, RECT> controls = Layout(window);
    if (controls.size() < 30)
        return ::testing::AssertionFailure() << "only " << controls.size() << " controls shown";
    auto isGroup = [&](int id) { return id == ids::kHowGroup || id == ids::kWhichGroup; };
    for (const auto& [id, r] : controls) {
        if (!Inside(r, client))
            return ::testing::AssertionFailure() << "control " << id << " outside the client area";
        for (const auto& [other, o] : controls) {
            RECT common;
            if (!roomForEveryField || other <= id || isGroup(id) || isGroup(other) || !IntersectRect(&common, &r, &o))
                continue;
            return ::testing::AssertionFailure() << "controls " << id << " and " << other << " overlap";
        }
    }
    if (!roomForEveryField)
        return ::testing::AssertionSuccess();
    for (int id = ids::kShiftRadio; id <= ids::kRecorderHint; ++id)
        if (controls.count(id) && !Inside(controls.at(id), controls.at(ids::kHowGroup)))
            return ::testing::AssertionFailure() << "control " << id << " outside its group";
    for (int id = ids::kCreationCheck; id <= ids::kStartFromLengthCheck; ++id)
        if (controls.count(id) && !Inside(controls.at(id), controls.at(ids::kWhichGroup)))
            return ::testing::AssertionFailure() << "control " << id << " outside its group";
    return ::testing::AssertionSuccess();
}

// The height of the list's first row, which follows the list's font.
int RowHeight(HWND list) {
    RemoteMemory rect(list, sizeof(RECT));
    RECT r{LVIR_BOUNDS, 0, 0, 0};
    if (!rect.Write(0, &r, sizeof r) ||
        !SendMessageW(list, LVM_GETITEMRECT, 0, reinterpret_cast<LPARAM>(rect.Address())) ||
        !rect.Read(0, &r, sizeof r))
        return -1;
    return Height(r);
}

// Sends WM_DPICHANGED as the system does when the window reaches a monitor of `dpi`.
bool SendDpiChanged(HWND window, UINT dpi, const RECT& suggested) {
    RemoteMemory rect(window, sizeof suggested);
    if (!rect.Valid() || !rect.Write(0, &suggested, sizeof suggested))
        return false;
    DWORD_PTR result = 0;
    return SendMessageTimeoutW(window, WM_DPICHANGED, MAKEWPARAM(dpi, dpi), reinterpret_cast<LPARAM>(rect.Address()),
                               SMTO_NORMAL, 10000, &result) != 0;
}

struct DpiCase {
    UINT dpi;
    RECT suggested;
};

// The window's smallest size, 960 × 540 at 96 dpi, is where every field of its correction
// panel fits side by side. The test screen is 1280 × 1024 (Wine keeps a window within it and
// its frame): at 120 dpi the suggestion is above that size, at 144 dpi below it, where the
// panel puts its times group below the ways group; at both every field has its room.
const DpiCase kDpiCases[] = {
    {120, {20, 20, 1270, 915}},
    {144, {6, 6, 1286, 1006}},
};

TEST(Dpi, TheWindowTakesTheSuggestedRectangleAndScalesItsControlsThenComesBack) {
    ThrowawayFolder journals, files;
    ASSERT_TRUE(test_support::MakeFile(files / L"REC1.WAV"));
    Session window;
    ASSERT_TRUE(window.Start(journals.Path(), {files.Path()}, 1));
    HWND hwnd = window.Window();
    RECT original{};
    GetWindowRect(hwnd, &original);
    const std::map<int, RECT> at96 = Layout(hwnd);
    ASSERT_TRUE(LaidOutWell(hwnd, true));
    const int rowHeight = RowHeight(window.List());
    ASSERT_GT(rowHeight, 0);

    for (const DpiCase& c : kDpiCases) {
        SCOPED_TRACE(c.dpi);
        ASSERT_TRUE(SendDpiChanged(hwnd, c.dpi, c.suggested));
        RECT now{};
        GetWindowRect(hwnd, &now);
        EXPECT_TRUE(SameRect(now, c.suggested)) << now.left << "," << now.top << " " << now.right << "," << now.bottom;
        RECT client{};
        GetClientRect(hwnd, &client);
        EXPECT_TRUE(LaidOutWell(hwnd, true));
        const std::map<int, RECT> scaled = Layout(hwnd);
        for (int id : {ids::kAddFilesButton, ids::kApplyButton, ids::kUndoButton}) {
            ASSERT_TRUE(at96.count(id) && scaled.count(id)) << id;
            EXPECT_NEAR(Height(scaled.at(id)), MulDiv(Height(at96.at(id)), c.dpi, 96), 1) << "control " << id;
            EXPECT_NEAR(scaled.at(id).right - scaled.at(id).left,
                        MulDiv(at96.at(id).right - at96.at(id).left, c.dpi, 96), 1)
                << "control " << id;
        }
        // The margins scale too: the first button 10 pixels in at 96 dpi.
        EXPECT_EQ(scaled.at(ids::kAddFilesButton).left, MulDiv(10, c.dpi, 96));
        EXPECT_EQ(scaled.at(ids::kAddFilesButton).top, MulDiv(10, c.dpi, 96));
        // The font follows: the list's rows grow with it.
        EXPECT_GE(RowHeight(window.List()), MulDiv(rowHeight, c.dpi, 96) - 2) << rowHeight;
        // The list takes what the rows of controls leave.
        const RECT list = scaled.at(ids::kFileList);
        EXPECT_GT(Height(list), Height(at96.at(ids::kFileList)) / 2);
        EXPECT_EQ(list.right, client.right - MulDiv(10, c.dpi, 96));
    }

    // Back at 96 dpi, in the first rectangle: everything as it was.
    ASSERT_TRUE(SendDpiChanged(hwnd, 96, original));
    RECT now{};
    GetWindowRect(hwnd, &now);
    EXPECT_TRUE(SameRect(now, original));
    EXPECT_EQ(RowHeight(window.List()), rowHeight);
    const std::map<int, RECT> back = Layout(hwnd);
    ASSERT_EQ(back.size(), at96.size());
    for (const auto& [id, r] : at96)
        EXPECT_TRUE(back.count(id) && SameRect(back.at(id), r)) << "control " << id;
}

} // namespace
} // namespace tollex::batch_window_test
