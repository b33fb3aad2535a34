// Files and folders added through the shell's real dialogs, driven as a user drives them: the
// open dialog (its recordings filter, several files at once in the quoted-names form, cancel)
// and the folder picker with subfolders.
#include "tests/driver/item_dialog.h"
#include "tests/driver/list_view.h"
#include "retimer/batch_window/e2e/session.h"
#include "retimer/batch_window/model/batch_texts.h"
#include "tests/driver/wide_text.h"

#include <algorithm>

namespace tollex::batch_window_test {
namespace {

using namespace tollex::driver;
using test_support::ThrowawayFolder;
using test_support::Utf8;

std::vector<std::wstring> Sorted(std::vector<std::wstring> texts) {
    std::sort(texts.begin(), texts.end());
    return texts;
}

std::vector<std::wstring> ListedPaths(const Session& window) {
    std::vector<std::wstring> paths;
    for (const Row& row : window.Rows())
        paths.push_back(PathOf(row));
    return Sorted(paths);
}

class AddingThroughTheDialogs : public ::testing::Test {
protected:
    void SetUp() override {
        folder_ = root_ / L"录音 2026";
        ASSERT_TRUE(test_support::MakeFolder(folder_));
        ASSERT_TRUE(test_support::MakeFolder(folder_ + L"\\子文件夹"));
        for (const wchar_t* name :
             {L"REC 002.wav", L"REC 010.wav", L"会议 1.mp3", L"notes.txt", L"子文件夹\\REC 003.wav"})
            ASSERT_TRUE(test_support::MakeFile(folder_ + L"\\" + name));
        ASSERT_TRUE(window_.Start(journals_.Path()));
    }
    std::wstring In(const std::wstring& name) const { return folder_ + L"\\" + name; }

    ThrowawayFolder root_, journals_;
    std::wstring folder_;
    Session window_;
};

TEST_F(AddingThroughTheDialogs, SeveralFilesFromTheOpenDialogThenAFolderWithItsSubfolders) {
    // The open dialog: its filter shows recordings only.
    HWND dialog = window_.PressForBox(ids::kAddFilesButton);
    ASSERT_NE(dialog, nullptr);
    ASSERT_NE(ItemDialogNameBox(dialog), nullptr);
    ASSERT_TRUE(OpenFolderInItemDialog(dialog, folder_, L"REC 002.wav")) << Utf8(Joined(ItemDialogNames(dialog)));
    const std::vector<std::wstring> shown = ItemDialogNames(dialog);
    EXPECT_EQ(Sorted(shown), Sorted({L"REC 002.wav", L"REC 010.wav", L"会议 1.mp3", L"子文件夹"}))
        << Utf8(Joined(shown));
    bool filterFound = false;
    for (HWND child : Descendants(dialog))
        filterFound = filterFound || (ClassOf(child) == "ComboBox" && IsWindowVisible(child) &&
                                      WideTextOf(child) == retimer::texts::kRecordingsFilter);
    EXPECT_TRUE(filterFound) << "no filter box showing " << Utf8(retimer::texts::kRecordingsFilter.str());

    ASSERT_TRUE(ChooseInItemDialog(dialog, L"\"REC 010.wav\" \"会议 1.mp3\""));
    ASSERT_TRUE(window_.WaitForRowCount(2));
    EXPECT_EQ(ListedPaths(window_), Sorted({In(L"REC 010.wav"), In(L"会议 1.mp3")}))
        << Utf8(Joined(ListedPaths(window_)));
    EXPECT_EQ(window_.Text(ids::kSummaryLabel), retimer::batch_texts::Summary(2, 0));

    // Cancelled, it adds nothing.
    dialog = window_.PressForBox(ids::kAddFilesButton);
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(Answer(dialog, IDCANCEL));
    ASSERT_TRUE(window_.Settled());
    EXPECT_EQ(ListRowCount(window_.List()), 2);

    // The folder picker, with subfolders: every file of the folder and below, each listed once
    // (the two already there are not added again).
    ASSERT_TRUE(window_.Press(ids::kSubfoldersCheck));
    ASSERT_TRUE(window_.Settled());
    ASSERT_TRUE(IsChecked(window_.Control(ids::kSubfoldersCheck)));
    dialog = window_.PressForBox(ids::kAddFolderButton);
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(ChooseInItemDialog(dialog, folder_));
    ASSERT_TRUE(window_.WaitForRowCount(5)) << Utf8(Joined(ListedPaths(window_)));
    EXPECT_EQ(ListedPaths(window_), Sorted({In(L"REC 002.wav"), In(L"REC 010.wav"), In(L"会议 1.mp3"), In(L"notes.txt"),
                                            In(L"子文件夹\\REC 003.wav")}))
        << Utf8(Joined(ListedPaths(window_)));
    EXPECT_EQ(window_.Text(ids::kSummaryLabel), retimer::batch_texts::Summary(5, 0));
}

} // namespace
} // namespace tollex::batch_window_test
