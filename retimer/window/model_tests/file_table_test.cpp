// The batch window's cells and rows without a window: stamps by the editor's rule, status
// words, files listed once in the engine's order, the preview, a run's outcomes, sorting.
#include "display.h"
#include "file_table.h"
#include "stamp.h"

#include <gtest/gtest.h>

namespace tollex::retimer::window {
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
    struct Case {
        Ticks utc;
        const wchar_t* text;
    } cases[] = {
        // The DOS time keeps even seconds; 05 shows as 04, as the editor shows it.
        {retime::LocalToUtc({2009, 6, 19, 8, 5, 5}, offset), L"2009年06月19日 08时05分04秒"},
        {retime::LocalToUtc({2009, 6, 19, 8, 5, 4}, offset) + kSecond / 2, L"2009年06月19日 08时05分04秒"},
        // Outside the DOS range the whole second.
        {retime::LocalToUtc({1979, 12, 31, 23, 59, 59}, offset), L"1979年12月31日 23时59分59秒"},
        {retime::LocalToUtc({2108, 1, 1, 0, 0, 1}, offset), L"2108年01月01日 00时00分01秒"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(StampText(c.utc, offset), c.text);
    // A time the user typed keeps its odd second.
    EXPECT_EQ(DateTimeText({2009, 6, 20, 21, 30, 17}), L"2009年06月20日 21时30分17秒");
    EXPECT_EQ(LengthText(65 * kSecond + kSecond / 2), L"1:05");
    EXPECT_EQ(LengthText(3723 * kSecond), L"1:02:03");
    EXPECT_EQ(StatusText(retime::Outcome::kSkipped, "held open by another program", true),
              L"未能修正：文件正被其他程序使用");
    EXPECT_EQ(StatusText(retime::Outcome::kFailed, "odd; gone (no longer there)", true),
              L"未能修正：原因：odd；文件已不在了");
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
    EXPECT_EQ(StatusText(table.Rows()[2].outcome, table.Rows()[2].reason, table.Rows()[2].afterRun), L"已取消，未改动");
    // Kept while asked to, replaced by the preview after.
    table.Preview(Shift(0), clock, true);
    EXPECT_EQ(table.Rows()[0].outcome, retime::Outcome::kDone);
    table.Preview(Shift(0), clock, false);
    EXPECT_EQ(table.Rows()[0].outcome, retime::Outcome::kUnchanged);
    EXPECT_FALSE(table.Rows()[0].afterRun);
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
} // namespace tollex::retimer::window
