// The clock check's line in the real batch window in Traditional Chinese and in English, from
// outside: a folder of twelve recordings whose clock was reset at the fifth, listed from the
// command line, and the line's words read off its static.
#include "retimer/batch_window/e2e/session.h"

#include "core/wide_command_line.h"
#include "tests/driver/wide_text.h"

namespace tollex::batch_window_test {
namespace {

using driver::TopLevelWindows;
using driver::WaitFor;
using driver::WideTextOf;
using test_support::LocalTicks;
using test_support::Process;
using test_support::ThrowawayFolder;
using test_support::Utf8;

constexpr std::int64_t kHour = 3600LL * 10'000'000;

// The line's words as a static holds them: its window text.
std::wstring LineText(HWND window) {
    HWND line = ::GetDlgItem(window, ids::kClockLine);
    wchar_t text[1024] = {};
    ::GetWindowTextW(line, text, 1024);
    return text;
}

TEST(ClockLineWords, AResetIsToldInTraditionalChineseAndInEnglish) {
    ThrowawayFolder journals(L"journals"), files(L"reset");
    // REC001..REC004 an hour apart from 2026-01-02 09:00, then REC005..REC012 from the factory date.
    for (int i = 1; i <= 12; ++i) {
        wchar_t name[16];
        std::swprintf(name, 16, L"REC%03d.WAV", i);
        const std::int64_t end = i < 5 ? LocalTicks(2026, 1, 2, 9, 0, 0) + (i - 1) * kHour
                                       : LocalTicks(2000, 1, 1, 0, 0, 0) + (i - 5) * kHour;
        ASSERT_TRUE(test_support::WriteTimes(files.File(name, "x"), {end, end, end}));
    }
    const struct {
        const wchar_t* argument;
        const wchar_t* title;
        const wchar_t* line;
    } cases[] = {
        {L"--language=zh-Hant", L"錄音檔案時間批次修正",
         L"錄音筆的時鐘可能不對：REC005 起的 8 個錄音比前一個錄音早了 26 年，時鐘可能被重設過"
         L"。請以右鍵按一下 REC005，選「設為參照錄音…」"},
        {L"--language=en", L"Correct Recording Times",
         L"The recorder's clock may be wrong: the 8 recordings from REC005 start 26 years before the one before "
         L"them ended; the clock may have been reset. Right-click REC005 and choose “Set as Reference…”"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(Utf8(c.argument));
        Process process = Process::Start({BuildCommandLine(
            RetimerBesideTheTest(), {c.argument, L"--journal-dir=" + journals.Path(), files.Path()})});
        ASSERT_TRUE(process.Started());
        HWND window = nullptr;
        EXPECT_TRUE(WaitFor([&] {
            for (HWND top : TopLevelWindows(process.Id()))
                if (WideTextOf(top) == c.title)
                    window = top;
            return window != nullptr && ::IsWindowVisible(::GetDlgItem(window, ids::kClockLine));
        })) << "no line in the window";
        if (window) {
            EXPECT_EQ(Utf8(LineText(window)), Utf8(c.line));
            ::PostMessageW(window, WM_CLOSE, 0, 0);
        }
        EXPECT_TRUE(process.WaitForExit(driver::kDefaultTimeout)) << "the program did not end";
    }
}

} // namespace
} // namespace tollex::batch_window_test
