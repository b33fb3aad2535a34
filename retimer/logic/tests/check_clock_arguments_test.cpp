// --check-clock on the command line: SOURCEs and a report only.
#include "retimer/logic/arguments.h"
#include "retimer/logic/tests/reason_english.h"

#include <gtest/gtest.h>

namespace tollex::retime {
namespace {

// Paths without a correction would otherwise open the window, so the window flag has to be off
// here, along with usage, import and undo.
TEST(CheckClockArguments, SourcesAndAReport) {
    const ParsedArguments p = ParseArguments({u"--check-clock", u"--report=r.tsv", u"E:\\", u"F:\\RECORD"});
    ASSERT_TRUE(p.ok) << p.error;
    EXPECT_TRUE(p.arguments.checkClock);
    EXPECT_EQ(p.arguments.report, u"r.tsv");
    EXPECT_EQ(p.arguments.paths, (std::vector<std::u16string>{u"E:\\", u"F:\\RECORD"}));
    EXPECT_FALSE(p.arguments.window || p.arguments.usage || p.arguments.import || p.arguments.undo);
    // The option may follow its SOURCE, and --journal-dir is accepted beside it.
    EXPECT_TRUE(ParseArguments({u"E:\\", u"--check-clock", u"--journal-dir=J"}).ok);
}

// An option that corrects, searches, imports or undoes makes --check-clock the argument named, not
// the option joined with it. An argument that is wrong in itself, such as a wildcard path or an
// empty --report=, is named by its own text. A report does not stand in for a SOURCE.
TEST(CheckClockArguments, AnythingElseIsABadArgument) {
    struct Case {
        std::vector<std::u16string> args;
        const char* named;
    } cases[] = {
        {{u"--check-clock"}, "no SOURCE"},
        {{u"--check-clock", u"--report=r.tsv"}, "no SOURCE"},
        {{u"--check-clock=yes", u"E:\\"}, "--check-clock=yes"},
        {{u"--check-clock", u"--shift=01:00:00", u"E:\\"}, "--check-clock"},
        {{u"--check-clock", u"--reference=E:\\A.WAV@2026-01-01 00:00:00", u"E:\\"}, "--check-clock"},
        {{u"--check-clock", u"--start-from-length", u"E:\\"}, "--check-clock"},
        {{u"--check-clock", u"--times=w", u"E:\\"}, "--check-clock"},
        {{u"--check-clock", u"--recurse", u"E:\\"}, "--check-clock"},
        {{u"--check-clock", u"--dry-run", u"E:\\"}, "--check-clock"},
        {{u"--check-clock", u"--undo"}, "--check-clock"},
        {{u"--check-clock", u"--import-to=D:\\in", u"E:\\"}, "--check-clock"},
        {{u"--check-clock", u"--remove-from-recorder", u"E:\\"}, "--check-clock"},
        {{u"--check-clock", u"E:\\*.WAV"}, "E:\\*.WAV"},
        {{u"--check-clock", u"--report=", u"E:\\"}, "--report="},
    };
    // "no SOURCE" is wording and not an echoed argument, so the table holds for English only.
    const ScopedLanguage english(Language::kEnglish);
    for (const Case& c : cases) {
        const auto p = ParseArguments(c.args);
        EXPECT_FALSE(p.ok) << c.named;
        EXPECT_NE(p.error.find(c.named), std::string::npos) << p.error;
    }
}

} // namespace
} // namespace tollex::retime
