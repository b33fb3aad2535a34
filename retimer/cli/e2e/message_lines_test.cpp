// Each message of the command line on a line of its own, from outside: a complaint before the end
// of the output, and an undo's first line before the files' lines, each ended by its line end.
#include "retimer/cli/e2e/fixture.h"

#include <algorithm>

namespace tollex::retimer_test {
namespace {

std::vector<std::wstring> Lines(const std::wstring& text) {
    std::vector<std::wstring> lines;
    std::size_t start = 0;
    for (std::size_t end; (end = text.find(L'\n', start)) != std::wstring::npos; start = end + 1) {
        std::wstring line = text.substr(start, end - start);
        if (!line.empty() && line.back() == L'\r')
            line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

class MessageLines : public RetimerTest {};

TEST_F(MessageLines, EachMessageEndsItsLine) {
    const std::wstring a = Make(L"a.wav");
    ASSERT_EQ(Retime({L"--shift=+01:00:00", root.Path()}).exitCode, 0u);
    const std::wstring journal = Journals().at(0);
    const std::wstring missing = root / L"missing";
    struct Case {
        std::vector<std::wstring> arguments;
        std::wstring line; // one whole line of the output
    } cases[] = {
        {{L"--shift=+01:00:00", missing}, L"retimer: bad argument \"" + missing + L"\": no such file or folder"},
        {{L"--import-to=" + a, root.Path()}, L"retimer: bad argument \"--import-to=" + a + L"\": a file, not a folder"},
        {{L"--undo=" + journal}, L"retimer: undoing " + journal},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Utf8(c.line));
        const RunResult run = Retime(c.arguments);
        ASSERT_TRUE(run.exitCode) << Utf8(run.message);
        EXPECT_TRUE(run.message.ends_with(L'\n')) << Utf8(run.message);
        const std::vector<std::wstring> lines = Lines(run.message);
        EXPECT_NE(std::find(lines.begin(), lines.end(), c.line), lines.end()) << Utf8(run.message);
    }
}

} // namespace
} // namespace tollex::retimer_test
