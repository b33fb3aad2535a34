// The import window's words for a copy already imported whose times the import changes, or
// leaves: in its status, in the preview line, in each language.
#include "retimer/import_window/model/import_view.h"
#include "retimer/import_window/model/import_texts.h"

#include "retimer/logic/reason_codes.h"

#include <gtest/gtest.h>

namespace tollex::retimer::import_window {
namespace {

// An item already in the imported state; the tests vary only the name, the reason codes and
// whether the copy gets new times. Its 1000 bytes must stay out of the preview's size, which
// counts what is still to import: hence "0 bytes" in every language.
ImportItem Found(const std::wstring& name, std::string reason, bool retime) {
    ImportItem item;
    item.source = L"E:\\RECORD\\" + name;
    item.destination = L"D:\\录音\\2026-01-01\\" + name;
    item.state = ItemState::kAlreadyImported;
    item.size = 1000;
    item.reason = std::move(reason);
    item.retime = retime;
    return item;
}

// Sets the process-wide speech language for a scope and puts the earlier one back at its end, even
// when a fatal assertion leaves the test early, so no later test runs in a language left over from
// this one.
class Language {
public:
    explicit Language(retime::Language language) : before_(retime::Speech().language) {
        retime::Speech().language = language;
    }
    ~Language() { retime::Speech().language = before_; }

private:
    retime::Language before_;
};

TEST(ImportRetimeView, TheStatusSaysWhatBecomesOfTheCopyAndThePreviewCountsThem) {
    // Two reasons joined into one string: the status must show both, in this order, with a
    // semicolon of the language between them.
    const std::string toRetime =
        retime::Joined(retime::Reason(retime::Why::kCopyToRetime, {"2026-01-01 08:00:00", "2026-01-01 09:00:00"}),
                       retime::Reason(retime::Why::kCopyWasAt, {"D:\\录音\\2000-01-01\\A.WAV"}));
    const std::string notOurs = retime::Reason(retime::Why::kCopyNotOurs, {"D:\\录音\\mine\\B.WAV"});
    // The three shapes of a copy found: its times will change, it is left alone for a stated
    // reason, and it is left alone with no reason, where the status is the bare words.
    const std::vector<ImportItem> items = {Found(L"A.WAV", toRetime, true), Found(L"B.WAV", notOurs, false),
                                           Found(L"C.WAV", "", false)};
    struct Case {
        retime::Language language;
        std::wstring retimed, left, plain, preview;
    } cases[] = {
        {retime::Language::kSimplified,
         L"已导入过，副本的时间将改为 2026-01-01 08:00:00（创建时间）、2026-01-01 09:00:00（修改时间）；副本原来在 "
         L"D:\\录音\\2000-01-01\\A.WAV",
         L"已导入过，副本 D:\\录音\\mine\\B.WAV 不是本程序导入时做的，时间不改", L"已导入过",
         L"共 3 个录音，0 个将导入（0 字节），3 个已导入过（其中 1 个副本将改时间）"},
        {retime::Language::kTraditional,
         L"已匯入過，副本的時間將改為 2026-01-01 08:00:00（建立時間）、2026-01-01 09:00:00（修改時間）；副本原來在 "
         L"D:\\录音\\2000-01-01\\A.WAV",
         L"已匯入過，副本 D:\\录音\\mine\\B.WAV 不是本程式匯入時做的，時間不改", L"已匯入過",
         L"共 3 個錄音，0 個將匯入（0 位元組），3 個已匯入過（其中 1 個副本將改時間）"},
        {retime::Language::kEnglish,
         L"already imported; its copy's times will be changed to 2026-01-01 08:00:00 (creation), 2026-01-01 09:00:00 "
         L"(last write); the copy was at D:\\录音\\2000-01-01\\A.WAV",
         L"already imported; its copy D:\\录音\\mine\\B.WAV was not made by an import of this program; its times are "
         L"left as they are",
         L"already imported", L"3 recordings, 0 to import (0 bytes), 3 already imported (1 of them to get new times)"},
    };
    for (const Case& c : cases) {
        // Made anew in each round, so the texts below are read in this case's language and the
        // earlier one returns before the next round.
        const Language language(c.language);
        EXPECT_EQ(CellText(items[0], kStatus, L"D:\\录音"), c.retimed);
        EXPECT_EQ(CellText(items[1], kStatus, L"D:\\录音"), c.left);
        EXPECT_EQ(CellText(items[2], kStatus, L"D:\\录音"), c.plain);
        EXPECT_EQ(PreviewText(items), c.preview);
    }
    // The question before a run that only retimes, the note after one that also copies, and the
    // summary after it.
    const Language language(retime::Language::kSimplified);
    // The outcome of a run is kept apart from its plan: item 0 was planned with retime, and only
    // retimed, set here, makes it count as done. It still counts among the 3 already imported, so
    // the summary says "1 of them" rather than taking it off the 3.
    std::vector<ImportItem> after = items;
    after[0].retimed = true;
    const ImportCounts counts = CountItems(after);
    EXPECT_EQ(counts.retimed, 1u);
    EXPECT_EQ(SummaryText(counts),
              L"已导入 0 个录音。\n3 个以前已导入过，没有再导入。\n其中 1 个副本已改为修正后的时间。");
    // These two take a bare count and no items, so they are checked for their wording alone.
    EXPECT_EQ(import_texts::ConfirmRetime(2), L"确定把这 2 个已导入过的副本改为修正后的时间，并移到相应的文件夹吗？");
    EXPECT_EQ(import_texts::RetimeNote(1), L"\n另有 1 个已导入过的副本将改为修正后的时间，并移到相应的文件夹。");
}

} // namespace
} // namespace tollex::retimer::import_window
