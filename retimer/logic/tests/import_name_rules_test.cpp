// The names Windows takes, and no other: dots and blanks inside a name, the device names with
// superscript digits, names equal but for case as the system folds them, a pattern checked
// against each recording's own name, {folder}, and two recordings the system names the same.
#include "retimer/logic/import_plan.h"

#include "core/civil_time.h"
#include "retimer/logic/utf.h"

#include "retimer/logic/tests/reason_english.h"
#include "retimer/logic/tests/unread_recording.h"

#include <gtest/gtest.h>

namespace tollex::retime {
namespace {

FileFacts Recording(std::u16string path) { return UnreadRecording(std::move(path), 100); }

ImportPlan Planned(std::vector<FileFacts> recordings, std::u16string_view pattern,
                   FolderScheme folders = FolderScheme::kNone) {
    ImportOptions options;
    options.folder = u"D:\\in";
    options.folders = folders;
    options.sources = {u"E:\\"};
    std::string error;
    const auto name = NamePattern::Parse(pattern, error);
    EXPECT_TRUE(name) << error;
    if (name)
        options.name = *name;
    return PlanImport(std::move(recordings), {}, Clock{DateTimeToTicks({2026, 1, 1, 0, 0, 0}), 0}, options,
                      VolumeKind::kExact);
}

TEST(ImportNameRules, TheNamesWindowsTakesAndTheDevicesItKeeps) {
    const struct {
        std::u16string_view name;
        bool valid;
    } cases[] = {
        {u"x..wav", true},          {u"A .WAV", true},         {u"a. .b.wav", true},      {u"COM\u00B9.wav", false},
        {u"COM\u00B2", false},      {u"com\u00B3.mp3", false}, {u"LPT\u00B9.WAV", false}, {u"lpt\u00B2.x.wav", false},
        {u"LPT\u00B3 .wav", false}, {u"COM\u00B9x.wav", true}, {u"COM\u2074.wav", true},  {u"x.wav.", false},
        {u"x.wav ", false},         {u"CON.wav", false},       {u"COM0.wav", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FileNameProblem(c.name).empty(), c.valid) << ToUtf8(c.name) << ": " << FileNameProblem(c.name);
}

TEST(ImportNameRules, APatternIsCheckedAgainstEachRecordingsOwnName) {
    std::string error;
    // Text of its own that no name can mend is refused at once.
    for (std::u16string_view bad : {u"CON", u"aux.{name}", u"a:{name}", u"{date}|{name}"})
        EXPECT_FALSE(NamePattern::Parse(bad, error)) << ToUtf8(bad);
    EXPECT_FALSE(NamePattern::Parse(std::u16string(252, u'x') + u"{name}", error));
    // What fits one name and not another fails that copy only.
    for (std::u16string_view good : {u"{name}.", u"{name} ", u"{name}COM1", u"COM{name}", u"{folder}"})
        EXPECT_TRUE(NamePattern::Parse(good, error)) << ToUtf8(good) << ": " << error;
    const std::u16string longText(248, u'x');
    ImportPlan plan = Planned({Recording(u"E:\\A.WAV"), Recording(u"E:\\LONGNAME1.WAV"), Recording(u"E:\\B.WAV")},
                              longText + u"{name}");
    ASSERT_TRUE(plan.ok);
    EXPECT_EQ(plan.entries[0].outcome, ImportOutcome::kToCopy);
    EXPECT_EQ(plan.entries[0].destination, u"D:\\in\\" + longText + u"A.WAV");
    EXPECT_EQ(plan.entries[1].outcome, ImportOutcome::kToCopy); // B.WAV, in natural order
    EXPECT_EQ(plan.entries[2].outcome, ImportOutcome::kFailed);
    EXPECT_TRUE(HasReason(plan.entries[2].reason, Why::kNameTooLong)) << English(plan.entries[2].reason);
    // A name made reserved by this recording's name only.
    plan = Planned({Recording(u"E:\\1.WAV"), Recording(u"E:\\10.WAV")}, u"COM{name}");
    EXPECT_EQ(plan.entries[0].outcome, ImportOutcome::kFailed);
    EXPECT_EQ(plan.entries[1].outcome, ImportOutcome::kToCopy);
}

TEST(ImportNameRules, FoldersBelowTheSourceTellRecordingsOfOneNameApart) {
    ImportPlan plan =
        Planned({Recording(u"E:\\REC001.WAV"), Recording(u"E:\\A\\REC001.WAV"), Recording(u"E:\\A\\B\\REC001.WAV")},
                u"{folder} {name}");
    ASSERT_TRUE(plan.ok);
    ASSERT_EQ(plan.entries.size(), 3u);
    EXPECT_EQ(plan.entries[0].below, u"REC001.WAV");
    EXPECT_EQ(plan.entries[1].below, u"A\\REC001.WAV");
    EXPECT_EQ(plan.entries[2].below, u"A\\B\\REC001.WAV");
    EXPECT_EQ(plan.entries[0].destination, u"D:\\in\\ REC001.WAV");
    EXPECT_EQ(plan.entries[1].destination, u"D:\\in\\A REC001.WAV");
    EXPECT_EQ(plan.entries[2].destination, u"D:\\in\\A-B REC001.WAV");
    // Below the innermost SOURCE that holds it, in any case; a SOURCE that is the file: its name.
    EXPECT_EQ(PathBelowSources(u"E:\\Rec\\A\\x.wav", {u"E:\\", u"e:\\REC"}), u"A\\x.wav");
    EXPECT_EQ(PathBelowSources(u"E:\\Rec\\A\\x.wav", {u"E:\\Rec\\A\\x.wav"}), u"x.wav");
    EXPECT_EQ(PathBelowSources(u"E:\\Record\\x.wav", {u"E:\\Rec"}), u"x.wav");
}

TEST(ImportNameRules, NamesEqualButForCaseAsWindowsFoldsThemAreTaken) {
    // Latin with macron, Cyrillic, Greek, full-width: each pair one name to Windows.
    const std::pair<std::u16string, std::u16string> pairs[] = {{u"\u0100.wav", u"\u0101.wav"},
                                                               {u"\u0416.wav", u"\u0436.wav"},
                                                               {u"\u03A3.wav", u"\u03C3.wav"},
                                                               {u"\uFF21.wav", u"\uFF41.wav"}};
    for (const auto& [upper, lower] : pairs) {
        SCOPED_TRACE(ToUtf8(upper));
        ImportPlan plan = Planned({Recording(u"E:\\A\\" + upper), Recording(u"E:\\B\\" + lower)}, u"{name}");
        ASSERT_TRUE(plan.ok);
        AssignDestinations(plan, {});
        EXPECT_EQ(plan.entries[0].destination, u"D:\\in\\" + upper);
        EXPECT_EQ(plan.entries[1].destination, u"D:\\in\\" + NumberedName(lower, 2));
        // Taken by a file of FOLDER as well.
        plan = Planned({Recording(u"E:\\B\\" + lower)}, u"{name}");
        AssignDestinations(plan, {FoldedPath(u"D:\\in\\" + upper)});
        EXPECT_EQ(plan.entries[0].destination, u"D:\\in\\" + NumberedName(lower, 2));
    }
    // Letters the system keeps apart stay apart.
    ImportPlan plan = Planned({Recording(u"E:\\A\\\u0131.wav"), Recording(u"E:\\B\\i.wav")}, u"{name}");
    AssignDestinations(plan, {});
    EXPECT_EQ(plan.entries[1].destination, u"D:\\in\\i.wav");
}

TEST(ImportNameRules, TwoRecordingsWindowsNamesTheSameAreBothRefused) {
    std::vector<FileFacts> recordings = {Recording(u"E:\\R\\A.WAV"),      Recording(u"E:\\R\\B.WAV"),
                                         Recording(u"E:\\R\\a.wav"),      Recording(u"E:\\R.\\\u0100.wav"),
                                         Recording(u"E:\\r\\\u0101.wav"), Recording(u"E:\\S\\A.WAV")};
    RefuseSameSystemNames(recordings);
    EXPECT_EQ(recordings[0].skip, SameSystemNameText(u"E:\\R\\a.wav"));
    EXPECT_EQ(recordings[2].skip, SameSystemNameText(u"E:\\R\\A.WAV"));
    EXPECT_EQ(recordings[3].skip, SameSystemNameText(u"E:\\r\\\u0101.wav"));
    EXPECT_EQ(recordings[4].skip, SameSystemNameText(u"E:\\R.\\\u0100.wav"));
    EXPECT_EQ(recordings[1].skip, "");
    EXPECT_EQ(recordings[5].skip, "");
    ImportPlan plan = Planned(std::move(recordings), u"{name}");
    ASSERT_TRUE(plan.ok);
    EXPECT_EQ(plan.entries[0].outcome, ImportOutcome::kSkipped);
    EXPECT_TRUE(IsImportFailure(plan.entries[0].outcome, plan.entries[0].removal));
}

} // namespace
} // namespace tollex::retime
