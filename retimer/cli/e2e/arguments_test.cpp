// Bad arguments: each ends the program with exit code 2 and a message that names it, and
// changes no file.
#include "retimer/cli/e2e/fixture.h"

namespace tollex::retimer_test {
namespace {

TEST_F(RetimerTest, EachBadArgumentExitsWith2NamingItAndChangesNothing) {
    const std::wstring a = Make(L"REC1.WAV"), b = Make(L"REC2.WAV");
    const std::wstring elsewhere = work / L"REC9.WAV";
    ASSERT_TRUE(MakeFile(elsewhere));
    const std::wstring folder = root.Path();
    const struct {
        std::vector<std::wstring> args;
        std::wstring named; // what the message must name
    } cases[] = {
        {{L"--shift=+01:00:00", L"--frobnicate", folder}, L"--frobnicate"},
        {{L"--shift=+1:2", folder}, L"+1:2"},
        {{L"--shift=+00:60:00", folder}, L"+00:60:00"},
        {{L"--recorder-now=2026-02-30 10:00:00", folder}, L"2026-02-30 10:00:00"},
        {{L"--recorder-now=2026-1-5 10:00:00", folder}, L"2026-1-5 10:00:00"},
        {{L"--reference=" + a + L"@2026-13-01 10:00:00", folder}, L"2026-13-01 10:00:00"},
        {{L"--reference=" + a, folder}, L"--reference"},
        {{L"--reference=" + elsewhere + L"@2026-01-01 10:00:00", folder}, elsewhere},
        {{L"--shift=+01:00:00", folder + L"\\*.WAV"}, folder + L"\\*.WAV"},
        {{L"--shift=+01:00:00", folder + L"\\REC?.WAV"}, folder + L"\\REC?.WAV"},
        {{L"--shift=+01:00:00", L"--recorder-now=2026-01-01 10:00:00", folder}, L"--recorder-now"},
        {{L"--reference=" + a + L"@2026-01-01 10:00:00", L"--shift=+01:00:00", folder}, L"--shift"},
        {{L"--shift=+01:00:00", L"--times=cwx", folder}, L"--times"},
    };
    for (const auto& c : cases) {
        std::wstring line;
        for (const std::wstring& arg : c.args)
            line += arg + L" ";
        SCOPED_TRACE(Utf8(line));
        const RunResult run = Retime(c.args);
        EXPECT_EQ(run.exitCode, 2u) << Utf8(run.message);
        EXPECT_NE(run.message.find(c.named), std::wstring::npos)
            << "the message does not name " << Utf8(c.named) << ": " << Utf8(run.message);
        EXPECT_TRUE(HasWriteAndAccess(a, FactoryTimes()));
        EXPECT_TRUE(HasWriteAndAccess(b, FactoryTimes()));
        EXPECT_TRUE(Journals().empty());
    }
}

} // namespace
} // namespace tollex::retimer_test
