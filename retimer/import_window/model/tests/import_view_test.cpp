// The import window's words: the drive list's entries, the example name, the status of each
// state, the destination below the folder, the preview line, the summary.
#include "retimer/import_window/model/import_view.h"

#include "core/civil_time.h"
#include "retimer/logic/reason_codes.h"

#include <gtest/gtest.h>

namespace tollex::retimer::import_window {
namespace {

// Times and lengths in the items are in ticks; these turn seconds and hours into them.
constexpr retime::Ticks kSecond = retime::kSecond;
constexpr retime::Ticks kHour = 3600 * kSecond;

// An item with a source on the recorder and, unless another destination is given, a copy in a
// dated folder below D:\录音. The size of exactly 1 MiB keeps the sums in the preview line easy to
// follow.
ImportItem Item(const std::wstring& name, ItemState state, const std::wstring& destination = L"") {
    ImportItem item;
    item.source = L"E:\\RECORD\\" + name;
    item.destination = destination.empty() ? L"D:\\录音\\2026-03-01\\" + name : destination;
    item.state = state;
    item.size = 1024 * 1024;
    return item;
}

// A drive's root loses its backslash, and a missing label is replaced by the words for a removable
// disk. A folder as source keeps its whole path instead and gets no such words. A count of zero is
// still shown.
TEST(ImportView, DrivesSayLetterLabelAndRecordings) {
    EXPECT_EQ(DriveText(L"E:\\", L"RECORDER", 12), L"E:  RECORDER（12 个录音）");
    EXPECT_EQ(DriveText(L"F:\\", L"", 0), L"F:  可移动磁盘（0 个录音）");
    EXPECT_EQ(DriveText(L"D:\\备份\\录音笔", L"", 3), L"D:\\备份\\录音笔  （3 个录音）");
}

TEST(ImportView, TheExampleIsTheFirstCopyBelowTheFolder) {
    const std::wstring folder = L"D:\\录音";
    // With no items there is nothing to take a name from, so a placeholder stands in the example's
    // place.
    EXPECT_EQ(ExampleText(folder, {}), L"例如：（选好录音后显示）");
    // One that cannot be imported gives no example; an already imported one shows where it is.
    const std::vector<ImportItem> items = {
        Item(L"CON.WAV", ItemState::kCannot),
        Item(L"REC001.WAV", ItemState::kToImport, L"D:\\录音\\2026-03-01\\2026-03-01 08.15.30 REC001.WAV"),
    };
    // The first item cannot be imported and is passed over, although it has a destination; the
    // example comes from the second.
    EXPECT_EQ(ExampleText(folder, items), L"例如：2026-03-01\\2026-03-01 08.15.30 REC001.WAV");
    // A folder that is a drive's root already ends in a backslash, so exactly "D:\" must go from
    // the front, leaving the path from 录音 on.
    EXPECT_EQ(ExampleText(L"D:\\", items), L"例如：录音\\2026-03-01\\2026-03-01 08.15.30 REC001.WAV");
    // A copy elsewhere (a folder that only starts the same) shows its whole path.
    EXPECT_EQ(ExampleText(L"D:\\录", items), L"例如：D:\\录音\\2026-03-01\\2026-03-01 08.15.30 REC001.WAV");
}

TEST(ImportView, CellsOfEachState) {
    const std::wstring folder = L"D:\\录音";
    ImportItem item = Item(L"REC001.WAV", ItemState::kToImport);
    // Length and its flag are separate: the cell trusts the length only while the flag is set.
    item.lengthKnown = true;
    item.length = 65 * kSecond;
    // Times are kept without the zone offset and get it only when shown: 00:16:35 plus the 8 hours
    // below shows as 08:16:35. The creation time lies the length of 65 seconds earlier, 00:15:30,
    // and shows as 08:15:30.
    item.times.lastWrite = tollex::DateTimeToTicks({2026, 3, 1, 0, 16, 35});
    item.times.creation = item.times.lastWrite - item.length;
    item.offsetShown = 8 * kHour;
    EXPECT_EQ(CellText(item, kName, folder), L"REC001.WAV");
    EXPECT_EQ(CellText(item, kLength, folder), L"1:05");
    EXPECT_EQ(CellText(item, kNewCreation, folder), L"2026年03月01日 08时15分30秒");
    EXPECT_EQ(CellText(item, kNewLastWrite, folder), L"2026年03月01日 08时16分35秒");
    EXPECT_EQ(CellText(item, kDestination, folder), L"2026-03-01\\REC001.WAV");
    // The 65 seconds are still in the item, yet the cell must say that the length cannot be read.
    item.lengthKnown = false;
    EXPECT_EQ(CellText(item, kLength, folder), L"读不出");

    using tollex::retime::Joined, tollex::retime::Reason, tollex::retime::Why;
    // One row for each outcome; an imported recording has three, as its removal was not asked for,
    // was done, or failed. Where the reason is joined from two codes, the second gives the cause
    // after a colon.
    const struct Case {
        ItemState state;
        bool remove, removed;
        std::string reason;
        const wchar_t* status;
    } cases[] = {
        {ItemState::kToImport, false, false, "", L"将导入"},
        {ItemState::kAlreadyImported, false, false, "", L"已导入过"},
        {ItemState::kCannot, false, false, Reason(Why::kHeldOpen), L"不能导入：文件正被其他程序使用"},
        {ItemState::kImported, false, false, "", L"已导入"},
        {ItemState::kImported, true, true, "", L"已导入，已从录音笔删除"},
        {ItemState::kImported, true, false, Joined(Reason(Why::kNotRemoved), Reason(Why::kCannotDelete, 5u)),
         L"已导入，录音笔上的没有删除：删不掉文件（没有权限）"},
        {ItemState::kFailed, false, false, Reason(Why::kRecorderGone, 21u),
         L"未能导入：录音读不出来了（错误 21）：录音笔已拔下，导入到此为止"},
        {ItemState::kNotReached, false, false, "", L"已取消，未导入"},
    };
    // The same item serves all cases, so every field the status depends on is set anew; one left
    // out would carry over from the case before.
    for (const Case& c : cases) {
        item.state = c.state;
        item.remove = c.remove;
        item.removed = c.removed;
        item.reason = c.reason;
        EXPECT_EQ(CellText(item, kStatus, folder), c.status) << c.reason;
    }
    // One that cannot be imported goes nowhere.
    item.state = ItemState::kCannot;
    // The destination is still filled in from the start of the test; the state alone empties the
    // cell.
    EXPECT_EQ(CellText(item, kDestination, folder), L"");
}

// The real end is put before the usual status and stays there when the state changes, while the
// name cell is unaffected by it.
TEST(ImportView, AReferenceSaysItsRealEndBeforeItsOutcome) {
    ImportItem item = Item(L"REC001.WAV", ItemState::kToImport);
    item.reference = tollex::LocalDateTime{2026, 3, 1, 9, 30, 17}; // as typed: the odd second stays
    EXPECT_EQ(CellText(item, kStatus, L"D:\\录音"), L"参照录音，真正结束于 2026年03月01日 09时30分17秒；将导入");
    item.state = ItemState::kImported;
    EXPECT_EQ(CellText(item, kStatus, L"D:\\录音"), L"参照录音，真正结束于 2026年03月01日 09时30分17秒；已导入");
    EXPECT_EQ(CellText(item, kName, L"D:\\录音"), L"REC001.WAV");
}

TEST(ImportView, PreviewLineAndSummary) {
    std::vector<ImportItem> items = {Item(L"A.WAV", ItemState::kToImport), Item(L"B.WAV", ItemState::kToImport),
                                     Item(L"C.WAV", ItemState::kAlreadyImported)};
    // 1 MiB and 0.5 MiB make the 1.5 MB below; the third item's 1 MiB is not added, as it is
    // already imported.
    items[1].size = 512 * 1024;
    EXPECT_EQ(PreviewText(items), L"共 3 个录音，2 个将导入（1.5 MB），1 个已导入过");
    // Takes away the only item already imported; the clause about such items must then vanish
    // rather than say 0.
    items.pop_back();
    EXPECT_EQ(PreviewText(items), L"共 2 个录音，2 个将导入（1.5 MB）");
    // Below a kilobyte in bytes: a few bytes are not "0.0 KB".
    EXPECT_EQ(SizeText(0), L"0 字节");
    EXPECT_EQ(SizeText(31), L"31 字节");
    EXPECT_EQ(SizeText(1023), L"1023 字节");
    EXPECT_EQ(SizeText(1024), L"1.0 KB");
    EXPECT_EQ(SizeText(1536), L"1.5 KB");
    // The unit is chosen by the exact size, before rounding: one byte short of 1 MiB is still in
    // KB, and 1023.999 rounds to 1024.0.
    EXPECT_EQ(SizeText(1024 * 1024 - 1), L"1024.0 KB");
    // 200 KiB are 0.195 of a MiB, so 35.195 rounds to 35.2.
    EXPECT_EQ(SizeText(35 * 1024 * 1024 + 200 * 1024), L"35.2 MB");

    std::vector<ImportItem> after = {Item(L"A.WAV", ItemState::kImported), Item(L"B.WAV", ItemState::kImported),
                                     Item(L"C.WAV", ItemState::kAlreadyImported), Item(L"D.WAV", ItemState::kFailed),
                                     Item(L"E.WAV", ItemState::kNotReached)};
    // Removal is counted beside the import, not instead of it: A.WAV is in both counts, so the
    // counts add up to 6 for 5 items.
    after[0].removed = true;
    const ImportCounts counts = CountItems(after);
    EXPECT_EQ(counts.imported, 2u);
    EXPECT_EQ(counts.alreadyImported, 1u);
    EXPECT_EQ(counts.removed, 1u);
    EXPECT_EQ(counts.failed, 1u);
    EXPECT_EQ(counts.notReached, 1u);
    EXPECT_EQ(SummaryText(counts), L"已导入 2 个录音。\n1 个以前已导入过，没有再导入。\n已从录音笔删除 1 个。\n"
                                   L"1 个未能导入，原因见列表。\n已取消，1 个没有导入。");
    // Lines whose count is zero are left out, except the first, which is given even for a run that
    // imported nothing.
    EXPECT_EQ(SummaryText({}), L"已导入 0 个录音。");
}

} // namespace
} // namespace tollex::retimer::import_window
