// The recorder's own folders and names: a chain of folders too deep is not walked to its end,
// each recording is shown by its path below the SOURCE, and two of one name from different
// folders are told apart.
#include "retimer/cli/e2e/fixture.h"

#include <string>

namespace tollex::retimer_test {
namespace {

constexpr wchar_t kShift[] = L"--shift=+9497.00:00:00";

std::size_t Occurrences(const std::wstring& text, const std::wstring& part) {
    std::size_t n = 0;
    for (std::size_t at = text.find(part); at != std::wstring::npos; at = text.find(part, at + 1))
        ++n;
    return n;
}

class ImportFolders : public RetimerTest {
protected:
    RunResult Import(std::vector<std::wstring> arguments, const std::wstring& source) {
        arguments.insert(arguments.begin(), L"--import-to=" + into.Path());
        arguments.push_back(source);
        return Retime(std::move(arguments));
    }
    ThrowawayFolder into{L"into"};
};

// The SOURCE is level 0; levels 1 to 16 are read, and the first folder below them is named once.
TEST_F(ImportFolders, FoldersBelowTheSixteenthLevelAreNotRead) {
    std::wstring chain = L"RECORD";
    std::wstring level16, level17;
    for (int level = 2; level <= 18; ++level) {
        chain += L"\\L" + std::to_wstring(level);
        if (level == 16)
            level16 = chain;
        if (level == 17)
            level17 = chain;
    }
    Make(L"RECORD\\TOP.WAV");
    Make(level16 + L"\\DEEP16.WAV");
    Make(level17 + L"\\DEEP17.WAV");
    Make(chain + L"\\DEEP18.WAV");
    const RunResult run = Import({kShift, L"--dry-run"}, root.Path());
    EXPECT_EQ(run.exitCode, 0u) << Utf8(run.message);
    EXPECT_NE(run.message.find(L"DEEP16.WAV"), std::wstring::npos) << Utf8(run.message);
    EXPECT_EQ(run.message.find(L"DEEP17.WAV"), std::wstring::npos) << Utf8(run.message);
    EXPECT_EQ(run.message.find(L"DEEP18.WAV"), std::wstring::npos) << Utf8(run.message);
    EXPECT_EQ(Occurrences(run.message, L"folders below this depth are not read"), 1u) << Utf8(run.message);
    EXPECT_NE(run.message.find(L"not read: " + root / level17), std::wstring::npos) << Utf8(run.message);
    EXPECT_EQ(Occurrences(run.message, L"not read: "), 1u) << Utf8(run.message);
    EXPECT_NE(run.message.find(L"import of 2 recordings"), std::wstring::npos) << Utf8(run.message);
}

// Names Windows takes, with dots and blanks inside, import; two recordings of one name in two
// folders are told apart by {folder}, and by their paths in what the run says.
TEST_F(ImportFolders, NamesWithDotsAndBlanksAndOneNameInTwoFolders) {
    const std::wstring dots = Make(L"RECORD\\x..wav", FactoryTimes(), "dots");
    const std::wstring blank = Make(L"RECORD\\A .WAV", FactoryTimes(), "blank");
    const std::wstring first = Make(L"RECORD\\A\\REC001.WAV", FactoryTimes(), "first");
    const std::wstring second = Make(L"RECORD\\B\\REC001.WAV", FactoryTimes(), "second");
    const RunResult run = Import({kShift, L"--folders=none", L"--name={folder} {name}"}, root / L"RECORD");
    EXPECT_EQ(run.exitCode, 0u) << Utf8(run.message);
    EXPECT_EQ(ReadShared(into / L" x..wav"), "dots");
    EXPECT_EQ(ReadShared(into / L" A .WAV"), "blank");
    EXPECT_EQ(ReadShared(into / L"A REC001.WAV"), "first");
    EXPECT_EQ(ReadShared(into / L"B REC001.WAV"), "second");
    EXPECT_NE(run.message.find(L"import of 4 recordings"), std::wstring::npos) << Utf8(run.message);
    EXPECT_NE(run.message.find(L": 4 imported"), std::wstring::npos) << Utf8(run.message);
}

} // namespace
} // namespace tollex::retimer_test
