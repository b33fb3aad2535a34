// The real tickora.exe under Wine, started as the launcher starts it (show state 0) from a
// folder other than its own, against the simulated recorder library. Each system language
// is a separate registration of this executable (LANG or LC_ALL set by CTest), since a Wine
// process takes its system language from its Unix environment at start.
#include <gtest/gtest.h>

#include <windows.h>

#include <cstdlib>
#include <ctime>
#include <optional>

#include "tests/driver/driver.h"
#include "clocksetter/tests/test_folder.h"
#include "tests/driver/wide_text.h"

namespace tickora_test {
namespace {

using namespace tollex::driver;
using Lines = std::vector<std::string>;

// The texts of one set as the user must read them, written as Unicode escapes.
struct ExpectedTexts {
    std::wstring errorCaption, successCaption, notFound, failed, succeeded;
};

const ExpectedTexts kEnglish = {
    L"Error", L"Success", L"Can not find record device,please insert into record  device!",
    L"Failed to set record device time!", L"Success on setting record device time !"};
const ExpectedTexts kSimplified = {
    L"\u9519\u8BEF", L"\u6210\u529F",
    L"\u4E0D\u80FD\u627E\u5230\u5F55\u97F3\u8BBE\u5907\uFF0C\u8BF7\u63D2\u5165\u5F55\u97F3\u8BBE"
    L"\u5907!",
    L"\u8BBE\u7F6E\u5F55\u97F3\u8BBE\u5907\u65F6\u95F4\u5931\u8D25!",
    L"\u6210\u529F\u8BBE\u7F6E\u5F55\u97F3\u8BBE\u5907\u65F6\u95F4!"};
const ExpectedTexts kTraditional = {
    L"\u932F\u8AA4", L"\u6210\u529F",
    L"\u4E0D\u80FD\u627E\u5230\u9304\u97F3\u8A2D\u5099\uFF0C\u8ACB\u63D2\u5165\u9304\u97F3\u8A2D"
    L"\u5099!",
    L"\u8A2D\u7F6E\u9304\u97F3\u8A2D\u5099\u6642\u9593\u5931\u6557!",
    L"\u6210\u529F\u8A2D\u7F6E\u9304\u97F3\u8A2D\u5099\u6642\u9593!"};

// What this registration is for: TOLLEX_EXPECT_TEXTS (english, simplified, traditional) and
// TOLLEX_EXPECT_LANGID (hexadecimal), set by CTest beside LANG.
const ExpectedTexts& Expected() {
    const char* set = std::getenv("TOLLEX_EXPECT_TEXTS");
    const std::string name = set ? set : "";
    if (name == "simplified")
        return kSimplified;
    if (name == "traditional")
        return kTraditional;
    return kEnglish;
}

std::optional<LANGID> ExpectedLanguage() {
    const char* id = std::getenv("TOLLEX_EXPECT_LANGID");
    if (!id || !std::getenv("TOLLEX_EXPECT_TEXTS"))
        return std::nullopt;
    return static_cast<LANGID>(std::strtoul(id, nullptr, 16));
}

long long LocalNow() {
    const std::time_t now = std::time(nullptr);
    const std::tm* t = std::localtime(&now);
    return (t->tm_year + 1900) * 10000000000LL + (t->tm_mon + 1) * 100000000LL +
           t->tm_mday * 1000000LL + t->tm_hour * 10000LL + t->tm_min * 100LL + t->tm_sec;
}

struct RunResult {
    bool boxSeen = false;
    std::wstring caption, text;
    std::vector<std::string> buttons;
    bool okButton = false;
    bool icon = false;
    bool iconic = false;
    bool onScreen = false;
    bool active = false; // the active window of its thread and the system's foreground window
    Lines logWhileBoxOpen;
    std::optional<DWORD> exitCode;
    long long before = 0, after = 0;
};

// Starts the copy of tickora.exe in `programFolder` with `workingFolder` as its current
// directory, reads its one box, presses OK and waits for the end.
RunResult RunTickora(const std::string& programFolder, const std::string& workingFolder,
                     const std::string& log, std::optional<WORD> show = SW_HIDE) {
    RunResult run;
    run.before = LocalNow();
    Process p = StartProgram({"\"" + programFolder + "tickora.exe\"", workingFolder, show});
    if (!p.Started())
        return run;
    HWND box = WaitForNewDialog(p.Id());
    if (box) {
        run.boxSeen = true;
        run.caption = WideTextOf(box);
        run.text = WideMessageBoxText(box);
        const MessageBoxInfo info = ReadMessageBox(box);
        run.buttons = info.buttons;
        run.icon = info.hasIcon;
        run.okButton = FindChildById(box, IDOK) != nullptr;
        run.iconic = IsIconic(box) != 0;
        RECT r{};
        GetWindowRect(box, &r);
        run.onScreen = r.right > r.left && r.bottom > r.top && r.right > 0 && r.bottom > 0 &&
                       r.left < GetSystemMetrics(SM_CXSCREEN) &&
                       r.top < GetSystemMetrics(SM_CYSCREEN);
        run.active = WaitFor(
            [&] {
                GUITHREADINFO info{};
                info.cbSize = sizeof info;
                return GetGUIThreadInfo(GetWindowThreadProcessId(box, nullptr), &info) &&
                       info.hwndActive == box && GetForegroundWindow() == box;
            },
            2000);
        run.logWhileBoxOpen = ReadLines(log);
        Answer(box, IDOK);
    }
    run.exitCode = p.WaitForExit();
    run.after = LocalNow();
    return run;
}

// A program folder with tickora.exe, and a separate current directory holding a decoy
// library that must never be touched.
struct RunFolders {
    TempFolder root{"run"};
    TempFolder program{root, "program"};
    TempFolder elsewhere{root, "elsewhere"};
    std::string decoyLog;
    RunFolders() {
        EXPECT_TRUE(CopyProgram(program.Path()));
        decoyLog = PlaceSim(elsewhere.Path(), Sim::Working);
    }
};

void ExpectOneBox(const RunResult& run, const std::wstring& caption, const std::wstring& text) {
    ASSERT_TRUE(run.boxSeen) << "no visible box";
    EXPECT_EQ(run.caption, caption);
    EXPECT_EQ(run.text, text);
    EXPECT_EQ(run.buttons.size(), 1u);
    EXPECT_TRUE(run.okButton);
    EXPECT_FALSE(run.icon);
    EXPECT_FALSE(run.iconic);
    EXPECT_TRUE(run.onScreen);
    EXPECT_EQ(run.exitCode, std::optional<DWORD>(0));
}

// The calls of a bound run, as the simulator logs them.
Lines BoundRunLog(int devices, const Lines& sendLines) {
    Lines lines = {"attach", "CreateProtocol option=0 -> object",
                   "SetSearchOption this=object option=1",
                   "Search this=object -> " + std::to_string(devices),
                   "GetDeviceCount this=object -> " + std::to_string(devices)};
    lines.insert(lines.end(), sendLines.begin(), sendLines.end());
    lines.push_back("Release this=object");
    lines.push_back("detach FreeLibrary");
    return lines;
}

// The payload logged by SendCommand as a number YYYYMMDDhhmmss.
std::optional<long long> LoggedPayload(const Lines& log) {
    for (const auto& line : log) {
        const auto at = line.find("data=[");
        if (line.rfind("SendCommand", 0) != 0 || at == std::string::npos)
            continue;
        unsigned b[7];
        if (std::sscanf(line.c_str() + at, "data=[%x %x %x %x %x %x %x]", &b[0], &b[1], &b[2],
                        &b[3], &b[4], &b[5], &b[6]) != 7)
            return std::nullopt;
        const long long year = b[0] | (b[1] << 8);
        return year * 10000000000LL + b[2] * 100000000LL + b[3] * 1000000LL + b[4] * 10000LL +
               b[5] * 100LL + b[6];
    }
    return std::nullopt;
}

TEST(TickoraRun, SystemLanguageIsTheOneThisRegistrationIsFor) {
    const auto expected = ExpectedLanguage();
    ASSERT_TRUE(expected) << "run through CTest, which sets TOLLEX_EXPECT_LANGID";
    EXPECT_EQ(GetSystemDefaultLangID(), *expected);
}

TEST(TickoraRun, NotFoundBoxWhenTheLibraryOrTheRecorderIsMissing) {
    const ExpectedTexts& t = Expected();
    struct Case {
        const char* name;
        std::optional<Sim> variant; // none: no Hardware.dll at all
        int devices;
        Lines log;
    } cases[] = {
        {"no library", std::nullopt, 1, {}},
        {"no export", Sim::NoExport, 1, {"attach", "detach FreeLibrary"}},
        {"null object",
         Sim::NullObject,
         1,
         {"attach", "CreateProtocol option=0 -> null", "detach FreeLibrary"}},
        {"no recorder", Sim::Working, 0, BoundRunLog(0, {})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RunFolders s;
        std::string log = s.program.Path() + "sim.log";
        if (c.variant)
            log = PlaceSim(s.program.Path(), *c.variant, {c.devices, 1});
        const RunResult run = RunTickora(s.program.Path(), s.elsewhere.Path(), log);
        ExpectOneBox(run, t.errorCaption, t.notFound);
        EXPECT_EQ(ReadLines(log), c.log);
        EXPECT_FALSE(FileExists(s.decoyLog)) << "a library outside the program folder was used";
    }
}

TEST(TickoraRun, FailureBoxWhenTheRecorderRefusesTheCommand) {
    const ExpectedTexts& t = Expected();
    RunFolders s;
    const std::string log = PlaceSim(s.program.Path(), Sim::Working, {1, 0});
    const RunResult run = RunTickora(s.program.Path(), s.elsewhere.Path(), log);
    ExpectOneBox(run, t.errorCaption, t.failed);
    const Lines lines = ReadLines(log);
    ASSERT_EQ(lines.size(), 9u);
    EXPECT_EQ(lines[5], "Prepare this=object -> 1");
    EXPECT_EQ(lines[6].rfind("SendCommand this=object index=0 length=7 command=21 data=[", 0), 0u);
    EXPECT_NE(lines[6].find("] output=[00 00 00 00 00] -> 0"), std::string::npos);
    EXPECT_EQ(lines, BoundRunLog(1, {lines[5], lines[6]}));
    EXPECT_FALSE(FileExists(s.decoyLog));
}

TEST(TickoraRun, SuccessBoxAndTheRecorderGetsTheLocalTimeOfTheRun) {
    const ExpectedTexts& t = Expected();
    RunFolders s;
    const std::string log = PlaceSim(s.program.Path(), Sim::Working, {1, 1});
    const RunResult run = RunTickora(s.program.Path(), s.elsewhere.Path(), log);
    ExpectOneBox(run, t.successCaption, t.succeeded);

    const Lines lines = ReadLines(log);
    ASSERT_EQ(lines.size(), 10u);
    EXPECT_EQ(lines, BoundRunLog(1, {lines[5], lines[6], lines[7]}));
    EXPECT_EQ(lines[5], "Prepare this=object -> 1");
    EXPECT_EQ(lines[6].rfind("SendCommand this=object index=0 length=7 command=21 data=[", 0), 0u);
    EXPECT_NE(lines[6].find("] output=[00 00 00 00 00] -> 1"), std::string::npos);
    EXPECT_EQ(lines[7].rfind("clock set to ", 0), 0u);

    // The payload is the local time at the run: between the test's readings just before the
    // start and just after the end (so a second that ticks during the run is allowed).
    const auto payload = LoggedPayload(lines);
    ASSERT_TRUE(payload) << lines[6];
    EXPECT_GE(*payload, run.before);
    EXPECT_LE(*payload, run.after);

    // The library stays loaded, and its object alive, while the box is open.
    EXPECT_EQ(run.logWhileBoxOpen, Lines(lines.begin(), lines.end() - 2));
    EXPECT_FALSE(FileExists(s.decoyLog));
}

// --- Start-up, independent of the language (run in one registration) -------------------

// Both kinds of start: a request to hide or minimise (the throwaway window takes it) and a
// plain one (the box is the first window).
TEST(TickoraStart, BoxIsVisibleAndActiveWhateverShowStateTheStarterAsks) {
    const std::optional<WORD> states[] = {
        SW_HIDE,          SW_SHOWMINIMIZED, SW_MINIMIZE,    SW_SHOWMINNOACTIVE,
        SW_FORCEMINIMIZE, SW_SHOWNORMAL,    SW_SHOWDEFAULT, std::nullopt};
    for (const auto& state : states) {
        SCOPED_TRACE(state ? static_cast<int>(*state) : -1);
        RunFolders s;
        const std::string log = PlaceSim(s.program.Path(), Sim::Working);
        const RunResult run = RunTickora(s.program.Path(), s.elsewhere.Path(), log, state);
        ASSERT_TRUE(run.boxSeen);
        EXPECT_FALSE(run.iconic);
        EXPECT_TRUE(run.onScreen);
        EXPECT_TRUE(run.active);
        EXPECT_EQ(run.exitCode, std::optional<DWORD>(0));
    }
}

// A program folder whose path is longer than 128 characters, with a decoy library in every
// folder above it: a path cut at 128 characters would end in one of those.
TEST(TickoraStart, LongProgramFolderLoadsTheLibraryBesideTheProgramAndNoOther) {
    std::vector<std::string> names = {std::string(45, 'a'), std::string(45, 'b'),
                                      std::string(45, 'c')};
    if (GetACP() == 936)
        names[1] = "\xC2\xBC\xD2\xF4\xB1\xCA" + names[1]; // a GBK folder name too
    TempFolder root{"long"};
    TempFolder a{root, names[0]};
    TempFolder b{a, names[1]};
    TempFolder c{b, names[2]};
    TempFolder elsewhere{root, "elsewhere"};
    ASSERT_TRUE(c.Valid());
    ASSERT_GT(c.Path().size(), 128u);
    std::vector<std::string> decoys;
    for (const TempFolder* f : {&root, &a, &b, &elsewhere})
        decoys.push_back(PlaceSim(f->Path(), Sim::Working));
    ASSERT_TRUE(CopyProgram(c.Path()));
    const std::string log = PlaceSim(c.Path(), Sim::Working);

    const RunResult run = RunTickora(c.Path(), elsewhere.Path(), log);
    ASSERT_TRUE(run.boxSeen);
    EXPECT_EQ(run.caption, Expected().successCaption);
    EXPECT_EQ(ReadLines(log).size(), 10u);
    for (const auto& decoy : decoys)
        EXPECT_FALSE(FileExists(decoy)) << decoy;
    EXPECT_EQ(run.exitCode, std::optional<DWORD>(0));
}

} // namespace
} // namespace tickora_test
