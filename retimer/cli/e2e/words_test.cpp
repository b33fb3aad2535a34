// The command line's last English words, from outside, in each language: the usage text (--help,
// and after a bad option), a name pattern's complaint, a reference not among the files, a damaged
// journal line; and the folders too deep to be read, named in the report too.
#include "retimer/cli/e2e/fixture.h"

#include <algorithm>

namespace tollex::retimer_test {
namespace {

struct Words {
    const wchar_t* language; // as --language= takes it
    const wchar_t* usage;    // a line of the usage text
    const wchar_t* unknown;  // the complaint about --bogus
    const wchar_t* pattern;  // the complaint about --name={nam}
};

constexpr Words kWords[] = {
    {L"zh-Hans", L"修正在错误的时钟下保存的录音的时间。PATH 是文件或文件夹。", L"参数“--bogus”不对：没有这个选项",
     L"参数“--name={nam}”不对：只能用 {name}、{folder}、{date} 和 {time}，不能用 {nam}"},
    {L"zh-Hant", L"修正在錯誤的時鐘下儲存的錄音的時間。PATH 是檔案或資料夾。", L"參數「--bogus」不正確：沒有這個選項",
     L"參數「--name={nam}」不正確：只能用 {name}、{folder}、{date} 和 {time}，不能用 {nam}"},
    {L"en", L"Corrects the times of recordings saved under a wrong clock. PATH is a file or a folder.",
     L"bad argument \"--bogus\": unknown option",
     L"bad argument \"--name={nam}\": takes only {name}, {folder}, {date} and {time}, not {nam}"},
};

class CommandLineWords : public RetimerTest {};

TEST_F(CommandLineWords, TheUsageTextAndTheComplaintsInEachLanguage) {
    for (const Words& w : kWords) {
        SCOPED_TRACE(Utf8(w.language));
        const std::wstring language = std::wstring(L"--language=") + w.language;
        const RunResult help = RunRetimer({language, L"--help"});
        EXPECT_EQ(help.exitCode, 0u) << Utf8(help.message);
        EXPECT_NE(help.message.find(w.usage), std::wstring::npos) << Utf8(help.message);
        EXPECT_NE(help.message.find(L"--import-to=FOLDER"), std::wstring::npos) << Utf8(help.message);
        const RunResult bogus = Retime({language, L"--bogus", root.Path()});
        EXPECT_EQ(bogus.exitCode, 2u) << Utf8(bogus.message);
        EXPECT_NE(bogus.message.find(w.unknown), std::wstring::npos) << Utf8(bogus.message);
        EXPECT_NE(bogus.message.find(w.usage), std::wstring::npos) << Utf8(bogus.message);
        const RunResult pattern = Retime({language, L"--import-to=" + work / L"in", L"--name={nam}", root.Path()});
        EXPECT_EQ(pattern.exitCode, 2u) << Utf8(pattern.message);
        EXPECT_NE(pattern.message.find(w.pattern), std::wstring::npos) << Utf8(pattern.message);
        if (std::wstring_view(w.language) != L"en") {
            EXPECT_EQ(help.message.find(L"Corrects the times"), std::wstring::npos) << Utf8(help.message);
        }
    }
    // A pattern that makes no file name, with the name it makes and why.
    const RunResult device =
        Retime({L"--language=zh-Hans", L"--import-to=" + work / L"in", L"--name=CON", root.Path()});
    EXPECT_EQ(device.exitCode, 2u) << Utf8(device.message);
    EXPECT_NE(device.message.find(L"参数“--name=CON”不对：做不出有效的 Windows 文件名，CON.WAV：名字是设备名"),
              std::wstring::npos)
        << Utf8(device.message);
}

TEST_F(CommandLineWords, AReferenceNotAmongTheFilesInChinese) {
    const std::wstring listed = Make(L"RECORD\\REC001.WAV");
    const std::wstring other = Make(L"OTHER\\REC002.WAV");
    const RunResult run =
        Retime({L"--language=zh-Hant", L"--reference=" + other + L"@2026-05-01 10:00:00", root / L"RECORD"});
    EXPECT_EQ(run.exitCode, 2u) << Utf8(run.message);
    EXPECT_NE(run.message.find(L"參數不正確：--reference 給出的檔案不在要修正的檔案裡：" + other), std::wstring::npos)
        << Utf8(run.message);
    EXPECT_EQ(ReadTimes(listed).value_or(Times{}).lastWrite, FactoryTimes().lastWrite);
}

TEST_F(CommandLineWords, ADamagedJournalLineInChinese) {
    const std::wstring a = Make(L"a.wav"), b = Make(L"b.wav");
    ASSERT_EQ(Retime({L"--shift=+01:00:00", root.Path()}).exitCode, 0u);
    const std::wstring journal = Journals().at(0);
    std::string bytes = ReadFileBytes(journal);
    const auto bLine = bytes.find("b.wav");
    ASSERT_NE(bLine, std::string::npos);
    bytes[bLine] = 'c'; // the check sum no longer matches
    ASSERT_TRUE(MakeFile(journal, bytes));
    const std::size_t line = static_cast<std::size_t>(std::count(bytes.begin(), bytes.begin() + bLine, '\n')) + 1;
    const RunResult undo = Retime({L"--language=zh-Hans", L"--undo"});
    EXPECT_EQ(undo.exitCode, 1u) << Utf8(undo.message);
    EXPECT_NE(undo.message.find(L"第 " + std::to_wstring(line) + L" 行已损坏（校验值不符）；这一行不用"),
              std::wstring::npos)
        << Utf8(undo.message);
    std::vector<std::wstring> paths = Journals();
    paths.insert(paths.end(), {a, b});
    EXPECT_EQ(EnglishLeft(undo.message, paths), L"") << Utf8(undo.message);
}

// The SOURCE is level 0; the first folder below level 16 is named in the report as well, as a
// row of its own: skipped, with its reason and code.
TEST_F(CommandLineWords, TheFoldersTooDeepToBeReadAreInTheReport) {
    std::wstring chain = L"RECORD";
    std::wstring level17;
    for (int level = 2; level <= 18; ++level) {
        chain += L"\\L" + std::to_wstring(level);
        if (level == 17)
            level17 = root / chain;
    }
    Make(L"RECORD\\TOP.WAV");
    Make(chain + L"\\DEEP18.WAV");
    const struct {
        std::vector<std::wstring> arguments;
        const wchar_t* what;
    } runs[] = {
        {{L"--import-to=" + work / L"in", L"--dry-run"}, L"import"},
        {{L"--check-clock"}, L"check-clock"},
    };
    for (const auto& r : runs) {
        SCOPED_TRACE(Utf8(r.what));
        std::vector<std::wstring> arguments = r.arguments;
        arguments.insert(arguments.begin(), L"--language=zh-Hant");
        arguments.push_back(ReportArgument());
        arguments.push_back(root.Path());
        const RunResult run = Retime(arguments);
        EXPECT_LE(run.exitCode.value_or(9), 1u) << Utf8(run.message);
        EXPECT_NE(run.message.find(L"沒有讀取：" + level17), std::wstring::npos) << Utf8(run.message);
        EXPECT_NE(run.message.find(L"更深的資料夾沒有讀取"), std::wstring::npos) << Utf8(run.message);
        const std::optional<Report> report = ReadReport();
        ASSERT_TRUE(report);
        EXPECT_EQ(report->Of(level17, Column::kOutcome), L"skipped");
        EXPECT_EQ(report->Of(level17, Column::kReason), L"更深的資料夾沒有讀取");
        EXPECT_EQ(report->Of(level17, Column::kCode), L"too-deep");
        EXPECT_EQ(report->Of(level17, Column::kNewLastWrite), L"");
        EXPECT_EQ(report->Rows().size(), 2u); // TOP.WAV and the folder
    }
}

} // namespace
} // namespace tollex::retimer_test
