#include "retimer/import_window/e2e/import_fixture.h"

#include "retimer/import_window/model/import_control_ids.h"
#include "retimer/import_window/model/import_texts.h"
#include "tests/driver/driver.h"
#include "tests/driver/list_view.h"
#include "tests/driver/wide_text.h"
#include "tests/support/scoped_variable.h"
#include "tests/support/test_files.h"
#include "tests/support/utf8.h"

namespace tollex::import_window_e2e {

using namespace tollex::driver;
using namespace tollex::test_support;
using namespace tollex::retimer::import_window;
namespace import_texts = retimer::import_texts;

std::wstring Text(HWND hwnd) { return WideTextOf(hwnd); }

ImportWindowFixture::ImportWindowFixture(const wchar_t* folder, const wchar_t* destination)
    : root_(folder), suite_(root_ / L"suite"), drives_(root_ / L"drives.txt"), dest_(root_ / destination) {}

void ImportWindowFixture::SetUp() {
    ASSERT_TRUE(MakeFolder(suite_));
    ASSERT_TRUE(CopyFileW(BesideTest(L"retimer.exe").c_str(), (suite_ + L"\\retimer.exe").c_str(), FALSE));
}

void ImportWindowFixture::Close() {
    if (program_.Started()) {
        if (window_)
            PostMessageW(window_, WM_CLOSE, 0, 0);
        if (!program_.WaitForExit(10000))
            program_.Kill();
    }
    program_ = {};
    window_ = nullptr;
}

void ImportWindowFixture::Launch(const std::vector<std::wstring>& roots) {
    ASSERT_TRUE(WriteDrives(roots));
    ScopedVariable seam(L"TOLLEX_RETIMER_TEST_REMOVABLE", drives_.c_str());
    program_ = Process::Start({L"\"" + suite_ + L"\\retimer.exe\" --import"});
    ASSERT_TRUE(program_.Started());
    ASSERT_TRUE(WaitFor([&] {
        for (HWND top : TopLevelWindows(program_.Id()))
            if (WideTextOf(top) == import_texts::kTitle)
                window_ = top;
        return window_ != nullptr;
    }));
    list_ = ListViewOf(window_);
    ASSERT_NE(list_, nullptr);
}

bool ImportWindowFixture::WriteDrives(const std::vector<std::wstring>& roots) const {
    std::string text;
    for (const std::wstring& root : roots)
        text += Utf8(root) + "\r\n";
    Remove(drives_);
    return MakeFile(drives_, text);
}

HWND ImportWindowFixture::Control(int id) const { return FindChildById(window_, id); }

bool ImportWindowFixture::Counted() const {
    return WaitFor([&] { return RoundTrip(window_) && !GetPropW(window_, kCountingProperty); }, 20000);
}

bool ImportWindowFixture::Planned() const {
    return WaitFor(
        [&] {
            return RoundTrip(window_) && !GetPropW(window_, kCountingProperty) &&
                   !GetPropW(window_, kPlanningProperty) && RoundTrip(window_);
        },
        20000);
}

HWND ImportWindowFixture::ClickForBox(int id) {
    const auto before = Dialogs(program_.Id());
    EXPECT_TRUE(Click(Control(id)));
    return WaitForNewDialog(program_.Id(), before, 20000);
}

HWND ImportWindowFixture::AnswerForNext(HWND box, int button) {
    const auto before = Dialogs(program_.Id());
    EXPECT_TRUE(Answer(box, button));
    return WaitForNewDialog(program_.Id(), before, 30000);
}

} // namespace tollex::import_window_e2e
