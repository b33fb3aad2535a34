// The batch window's cells and rows without a window: stamps by the editor's rule, status
// words, files listed once in the engine's order, the preview, a run's outcomes, sorting.
#include "retimer/ui/model/display.h"
#include "retimer/batch_window/model/file_table.h"
#include "retimer/logic/reason_codes.h"
#include "retimer/logic/stamp.h"

#include <gtest/gtest.h>

namespace tollex::retimer::batch_window {
namespace {

using retime::Ticks;
constexpr Ticks kHour = 3600 * retime::kSecond;

retime::FileFacts File(const char16_t* path, Ticks lastWrite, Ticks length = -1) {
    retime::FileFacts f;
    f.path = path;
    f.times = {lastWrite, lastWrite, lastWrite};
    if (length >= 0)
        f.length = {true, length, ""};
    return f;
}

std::u16string Names(const FileTable& table) {
    std::u16string names;
    for (std::size_t i : table.Order())
        names += std::u16string(NameOf(table.Rows()[i].facts.path)) + u" ";
    return names;
}

retime::Correction Shift(Ticks by) {
    retime::Correction c;
    c.source = retime::OffsetSource::kShift;
    c.shift = by;
    return c;
}

TEST(Display, StampsFollowTheEditorsRule) {
    const Ticks offset = 8 * kHour;
    constexpr Ticks kSecond = retime::kSecond;
    constexpr auto kFat = retime::VolumeKind::kFat, kExact = retime::VolumeKind::kExact;
    struct Case {
        Ticks utc;
        retime::VolumeKind volume;
        const wchar_t* text;
    } cases[] = {
        // FAT's DOS time keeps even seconds; 05 shows as 04, as the editor shows it.
        {retime::LocalToUtc({2009, 6, 19, 8, 5, 5}, offset), kFat, L"2009年06月19日 08时05分04秒"},
        {retime::LocalToUtc({2009, 6, 19, 8, 5, 4}, offset) + kSecond / 2, kFat, L"2009年06月19日 08时05分04秒"},
        // Other volumes keep the second the file has.
        {retime::LocalToUtc({2009, 6, 19, 8, 5, 5}, offset), kExact, L"2009年06月19日 08时05分05秒"},
        {retime::LocalToUtc({2009, 6, 19, 8, 5, 5}, offset) + kSecond * 9 / 10, retime::VolumeKind::kExFat,
         L"2009年06月19日 08时05分05秒"},
        // Outside the DOS range the whole second.
        {retime::LocalToUtc({1979, 12, 31, 23, 59, 59}, offset), kFat, L"1979年12月31日 23时59分59秒"},
        {retime::LocalToUtc({2108, 1, 1, 0, 0, 1}, offset), kFat, L"2108年01月01日 00时00分01秒"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ui::StampText(c.utc, offset, c.volume), c.text);
    // A time the user typed keeps its odd second.
    EXPECT_EQ(ui::DateTimeText({2009, 6, 20, 21, 30, 17}), L"2009年06月20日 21时30分17秒");
    EXPECT_EQ(ui::LengthText(65 * kSecond + kSecond / 2), L"1:05");
    EXPECT_EQ(ui::LengthText(3723 * kSecond), L"1:02:03");
    using retime::Reason, retime::Why;
    EXPECT_EQ(ui::StatusText(retime::Outcome::kSkipped, Reason(Why::kHeldOpen), true),
              L"未能修正：文件正被其他程序使用");
    // Words of an earlier version (an old journal's) are shown as they are.
    EXPECT_EQ(ui::StatusText(retime::Outcome::kFailed, retime::Joined("odd", Reason(Why::kGone)), true),
              L"未能修正：odd；文件已不在了");
    // A word inside an argument is no reason: the path is shown, not taken for "gone".
    EXPECT_EQ(
        ui::StatusText(retime::Outcome::kSkipped, Reason(Why::kReferenceNotCorrected, {"D:\\gone\\REC1.WAV"}), true),
        L"未能修正：参照录音没能修正：D:\\gone\\REC1.WAV");
}

TEST(FileTable, ListsEachFileOnceInTheEnginesOrder) {
    FileTable table;
    const Ticks t = 1000 * kHour;
    EXPECT_EQ(table.Add({File(u"D:\\b\\REC10.WAV", t), File(u"D:\\a\\REC9.WAV", t), File(u"D:\\b\\REC9.WAV", t)}), 3u);
    EXPECT_EQ(table.Add({File(u"d:\\B\\rec10.wav", t), File(u"D:\\a\\REC1.WAV", t)}), 1u);
    EXPECT_EQ(Names(table), u"REC1.WAV REC9.WAV REC9.WAV REC10.WAV ");
    EXPECT_EQ(FolderOf(table.Rows()[3].facts.path), u"D:\\b\\");
    const std::uint32_t last = table.Rows()[3].id;
    table.Remove({0, 2});
    EXPECT_EQ(Names(table), u"REC9.WAV REC10.WAV ");
    ASSERT_NE(table.ById(last), nullptr);
    EXPECT_EQ(table.ById(last)->facts.path, u"D:\\b\\REC10.WAV");
    // Removed, a file can come back.
    EXPECT_EQ(table.Add({File(u"D:\\a\\REC1.WAV", t)}), 1u);
    table.Clear();
    EXPECT_EQ(table.ById(last), nullptr);
    EXPECT_TRUE(table.Rows().empty());
}

TEST(FileTable, ATableListedElsewhereIsMergedOnce) {
    const Ticks t = 1000 * kHour;
    // Into a table that never had a row, the listed one is taken as it is, in the sort asked for.
    FileTable fresh;
    fresh.SortBy(kName, false);
    FileTable listed;
    listed.Add({File(u"D:\\a\\REC2.WAV", t), File(u"D:\\a\\REC10.WAV", t)});
    EXPECT_EQ(fresh.Merge(std::move(listed)), 2u);
    EXPECT_EQ(Names(fresh), u"REC10.WAV REC2.WAV ");
    ASSERT_NE(fresh.ById(fresh.Rows()[0].id), nullptr);
    // Into one that had rows, only new files come, with ids of its own: a length read for a
    // row of before can never land on a merged one.
    FileTable used;
    used.Add({File(u"D:\\a\\REC2.WAV", t), File(u"D:\\a\\REC3.WAV", t)});
    const std::uint32_t gone = used.Rows()[1].id;
    used.Remove({1});
    FileTable more;
    more.Add({File(u"d:\\A\\rec2.wav", t), File(u"D:\\a\\REC1.WAV", t)});
    EXPECT_EQ(used.Merge(std::move(more)), 1u);
    EXPECT_EQ(Names(used), u"REC1.WAV REC2.WAV ");
    EXPECT_EQ(used.ById(gone), nullptr);
    for (const Row& row : used.Rows())
        EXPECT_NE(row.id, gone);
}

TEST(FileTable, PreviewAndARunsOutcomes) {
    FileTable table;
    const Ticks t = 1000 * kHour;
    table.Add({File(u"C:\\r\\A.WAV", t), File(u"C:\\r\\B.WAV", t + kHour), File(u"C:\\r\\C.WAV", t + 2 * kHour)});
    const retime::Clock clock{t + 100 * kHour, 8 * kHour};
    // References come from the rows, and only for that way of finding the offset.
    table.Rows()[1].reference = retime::UtcToLocal(t + 11 * kHour, clock.offset);
    retime::Correction byReference;
    byReference.source = retime::OffsetSource::kReference;
    retime::Plan plan = table.Preview(byReference, clock, false);
    ASSERT_TRUE(plan.ok) << plan.error;
    EXPECT_EQ(table.Rows()[0].newTimes.lastWrite, t + 10 * kHour);
    EXPECT_EQ(table.Rows()[2].newTimes.lastWrite, t + 12 * kHour);
    EXPECT_EQ(table.Preview(Shift(kHour), clock, false).entries[1].newTimes.lastWrite, t + 2 * kHour);

    // A run: one done, one failed, one not reached.
    plan = table.Preview(Shift(kHour), clock, false);
    plan.entries[0].outcome = retime::Outcome::kDone;
    plan.entries[1].outcome = retime::Outcome::kFailed;
    plan.entries[1].reason = "held open by another program";
    table.TakeOutcomes(plan);
    EXPECT_EQ(table.Rows()[0].newTimes.lastWrite, t + kHour);
    EXPECT_EQ(table.Rows()[1].newTimes.lastWrite, t + kHour); // kept its own
    EXPECT_EQ(table.Rows()[2].newTimes.lastWrite, t + 2 * kHour);
    EXPECT_EQ(ui::StatusText(table.Rows()[2].outcome, table.Rows()[2].reason, table.Rows()[2].afterRun),
              L"已取消，未改动");
    // Kept while asked to, replaced by the preview after.
    table.Preview(Shift(0), clock, true);
    EXPECT_EQ(table.Rows()[0].outcome, retime::Outcome::kDone);
    table.Preview(Shift(0), clock, false);
    EXPECT_EQ(table.Rows()[0].outcome, retime::Outcome::kUnchanged);
    EXPECT_FALSE(table.Rows()[0].afterRun);
}

// After a run that stopped before every file was done, the same correction again finishes the
// files not reached and leaves the done ones as they are ("已修正", not counted), for every way
// of finding the offset; a correction changed after the stop moves each file once, from what
// it has to where the new one puts it; a file changed by anything else is left alone.
TEST(FileTable, AfterAStoppedRunEachFileIsMovedOnce) {
    using retime::Outcome;
    const Ticks t = retime::LocalToUtc({2000, 1, 1, 0, 0, 0}, 8 * kHour);
    const retime::Clock clock{retime::LocalToUtc({2026, 12, 20, 12, 0, 0}, 8 * kHour), 8 * kHour};
    struct Case {
        const char* name;
        retime::Correction correction;
    };
    std::vector<Case> cases;
    cases.push_back({"shift", Shift(kHour)});
    retime::Correction byReference;
    byReference.source = retime::OffsetSource::kReference;
    cases.push_back({"references", byReference});
    retime::Correction byRecorder;
    byRecorder.source = retime::OffsetSource::kRecorderNow;
    byRecorder.recorderShows = {2001, 2, 3, 4, 5, 6}; // 25 years behind
    cases.push_back({"recorder now", byRecorder});
    retime::Correction fromLength = Shift(2 * kHour);
    fromLength.startFromLength = true;
    cases.push_back({"shift and start from length", fromLength});
    retime::Correction lengthAlone;
    lengthAlone.startFromLength = true;
    cases.push_back({"start from length alone", lengthAlone});

    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FileTable table;
        table.Add({File(u"C:\\r\\A.WAV", t, 60 * retime::kSecond),
                   File(u"C:\\r\\B.WAV", t + kHour, 61 * retime::kSecond),
                   File(u"C:\\r\\C.WAV", t + 2 * kHour, 62 * retime::kSecond),
                   File(u"C:\\r\\D.WAV", t + 3 * kHour, 63 * retime::kSecond)});
        for (Row& row : table.Rows())
            row.lengthRead = true;
        table.Rows()[1].reference = retime::UtcToLocal(t + 11 * kHour, clock.offset);
        const retime::Plan first = table.Preview(c.correction, clock, false);
        ASSERT_TRUE(first.ok) << first.error;
        std::vector<retime::FileTimes> target;
        for (const auto& e : first.entries) {
            ASSERT_EQ(e.outcome, Outcome::kPlanned);
            target.push_back(e.newTimes);
        }
        // Stopped after A and B; the times are read again from the files.
        retime::Plan run = first;
        run.entries[0].outcome = run.entries[1].outcome = Outcome::kDone;
        table.TakeOutcomes(run, /*correction=*/true, /*complete=*/false);
        table.Rows()[0].facts.times = target[0];
        table.Rows()[1].facts.times = target[1];

        const retime::Plan again = table.Preview(c.correction, clock, false);
        ASSERT_TRUE(again.ok);
        for (std::size_t i : {0u, 1u}) {
            EXPECT_EQ(again.entries[i].outcome, Outcome::kUnchanged);
            EXPECT_EQ(ui::StatusText(table.Rows()[i].outcome, table.Rows()[i].reason, false), L"已修正");
        }
        for (std::size_t i : {2u, 3u}) {
            EXPECT_EQ(again.entries[i].outcome, Outcome::kPlanned);
            EXPECT_EQ(again.entries[i].newTimes, target[i]);
        }
        // The old columns still show the times from before the correction.
        EXPECT_EQ(table.Rows()[0].OldTimes(), first.entries[0].file.times);

        // Changed after the stop: A moves from what the stopped run wrote, C from its old times.
        retime::Correction changed = c.correction;
        changed.shift += 30 * retime::kSecond;
        changed.recorderShows.second -= 30;
        if (changed.source == retime::OffsetSource::kNone)
            changed = Shift(30 * retime::kSecond);
        if (changed.source == retime::OffsetSource::kReference)
            table.Rows()[1].reference = retime::UtcToLocal(t + 11 * kHour + 30 * retime::kSecond, clock.offset);
        const retime::Plan other = table.Preview(changed, clock, false);
        for (std::size_t i = 0; i < 4; ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(other.entries[i].outcome, Outcome::kPlanned);
            EXPECT_EQ(other.entries[i].file.times, table.Rows()[i].facts.times);
        }
        if (changed.source != retime::OffsetSource::kNone && !changed.startFromLength) {
            EXPECT_EQ(other.entries[0].newTimes.lastWrite,
                      first.entries[0].file.times.lastWrite +
                          (target[2].lastWrite - first.entries[2].file.times.lastWrite) + 30 * retime::kSecond);
        }

        // A file written by another program since is left alone.
        table.Rows()[3].facts.times.lastWrite += 5 * retime::kSecond;
        EXPECT_EQ(table.Preview(c.correction, clock, false).entries[3].outcome, Outcome::kSkipped);

        // A complete run ends it: the next correction starts from the files' times.
        table.TakeOutcomes(again, true, true);
        EXPECT_FALSE(table.Rows()[0].stopped);
    }
}

TEST(FileTable, SortsByAColumnBothWaysTiesInTheEnginesOrder) {
    FileTable table;
    const Ticks t = 1000 * kHour;
    table.Add({File(u"C:\\r\\REC10.WAV", t, 5), File(u"C:\\r\\REC2.WAV", t + kHour), File(u"C:\\r\\REC3.WAV", t, 5),
               File(u"C:\\r\\REC1.WAV", t - kHour, 9)});
    struct Case {
        int column;
        bool ascending;
        const char16_t* names;
    } cases[] = {
        {kName, false, u"REC10.WAV REC3.WAV REC2.WAV REC1.WAV "},
        {kLength, true, u"REC3.WAV REC10.WAV REC1.WAV REC2.WAV "}, // not known: last
        {kLastWrite, true, u"REC1.WAV REC3.WAV REC10.WAV REC2.WAV "},
        {kLastWrite, false, u"REC2.WAV REC3.WAV REC10.WAV REC1.WAV "},
        {-1, true, u"REC1.WAV REC2.WAV REC3.WAV REC10.WAV "},
    };
    for (const Case& c : cases) {
        table.SortBy(c.column, c.ascending);
        EXPECT_EQ(Names(table), c.names) << c.column;
    }
}

} // namespace
} // namespace tollex::retimer::batch_window
