// The command line in each language, from outside: --language= chooses, else the user's UI
// language (retimer_e2e_language_* run this under other locales); the reasons, the outcome
// words and the summary follow, the report keeps its column names and outcome values and says
// the reason's code.
#include "retimer/cli/e2e/fixture.h"

#include "win32/unique_handle.h"

namespace tollex::retimer_test {
namespace {

// A second of 8 kHz 8-bit mono PCM: a recording whose length is read.
std::string Wav() {
    std::string bytes = "RIFF";
    const auto add32 = [&](std::uint32_t v) {
        for (int i = 0; i < 4; ++i)
            bytes.push_back(static_cast<char>(v >> (8 * i)));
    };
    const auto add16 = [&](std::uint16_t v) {
        bytes.push_back(static_cast<char>(v));
        bytes.push_back(static_cast<char>(v >> 8));
    };
    add32(36 + 8000);
    bytes += "WAVEfmt ";
    add32(16);
    add16(1);
    add16(1);
    add32(8000);
    add32(8000);
    add16(1);
    add16(8);
    bytes += "data";
    add32(8000);
    bytes.append(8000, '\x80');
    return bytes;
}

// The system's own words for an error, which stay in the system's language.
std::wstring SystemText(DWORD error) {
    wchar_t text[512] = {};
    DWORD n = FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, error, 0, text, 512,
                             nullptr);
    while (n && (text[n - 1] == L'\r' || text[n - 1] == L'\n' || text[n - 1] == L' '))
        --n;
    return std::wstring(text, n);
}

struct Words {
    const wchar_t* language; // as --language= takes it
    const wchar_t* skipped;  // the console's word for the outcome
    const wchar_t* held;     // the reason
    const wchar_t* imported;
};

constexpr Words kWords[] = {
    {L"zh-Hans", L"已跳过", L"文件正被其他程序使用", L"已导入 1 个"},
    {L"zh-Hant", L"已略過", L"檔案正被其他程式使用", L"已匯入 1 個"},
    {L"en", L"skipped", L"held open by another program", L"1 imported"},
};

class LanguageTest : public RetimerTest {
protected:
    // An import of a folder of two recordings, one held open by this process without sharing.
    RunResult ImportHeldOpen(const std::wstring& language, const std::wstring& into) {
        win::UniqueFile lock(CreateFileW(held.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr));
        EXPECT_TRUE(lock);
        return Retime({language, L"--import-to=" + into, L"--folders=none", ReportArgument(), root / L"RECORD"});
    }
    void Check(const Words& w, const RunResult& run, const std::wstring& into) {
        SCOPED_TRACE(Utf8(w.language));
        EXPECT_EQ(run.exitCode, 1u) << Utf8(run.message);
        EXPECT_NE(run.message.find(std::wstring(w.skipped) + L": " + held), std::wstring::npos) << Utf8(run.message);
        EXPECT_NE(run.message.find(w.held), std::wstring::npos) << Utf8(run.message);
        EXPECT_NE(run.message.find(w.imported), std::wstring::npos) << Utf8(run.message);
        std::vector<std::wstring> paths = Journals();
        paths.insert(paths.end(), {held, fine, into, SystemText(ERROR_SHARING_VIOLATION)});
        if (std::wstring_view(w.language) != L"en") {
            EXPECT_EQ(EnglishLeft(run.message, paths), L"") << Utf8(run.message);
        }
        const std::optional<Report> report = ReadReport();
        ASSERT_TRUE(report);
        EXPECT_EQ(report->Header().front(), L"path");
        EXPECT_EQ(report->Of(held, Column::kOutcome), kSkipped);
        // Its length could not be read either (the reader met the lock first).
        const std::wstring reason = report->Of(held, Column::kReason);
        EXPECT_NE(reason.find(w.held), std::wstring::npos) << Utf8(reason);
        EXPECT_TRUE(report->Of(held, Column::kCode).ends_with(L",held-open")) << Utf8(report->Of(held, Column::kCode));
        if (std::wstring_view(w.language) != L"en") {
            EXPECT_EQ(EnglishLeft(reason, {SystemText(ERROR_SHARING_VIOLATION)}), L"") << Utf8(reason);
        }
        EXPECT_EQ(report->Of(fine, Column::kOutcome), L"imported");
        EXPECT_EQ(report->Of(fine, Column::kCode), L"");
    }

    const std::wstring held = Make(L"RECORD\\D.WAV", FactoryTimes(), Wav());
    const std::wstring fine = Make(L"RECORD\\A.WAV", FactoryTimes(), Wav());
    ThrowawayFolder into{L"into"};
};

TEST_F(LanguageTest, TheLanguageArgumentChoosesTheWordsOfTheConsoleAndOfTheReportsReasons) {
    for (const Words& w : kWords) {
        const std::wstring folder = into / w.language;
        ASSERT_TRUE(MakeFolder(folder));
        const RunResult run = ImportHeldOpen(std::wstring(L"--language=") + w.language, folder);
        Check(w, run, folder);
    }
}

// Without --language=, the user's UI language: TOLLEX_EXPECT_LANGUAGE names the one the locale
// of the run gives (zh-Hans when unset, the tests' own zh_CN).
TEST_F(LanguageTest, WithoutTheArgumentTheUsersLanguage) {
    std::wstring expected = Environment(L"TOLLEX_EXPECT_LANGUAGE");
    if (expected.empty())
        expected = L"zh-Hans";
    const Words* w = nullptr;
    for (const Words& each : kWords)
        if (expected == each.language)
            w = &each;
    ASSERT_TRUE(w) << Utf8(expected);
    const RunResult run = ImportHeldOpen(L"--language", into.Path()); // a bare one: the user's
    Check(*w, run, into.Path());
}

TEST_F(LanguageTest, ALanguageItDoesNotSpeakIsABadArgument) {
    const RunResult run = Retime({L"--language=fr", root.Path()});
    EXPECT_EQ(run.exitCode, 2u) << Utf8(run.message);
    EXPECT_NE(run.message.find(L"--language=fr"), std::wstring::npos) << Utf8(run.message);
    EXPECT_NE(run.message.find(L"zh-Hans"), std::wstring::npos) << Utf8(run.message);
}

} // namespace
} // namespace tollex::retimer_test
