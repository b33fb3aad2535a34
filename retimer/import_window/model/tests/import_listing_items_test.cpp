// The import window's rows of the recordings as listed, before their plan: named and ordered as
// the plan's rows are, and shown as being checked, in each language.
#include "retimer/import_window/model/import_view.h"
#include "retimer/import_window/model/import_texts.h"

#include "retimer/logic/import_plan.h"

#include <gtest/gtest.h>

namespace tollex::retimer::import_window {
namespace {

retime::FileFacts File(const std::u16string& path, std::uint64_t size) {
    retime::FileFacts f;
    f.path = path;
    f.size = size;
    f.times = {retime::kSecond, retime::kSecond, retime::kSecond};
    f.length = {true, retime::kSecond, {}};
    return f;
}

std::wstring WideOf(const std::u16string& text) { return std::wstring(text.begin(), text.end()); }

// As the listing gives them: in no particular order, one name in two folders, a folder in
// natural order after a shorter number, a recording at the source's top.
TEST(ImportListingItems, NamedAndOrderedAsThePlansRows) {
    struct Case {
        std::vector<std::u16string> sources;
        std::vector<std::u16string> paths;
    } cases[] = {
        {{u"E:\\"},
         {u"E:\\RECORD\\B\\REC001.WAV", u"E:\\RECORD\\A\\REC001.WAV", u"E:\\REC010.MP3", u"E:\\RECORD\\A\\REC10.WAV",
          u"E:\\RECORD\\A\\REC9.WAV", u"E:\\1\\2\\DEEP.WAV"}},
        {{u"D:\\备份\\录音笔"},
         {u"D:\\备份\\录音笔\\乙\\REC2.WAV", u"D:\\备份\\录音笔\\REC1.WAV", u"D:\\备份\\录音笔\\甲\\REC2.WAV"}},
        // A source that is the recording itself: its name.
        {{u"E:\\RECORD\\REC001.WAV"}, {u"E:\\RECORD\\REC001.WAV"}},
        {{u"E:\\"}, {}},
    };
    for (const Case& c : cases) {
        std::vector<retime::FileFacts> files;
        std::uint64_t size = 100;
        for (const std::u16string& path : c.paths)
            files.push_back(File(path, size++));
        const std::vector<ImportItem> listed = ListedItems(files, c.sources);
        retime::ImportOptions options;
        options.folder = u"C:\\录音";
        options.sources = c.sources;
        const retime::ImportPlan plan =
            retime::PlanImport(files, retime::Correction{}, retime::Clock{}, options, retime::VolumeKind::kExact);
        ASSERT_TRUE(plan.ok) << plan.error;
        ASSERT_EQ(listed.size(), plan.entries.size());
        for (std::size_t i = 0; i < listed.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(listed[i].source, WideOf(plan.entries[i].source.path));
            EXPECT_EQ(listed[i].below, WideOf(plan.entries[i].below));
            EXPECT_EQ(listed[i].size, plan.entries[i].source.size);
            EXPECT_EQ(listed[i].state, ItemState::kChecking);
        }
    }
}

class Language {
public:
    explicit Language(retime::Language language) : before_(retime::Speech().language) {
        retime::Speech().language = language;
    }
    ~Language() { retime::Speech().language = before_; }

private:
    retime::Language before_;
};

// A row being checked shows its name and the word, nothing of a plan (no length "读不出", no
// time of 1601), counts for nothing and gives no example; the line below the list counts them.
TEST(ImportListingItems, ShownAsBeingChecked) {
    const std::vector<ImportItem> items =
        ListedItems({File(u"E:\\RECORD\\REC002.WAV", 10), File(u"E:\\RECORD\\REC001.WAV", 20)}, {u"E:\\"});
    ASSERT_EQ(items.size(), 2u);
    struct Case {
        retime::Language language;
        std::wstring status, line, example;
    } cases[] = {
        {retime::Language::kSimplified, L"正在检查…", L"正在检查 2 个录音…", L"例如：（选好录音后显示）"},
        {retime::Language::kTraditional, L"正在檢查…", L"正在檢查 2 個錄音…", L"例如：（選好錄音後顯示）"},
        {retime::Language::kEnglish, L"checking…", L"Checking 2 recordings…",
         L"For example: (shown once recordings are chosen)"},
    };
    for (const Case& c : cases) {
        const Language language(c.language);
        EXPECT_EQ(CellText(items[0], kName, L"D:\\录音"), L"RECORD\\REC001.WAV");
        EXPECT_EQ(CellText(items[0], kStatus, L"D:\\录音"), c.status);
        for (int column : {kLength, kNewCreation, kNewLastWrite, kDestination})
            EXPECT_EQ(CellText(items[0], column, L"D:\\录音"), L"") << column;
        EXPECT_EQ(import_texts::Checking(items.size()), c.line);
        EXPECT_EQ(ExampleText(L"D:\\录音", items), c.example);
    }
    const ImportCounts counts = CountItems(items);
    EXPECT_EQ(counts.imported + counts.alreadyImported + counts.failed + counts.notReached + counts.removed, 0u);
}

} // namespace
} // namespace tollex::retimer::import_window
