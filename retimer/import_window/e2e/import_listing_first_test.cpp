// The import window of the real retimer.exe shows a recorder's recordings as soon as its plan has
// listed them, each "正在检查…", while the plan (made slower here) opens them; then the plan's
// rows. A plan of the recorder shown keeps its rows until the new plan is made; a recorder that
// has gone shows what its plan says. At the start, the recordings as the drive list counted
// them, before the plan lists them; the plan still refuses a folder inside the recorder.
#include "retimer/import_window/e2e/import_fixture.h"
#include "tests/driver/driver.h"
#include "tests/support/file_times.h"
#include "retimer/import_window/model/import_control_ids.h"
#include "retimer/import_window/model/import_texts.h"
#include "tests/driver/list_view.h"
#include "tests/support/scoped_variable.h"
#include "tests/support/test_files.h"
#include "tests/support/throwaway_folder.h"
#include "tests/support/utf8.h"
#include "tests/driver/wide_text.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <commctrl.h>

#include <string>
#include <vector>

namespace tollex::import_listing_first_test {
namespace {

using namespace tollex::driver;
using namespace tollex::test_support;
using namespace tollex::retimer::import_window;
namespace import_texts = retimer::import_texts;

using Column = std::vector<std::wstring>;

class ImportListingFirstTest : public import_window_e2e::ImportWindowFixture {
protected:
    ImportListingFirstTest() : ImportWindowFixture(L"listfirst", L"into") {}
    // retimer.exe --import with the removable drives `roots`, each plan 3 s slower after its
    // listing and `listDelay` ms before it.
    void Start(const std::vector<std::wstring>& roots, const wchar_t* listDelay = nullptr) {
        ScopedVariable delay(L"TOLLEX_RETIMER_TEST_PLAN_DELAY", L"3000");
        ScopedVariable late(L"TOLLEX_RETIMER_TEST_LIST_DELAY", listDelay);
        Launch(roots);
    }
    bool Planning() const { return GetPropW(window_, kPlanningProperty) != nullptr; }
    int Rows() const { return static_cast<int>(SendMessageW(list_, LVM_GETITEMCOUNT, 0, 0)); }
    bool Planned() const {
        return WaitFor(
            [&] {
                return RoundTrip(window_) && !GetPropW(window_, kCountingProperty) && !Planning() && RoundTrip(window_);
            },
            30000);
    }
    // The list while a plan is being made: its names once it has `rows` rows being checked.
    Column ListedWhilePlanning(std::size_t rows) {
        Column names;
        const bool shown = WaitFor(
            [&] {
                if (!RoundTrip(window_) || static_cast<std::size_t>(Rows()) != rows ||
                    ListColumn(list_, kStatus) != Column(rows, import_texts::kChecking.get()))
                    return false;
                names = ListColumn(list_, kName);
                return Planning(); // read while the plan is still being made
            },
            20000);
        EXPECT_TRUE(shown) << "no list of " << rows << " recordings being checked while planning";
        return names;
    }
    // Until the plan being made is done, no row says it is being checked, nor the line below.
    void NeverChecking() {
        bool checking = false;
        const bool done = WaitFor(
            [&] {
                for (const std::wstring& status : ListColumn(list_, kStatus))
                    checking = checking || status == import_texts::kChecking.get();
                checking = checking || WideTextOf(Control(kSummaryLabel)) == import_texts::Checking(Rows());
                return !Planning();
            },
            30000);
        EXPECT_TRUE(done);
        EXPECT_FALSE(checking);
    }
};

void Record(const std::wstring& path, const std::string& bytes) {
    ASSERT_TRUE(MakeFile(path, bytes));
    const std::int64_t t = LocalTicks(2000, 1, 1, 8, 0, 0);
    ASSERT_TRUE(WriteTimes(path, {t, t, t}));
}

TEST_F(ImportListingFirstTest, ShowsTheListingWhileThePlanIsMadeThenThePlan) {
    const std::wstring a = root_ / L"recorder A", b = root_ / L"recorder B", gone = root_ / L"recorder C";
    ASSERT_TRUE(MakeFolder(a) && MakeFolder(a + L"\\RECORD") && MakeFolder(a + L"\\RECORD\\B") &&
                MakeFolder(a + L"\\RECORD\\A") && MakeFolder(b) && MakeFolder(gone));
    Record(a + L"\\RECORD\\B\\REC001.WAV", "second folder");
    Record(a + L"\\RECORD\\A\\REC001.WAV", "first folder");
    Record(a + L"\\REC002.MP3", "at the top");
    ASSERT_TRUE(MakeFile(a + L"\\说明.txt", "not a recording"));
    Record(b + L"\\REC009.WAV", "another recorder");
    Record(gone + L"\\REC003.WAV", "a recorder about to go");
    ASSERT_NO_FATAL_FAILURE(Start({a + L"\\", b + L"\\", gone + L"\\"}));

    // The first recorder: every recording listed, named as the plan names them, the other
    // cells empty and the line below saying it checks; the import button as it is.
    const Column listed = ListedWhilePlanning(3);
    EXPECT_EQ(ListColumn(list_, kDestination), Column(3, L""));
    EXPECT_EQ(ListColumn(list_, kLength), Column(3, L""));
    EXPECT_EQ(ListColumn(list_, kNewLastWrite), Column(3, L""));
    EXPECT_EQ(WideTextOf(Control(kSummaryLabel)), import_texts::Checking(3));
    EXPECT_TRUE(IsWindowEnabled(Control(kImportButton)));
    ASSERT_TRUE(Planned());
    EXPECT_EQ(ListColumn(list_, kName), listed);
    EXPECT_EQ(ListColumn(list_, kStatus), Column(3, import_texts::kToImport.get()));
    EXPECT_EQ(WideTextOf(Control(kSummaryLabel)).rfind(L"共 3 个录音，3 个将导入", 0), 0u)
        << Utf8(WideTextOf(Control(kSummaryLabel)));

    // Planned again for a change of its correction: the plan's rows stay until the new one.
    const Column destinations = ListColumn(list_, kDestination);
    ASSERT_TRUE(Click(Control(kShiftRadio)));
    ASSERT_TRUE(WaitFor([&] { return Planning(); }, 10000));
    NeverChecking();
    ASSERT_TRUE(Planned());
    EXPECT_EQ(ListColumn(list_, kName), listed);
    EXPECT_EQ(ListColumn(list_, kDestination), destinations);

    // Another recorder chosen: its recordings at once, then its plan.
    SetFocus(Control(kDriveCombo));
    PressKey(Control(kDriveCombo), VK_DOWN);
    EXPECT_EQ(ListedWhilePlanning(1), Column{L"REC009.WAV"});
    ASSERT_TRUE(Planned());
    EXPECT_EQ(ListColumn(list_, kStatus), Column{import_texts::kToImport.get()});

    // A recorder gone before its plan lists it: no listing, and what its plan says.
    ASSERT_TRUE(Remove(gone + L"\\REC003.WAV") && RemoveDirectoryW(gone.c_str()));
    PressKey(Control(kDriveCombo), VK_DOWN);
    ASSERT_TRUE(WaitFor([&] { return Planning(); }, 10000));
    NeverChecking();
    ASSERT_TRUE(Planned());
    EXPECT_EQ(Rows(), 0);
    EXPECT_EQ(WideTextOf(Control(kSummaryLabel)).rfind(import_texts::kCannot.get(), 0), 0u)
        << Utf8(WideTextOf(Control(kSummaryLabel)));
}

// The folder imported to as the window finds it remembered, for a scope; as it was after.
class RememberedFolder {
public:
    explicit RememberedFolder(const std::wstring& folder) {
        wchar_t old[MAX_PATH] = {};
        DWORD bytes = sizeof old;
        had_ = RegGetValueW(HKEY_CURRENT_USER, kKey, kValue, RRF_RT_REG_SZ, nullptr, old, &bytes) == ERROR_SUCCESS;
        old_ = old;
        set_ = Set(folder);
    }
    ~RememberedFolder() {
        if (had_)
            Set(old_);
        else
            RegDeleteKeyValueW(HKEY_CURRENT_USER, kKey, kValue);
    }
    bool Set() const { return set_; }

private:
    static bool Set(const std::wstring& folder) {
        return RegSetKeyValueW(HKEY_CURRENT_USER, kKey, kValue, REG_SZ, folder.c_str(),
                               static_cast<DWORD>((folder.size() + 1) * sizeof(wchar_t))) == ERROR_SUCCESS;
    }
    static constexpr wchar_t kKey[] = L"Software\\Tollex", kValue[] = L"ImportFolder";
    bool had_ = false, set_ = false;
    std::wstring old_;
};

TEST_F(ImportListingFirstTest, ShowsTheCountedRecordingsBeforeThePlanListsThemAndThePlanStillChecks) {
    const std::wstring a = root_ / L"recorder A", copies = a + L"\\copies";
    ASSERT_TRUE(MakeFolder(a));
    Record(a + L"\\REC002.WAV", "second");
    Record(a + L"\\REC001.WAV", "first");
    // FOLDER inside the recorder: refused by the plan, whatever the list showed before it.
    RememberedFolder folder(copies);
    ASSERT_TRUE(folder.Set());
    // Each plan 5 s slower before it lists: the rows shown at once are the count's.
    ASSERT_NO_FATAL_FAILURE(Start({a + L"\\"}, L"5000"));
    const ULONGLONG started = GetTickCount64();
    EXPECT_EQ(ListedWhilePlanning(2), (Column{L"REC001.WAV", L"REC002.WAV"}));
    EXPECT_LT(GetTickCount64() - started, 4000u) << "the recordings shown only once the plan listed them";
    EXPECT_EQ(WideTextOf(Control(kSummaryLabel)), import_texts::Checking(2));

    ASSERT_TRUE(Planned());
    EXPECT_EQ(Rows(), 0);
    EXPECT_EQ(WideTextOf(Control(kSummaryLabel)).rfind(import_texts::kCannot.get(), 0), 0u)
        << Utf8(WideTextOf(Control(kSummaryLabel)));
    EXPECT_EQ(GetFileAttributesW(copies.c_str()), INVALID_FILE_ATTRIBUTES);
}

} // namespace
} // namespace tollex::import_listing_first_test
