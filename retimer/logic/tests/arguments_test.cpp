#include "retimer/logic/arguments.h"
#include "retimer/logic/tests/reason_english.h"

#include <gtest/gtest.h>

namespace tollex::retime {
namespace {

ParsedArguments Parse(std::initializer_list<std::u16string> args) { return ParseArguments(args); }

TEST(Arguments, ReadsEveryOption) {
    const auto p = Parse({u"--shift=-1.02:03:04", u"--start-from-length", u"--times=wa", u"--recurse", u"--dry-run",
                          u"--report=C:\\r.tsv", u"--journal-dir=C:\\j", u"D:\\VOICE", u"--", u"--odd name.wav"});
    ASSERT_TRUE(p.ok) << p.error;
    const Arguments& a = p.arguments;
    EXPECT_EQ(a.correction.source, OffsetSource::kShift);
    EXPECT_EQ(a.correction.shift, -((86400 + 2 * 3600 + 3 * 60 + 4) * kSecond));
    EXPECT_TRUE(a.correction.startFromLength);
    EXPECT_EQ(a.correction.times, unsigned{kLastWrite | kLastAccess});
    EXPECT_TRUE(a.recurse && a.dryRun);
    EXPECT_EQ(a.report, u"C:\\r.tsv");
    EXPECT_EQ(a.journalDir, u"C:\\j");
    EXPECT_EQ(a.paths, (std::vector<std::u16string>{u"D:\\VOICE", u"--odd name.wav"}));
    EXPECT_FALSE(a.undo || a.usage);

    // The last "@" separates the file from the date-time; references repeat.
    const auto r = Parse({u"--reference=D:\\a@b\\REC1.WAV@2026-05-01 10:00:00",
                          u"--reference=D:\\REC9.WAV@2026-06-01 09:00:00", u"D:\\"});
    ASSERT_TRUE(r.ok) << r.error;
    ASSERT_EQ(r.arguments.correction.references.size(), 2u);
    EXPECT_EQ(r.arguments.correction.references[0].path, u"D:\\a@b\\REC1.WAV");
    EXPECT_EQ(r.arguments.correction.references[0].real, (LocalDateTime{2026, 5, 1, 10, 0, 0}));
    EXPECT_EQ(r.arguments.correction.times, unsigned{kCreation | kLastWrite});

    const auto n = Parse({u"--recorder-now=2000-01-01 00:01:00", u"\\\\?\\D:\\VOICE"});
    ASSERT_TRUE(n.ok) << n.error;
    EXPECT_EQ(n.arguments.correction.recorderShows, (LocalDateTime{2000, 1, 1, 0, 1, 0}));

    const auto alone = Parse({u"--start-from-length", u"a.wav"});
    ASSERT_TRUE(alone.ok);
    EXPECT_EQ(alone.arguments.correction.source, OffsetSource::kNone);

    const auto undo = Parse({u"--undo"});
    ASSERT_TRUE(undo.ok);
    EXPECT_TRUE(undo.arguments.undo);
    EXPECT_TRUE(undo.arguments.undoJournal.empty());
    const auto named = Parse({u"--undo=C:\\j\\x.journal", u"--journal-dir=C:\\j", u"--dry-run"});
    ASSERT_TRUE(named.ok);
    EXPECT_EQ(named.arguments.undoJournal, u"C:\\j\\x.journal");

    EXPECT_TRUE(Parse({}).arguments.usage);

    // PATHs without a correction are for the window; a dry run or report without one is not.
    const auto listed = Parse({u"a.wav", u"--recurse", u"D:\\", u"--journal-dir=C:\\j"});
    ASSERT_TRUE(listed.ok);
    EXPECT_TRUE(listed.arguments.window);
    EXPECT_EQ(listed.arguments.paths.size(), 2u);
    EXPECT_TRUE(listed.arguments.recurse);
    EXPECT_FALSE(Parse({u"--times=c", u"a"}).ok);
    EXPECT_FALSE(Parse({u"--report=r.tsv", u"a"}).ok);
    EXPECT_FALSE(Parse({u"--shift=01:00:00", u"a"}).arguments.window);
}

// Each bad command line is refused, naming the argument at fault.
TEST(Arguments, BadArgumentsAreNamed) {
    struct Case {
        std::vector<std::u16string> args;
        const char* named;
    } cases[] = {
        {{u"--shift=+1:00:00", u"a"}, "--shift=+1:00:00"},
        {{u"--shift=24:00:00", u"a"}, "--shift=24:00:00"},
        {{u"--shift", u"a"}, "--shift"},
        {{u"--shift=01:00:00", u"--shift=02:00:00", u"a"}, "--shift=02:00:00"},
        {{u"--shift=01:00:00", u"--reference=a@2026-01-01 00:00:00", u"a"}, "--reference="},
        {{u"--reference=a@2026-01-01 00:00:00", u"--recorder-now=2000-01-01 00:00:00", u"a"}, "--recorder-now="},
        {{u"--recorder-now=2000-01-01 00:00:00", u"--shift=01:00:00", u"a"}, "--shift=01:00:00"},
        {{u"--reference=a", u"a"}, "--reference=a"},
        {{u"--reference=@2026-01-01 00:00:00", u"a"}, "--reference=@"},
        {{u"--reference=a@2026-02-30 00:00:00", u"a"}, "2026-02-30"},
        {{u"--reference=*.wav@2026-01-01 00:00:00", u"a"}, "*.wav"},
        {{u"--recorder-now=2000-01-01", u"a"}, "--recorder-now=2000-01-01"},
        {{u"--times=cx", u"--shift=01:00:00", u"a"}, "--times=cx"},
        {{u"--times=", u"--shift=01:00:00", u"a"}, "--times="},
        {{u"--shift=01:00:00", u"D:\\*.WAV"}, "D:\\*.WAV"},
        {{u"--shift=01:00:00", u"REC?.WAV"}, "REC?.WAV"},
        {{u"--shift=01:00:00", u"--bogus", u"a"}, "--bogus"},
        {{u"--shift=01:00:00", u"-r", u"a"}, "-r"},
        {{u"--shift=01:00:00", u"--dry-run=yes", u"a"}, "--dry-run=yes"},
        {{u"--shift=01:00:00"}, "--shift=01:00:00"},
        {{u"--dry-run", u"a"}, "--dry-run"},
        {{u"--undo", u"--shift=01:00:00"}, "--undo"},
        {{u"--undo", u"a.wav"}, "a.wav"},
        {{u"--undo="}, "--undo="},
        {{u"--report=", u"--shift=01:00:00", u"a"}, "--report="},
        {{u"--journal-dir", u"--shift=01:00:00", u"a"}, "--journal-dir"},
        {{u"--shift=01:00:00", u""}, "\"\""},
        {{u"--import-to=", u"E:\\"}, "--import-to="},
        {{u"--import-to=D:\\a", u"--import-to=D:\\b", u"E:\\"}, "--import-to=D:\\b"},
        {{u"--import-to=D:\\in"}, "no SOURCE"},
        {{u"--folders=day", u"E:\\"}, "--folders=day"},
        {{u"--shift=01:00:00", u"--remove-from-recorder", u"E:\\"}, "--remove-from-recorder"},
        {{u"--import-to=D:\\in", u"--folders=month", u"E:\\"}, "--folders=month"},
        {{u"--import-to=D:\\in", u"--folders", u"E:\\"}, "--folders"},
        {{u"--import-to=D:\\in", u"--name={name}:x", u"E:\\"}, "--name={name}:x"},
        {{u"--import-to=D:\\in", u"--name={title}", u"E:\\"}, "{title}"},
        {{u"--import-to=D:\\in", u"--name=NUL", u"E:\\"}, "device"},
        {{u"--import-to=D:\\in", u"--name=", u"E:\\"}, "--name="},
        {{u"--import-to=D:\\in", u"--remove-from-recorder=yes", u"E:\\"}, "--remove-from-recorder=yes"},
        {{u"--undo", u"--import-to=D:\\in"}, "--undo"},
        {{u"--import-to=D:\\in", u"--remove-from-recorder", u"--remove-from-recorder", u"E:\\"}, "given twice"},
        {{u"--undo", u"--remove-from-recorder"}, "--undo"},
    };
    const ScopedLanguage english(Language::kEnglish);
    for (const Case& c : cases) {
        const auto p = ParseArguments(c.args);
        EXPECT_FALSE(p.ok) << c.named;
        EXPECT_NE(p.error.find(c.named), std::string::npos) << p.error;
    }
    // In the user's language, the argument as given.
    const ScopedLanguage traditional(Language::kTraditional);
    EXPECT_EQ(ParseArguments({u"--shift=+x", u"D:\\in"}).error,
              "參數「--shift=+x」不正確：不是時間差 [+|-][D.]HH:MM:SS（小時 00..23）");
}

// An import takes the corrections as they are, or none; its SOURCEs are always searched with
// their subfolders.
TEST(Arguments, ReadsAnImport) {
    const auto p = Parse({u"--import-to=D:\\录音", u"--shift=+1.00:00:00", u"--start-from-length", u"--folders=none",
                          u"--name={date} {time}", u"--remove-from-recorder", u"--dry-run", u"E:\\", u"F:\\REC1.WAV"});
    ASSERT_TRUE(p.ok) << p.error;
    const Arguments& a = p.arguments;
    ASSERT_TRUE(a.import);
    EXPECT_EQ(a.import->folder, u"D:\\录音");
    EXPECT_EQ(a.import->folders, FolderScheme::kNone);
    EXPECT_TRUE(a.import->removeFromRecorder);
    EXPECT_EQ(a.import->name.Apply(u"REC1.WAV", {2026, 1, 2, 3, 4, 5}), u"2026-01-02 03.04.05.WAV");
    EXPECT_EQ(a.correction.source, OffsetSource::kShift);
    EXPECT_TRUE(a.correction.startFromLength && a.dryRun && a.recurse);
    EXPECT_EQ(a.paths.size(), 2u);
    EXPECT_FALSE(a.window || a.usage || a.undo);

    const auto plain = Parse({u"--import-to=D:\\in", u"E:\\"});
    ASSERT_TRUE(plain.ok) << plain.error;
    ASSERT_TRUE(plain.arguments.import);
    EXPECT_EQ(plain.arguments.import->folders, FolderScheme::kDay);
    EXPECT_FALSE(plain.arguments.import->removeFromRecorder);
    EXPECT_EQ(plain.arguments.import->name.Apply(u"REC1.WAV", {}), u"REC1.WAV");
    EXPECT_EQ(plain.arguments.correction.source, OffsetSource::kNone);
    EXPECT_FALSE(plain.arguments.window);
    EXPECT_FALSE(Parse({u"--shift=01:00:00", u"E:\\"}).arguments.import);
}

TEST(Arguments, SplitsTheCommandLineAsTheRunTimeDoes) {
    struct Case {
        std::u16string line;
        std::vector<std::u16string> args;
    } cases[] = {
        {u"retimer.exe", {u"retimer.exe"}},
        {u"\"C:\\Program Files\\retimer.exe\" --dry-run", {u"C:\\Program Files\\retimer.exe", u"--dry-run"}},
        {u"r \"--reference=D:\\录音\\a b.wav@2026-01-01 10:00:00\" D:\\",
         {u"r", u"--reference=D:\\录音\\a b.wav@2026-01-01 10:00:00", u"D:\\"}},
        {u"r \"D:\\folder\\\\\" x", {u"r", u"D:\\folder\\", u"x"}},
        {u"r a\\\\\\\"b c\\d", {u"r", u"a\\\"b", u"c\\d"}},
        {u"r \"a\"\"b\"  \t \"\"", {u"r", u"a\"b", u""}},
        {u"r   ", {u"r"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SplitWindowsCommandLine(c.line), c.args);
}

} // namespace
} // namespace tollex::retime
