// The clock setter's message box and its run in process: which window takes the process's
// first show for each kind of start, the texts of a code page the system lacks, and a run
// without a local time. Watched through a window hook and closed from a second thread.
#include <gtest/gtest.h>

#include <windows.h>

#include <optional>
#include <string>
#include <vector>

#include "clocksetter/tests/box_watch.h"
#include "clocksetter/clock_setter.h"
#include "clocksetter/system_message_box.h"
#include "clocksetter/tests/test_folder.h"

namespace tickora_test {
namespace {

using Lines = std::vector<std::string>;

// "设置录音设备时间失败!" and "错误" in code page 936.
const char kFailedGbk[] = "\xC9\xE8\xD6\xC3\xC2\xBC\xD2\xF4\xC9\xE8\xB1\xB8\xCA\xB1\xBC\xE4"
                          "\xCA\xA7\xB0\xDC!";
const char kErrorGbk[] = "\xB4\xED\xCE\xF3";
const wchar_t kFailedText[] = L"\u8BBE\u7F6E\u5F55\u97F3\u8BBE\u5907\u65F6\u95F4\u5931\u8D25!";
const wchar_t kErrorText[] = L"\u9519\u8BEF";

STARTUPINFOA Startup(std::optional<WORD> show) {
    STARTUPINFOA s{};
    s.cb = sizeof s;
    if (show) {
        s.dwFlags = STARTF_USESHOWWINDOW;
        s.wShowWindow = *show;
    }
    return s;
}

TEST(TickoraBox, AHidingStartShowsAThrowawayWindowFirstAndAnyOtherStartShowsTheBoxFirst) {
    const Lines throwawayFirst = {"create Static",  "show Static",   "hide Static",
                                  "destroy Static", "create #32770", "show #32770"};
    const Lines boxFirst = {"create #32770", "show #32770"};
    struct Case {
        std::optional<WORD> show; // none: no STARTF_USESHOWWINDOW, as a double click starts
        const Lines& expected;
    } cases[] = {
        {SW_HIDE, throwawayFirst},          {SW_SHOWMINIMIZED, throwawayFirst},
        {SW_MINIMIZE, throwawayFirst},      {SW_SHOWMINNOACTIVE, throwawayFirst},
        {SW_FORCEMINIMIZE, throwawayFirst}, {std::nullopt, boxFirst},
        {SW_SHOWNORMAL, boxFirst},          {SW_SHOWMAXIMIZED, boxFirst},
        {SW_SHOWDEFAULT, boxFirst},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.show ? static_cast<int>(*c.show) : -1);
        WindowOrderRecorder order;
        ASSERT_TRUE(order.Hooked());
        BoxCloser closer;
        ShowSystemMessageBox(kFailedGbk, kErrorGbk, 936, Startup(c.show));
        const SeenBox& box = closer.Result();
        EXPECT_EQ(order.UntilShown("#32770"), c.expected);
        ASSERT_TRUE(box.seen);
        EXPECT_TRUE(box.active);
        EXPECT_TRUE(box.foreground);
        EXPECT_EQ(box.caption, kErrorText);
        EXPECT_EQ(box.text, kFailedText);
    }
}

std::string Bytes(const std::wstring& text, UINT codePage) {
    char bytes[256] = {};
    const int n =
        WideCharToMultiByte(codePage, 0, text.c_str(), -1, bytes, sizeof bytes, nullptr, nullptr);
    return n > 0 ? std::string(bytes) : std::string();
}

std::wstring As936Reads(const std::string& bytes) {
    wchar_t wide[256] = {};
    MultiByteToWideChar(936, 0, bytes.c_str(), -1, wide, 256);
    return wide;
}

// Each set is shown as its own code page reads it; a code page the system has no table for
// cannot be converted, and then the bytes go unchanged to the system, which reads them in its
// ANSI code page (936 here).
TEST(TickoraBox, TextsAreReadInTheirOwnCodePageOrElseInTheAnsiCodePage) {
    ASSERT_EQ(GetACP(), 936u);
    const std::wstring failedTraditional =
        L"\u8A2D\u7F6E\u9304\u97F3\u8A2D\u5099\u6642\u9593\u5931\u6557!";
    const std::wstring errorTraditional = L"\u932F\u8AA4";
    const std::string failedBig5 = Bytes(failedTraditional, 950);
    const std::string errorBig5 = Bytes(errorTraditional, 950);
    ASSERT_FALSE(failedBig5.empty());
    ASSERT_NE(As936Reads(errorBig5), errorTraditional);
    constexpr UINT kNoSuchCodePage = 12345;
    struct Case {
        std::string text, caption;
        UINT codePage;
        std::wstring expectedText, expectedCaption;
    } cases[] = {
        {kFailedGbk, kErrorGbk, 936, kFailedText, kErrorText},
        {failedBig5, errorBig5, 950, failedTraditional, errorTraditional},
        {kFailedGbk, kErrorGbk, kNoSuchCodePage, kFailedText, kErrorText},
        {failedBig5, errorBig5, kNoSuchCodePage, As936Reads(failedBig5), As936Reads(errorBig5)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.codePage);
        BoxCloser closer;
        ShowSystemMessageBox(CString(c.text), CString(c.caption), c.codePage,
                             Startup(std::nullopt));
        const SeenBox& box = closer.Result();
        ASSERT_TRUE(box.seen);
        EXPECT_EQ(box.text, c.expectedText);
        EXPECT_EQ(box.caption, c.expectedCaption);
    }
}

TEST(TickoraRunInProcess, WithoutALocalTimeTheFailureBoxShowsAndNothingIsSent) {
    ASSERT_EQ(GetSystemDefaultLangID(), 0x0804);
    TempFolder folder{"notime"};
    const std::string log = PlaceSim(folder.Path(), Sim::Working);
    ASSERT_FALSE(log.empty());
    {
        CClockSetter setter{CString(folder.Path() + "tickora.exe")};
        ASSERT_TRUE(setter.m_bBound);
        BoxCloser closer;
        setter.SetDeviceTime(nullptr);
        const SeenBox& box = closer.Result();
        ASSERT_TRUE(box.seen);
        EXPECT_EQ(box.caption, kErrorText);
        EXPECT_EQ(box.text, kFailedText);
    }
    // Bound and released, but no search and no command reached the recorder.
    const Lines expected = {"attach", "CreateProtocol option=0 -> object", "Release this=object",
                            "detach FreeLibrary"};
    EXPECT_EQ(ReadLines(log), expected);
}

// The closer itself: a box that comes only after its timeout is closed all the same and
// reported unseen, so that a late box fails the test instead of holding it for ever.
TEST(BoxCloser, ABoxThatComesAfterTheTimeoutIsClosedAndReportedUnseen) {
    constexpr DWORD kTimeout = 200;
    BoxCloser closer{GetCurrentThreadId(), kTimeout};
    Sleep(3 * kTimeout); // makes the box late: the case under test, not a wait for something
    EXPECT_EQ(MessageBoxW(nullptr, L"late", L"late", MB_OK), IDOK);
    EXPECT_FALSE(closer.Result().seen);
}

} // namespace
} // namespace tickora_test
