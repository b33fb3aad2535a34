// The control views against real controls of this thread: what each reads back of what it set.
#include "win32/control_views.h"

#include "win32/unique_handle.h"

#include <gtest/gtest.h>

#include <commctrl.h>

#include <initializer_list>
#include <utility>

namespace tollex::win {
namespace {

class ControlViews : public ::testing::Test {
protected:
    void SetUp() override {
        const INITCOMMONCONTROLSEX classes{sizeof classes, ICC_DATE_CLASSES | ICC_UPDOWN_CLASS |
                                                               ICC_PROGRESS_CLASS |
                                                               ICC_STANDARD_CLASSES};
        ASSERT_TRUE(::InitCommonControlsEx(&classes));
        parent_.reset(::CreateWindowExW(0, L"STATIC", L"", WS_OVERLAPPED, 0, 0, 400, 300, nullptr,
                                        nullptr, nullptr, nullptr));
        ASSERT_TRUE(parent_);
    }
    HWND Make(const wchar_t* cls, DWORD style, const wchar_t* text = L"") const {
        return ::CreateWindowExW(0, cls, text, WS_CHILD | WS_VISIBLE | style, 0, 0, 200, 24,
                                 parent_.get(), nullptr, nullptr, nullptr);
    }

    UniqueWindow parent_;
};

TEST_F(ControlViews, ButtonsTextAndEditsHoldWhatTheyWereGiven) {
    const ButtonView box(Make(WC_BUTTONW, BS_AUTOCHECKBOX, L"包括子文件夹"));
    EXPECT_FALSE(box.Checked());
    box.SetChecked(true);
    EXPECT_TRUE(box.Checked());
    box.SetChecked(false);
    EXPECT_FALSE(box.Checked());
    EXPECT_EQ(box.Text(), L"包括子文件夹");
    box.Enable(false);
    EXPECT_FALSE(::IsWindowEnabled(box.Handle()));
    box.Show(false);
    EXPECT_FALSE(::IsWindowVisible(box.Handle()));

    const EditView edit(Make(WC_EDITW, ES_AUTOHSCROLL));
    const std::wstring text = L"录音 🎤 " + std::wstring(300, L'x'); // longer than a fixed buffer
    edit.SetText(text.c_str());
    EXPECT_EQ(edit.Text(), text);
    edit.SetText(L"");
    EXPECT_EQ(edit.Text(), L"");
    EXPECT_EQ(ControlView().Text(), L""); // a view of nothing
    // A digits field's number: what is not a digit (pasted) is passed over, at most nine digits.
    for (const auto& [typed, number] : std::initializer_list<std::pair<const wchar_t*, long long>>{
             {L"", 0}, {L"0", 0}, {L"007", 7}, {L"1 2a3", 123}, {L"123456789012", 123456789}}) {
        edit.SetText(typed);
        EXPECT_EQ(edit.Digits(), number)
            << "case of " << std::wstring(typed).size() << " characters";
    }
}

TEST_F(ControlViews, UpDownKeepsItsPositionInItsRangeAndShowsItInItsBuddy) {
    const EditView field(Make(WC_EDITW, ES_NUMBER, L"0"));
    const UpDownView arrows(Make(UPDOWN_CLASSW, UDS_SETBUDDYINT | UDS_NOTHOUSANDS));
    arrows.SetBuddy(field.Handle());
    arrows.SetRange(0, 999999);
    EXPECT_EQ(arrows.Lowest(), 0);
    EXPECT_EQ(arrows.Highest(), 999999); // past the 16 bits of UDM_SETRANGE
    arrows.SetPosition(123456);
    EXPECT_EQ(arrows.Position(), 123456);
    EXPECT_EQ(field.Text(), L"123456");
    arrows.SetRange(0, 59);
    arrows.SetPosition(75);
    EXPECT_EQ(arrows.Position(), 59);
    arrows.SetPosition(0);
    EXPECT_EQ(field.Text(), L"0");
}

TEST_F(ControlViews, PickerHoldsItsTimeWhileChecked) {
    const DateTimePickerView picker(Make(DATETIMEPICK_CLASSW, DTS_UPDOWN | DTS_SHOWNONE));
    picker.SetFormat(L"yyyy'年'MM'月'dd'日' HH'时'mm'分'ss'秒'");
    const SYSTEMTIME set{2009, 6, 0, 19, 8, 5, 4, 0};
    picker.SetTime(set);
    const auto got = picker.Time();
    ASSERT_TRUE(got);
    EXPECT_EQ(got->wYear, 2009);
    EXPECT_EQ(got->wMonth, 6);
    EXPECT_EQ(got->wDay, 19);
    EXPECT_EQ(got->wHour, 8);
    EXPECT_EQ(got->wMinute, 5);
    EXPECT_EQ(got->wSecond, 4);
    picker.SetTime(std::nullopt); // unchecked
    EXPECT_FALSE(picker.Time());
}

TEST_F(ControlViews, ProgressAndDropDownList) {
    const ProgressView progress(Make(PROGRESS_CLASSW, 0));
    progress.SetRange(100000); // past the 16 bits of PBM_SETRANGE
    progress.SetPosition(70000);
    EXPECT_EQ(progress.Position(), 70000u);

    const ComboView runs(Make(WC_COMBOBOXW, CBS_DROPDOWNLIST | WS_VSCROLL));
    EXPECT_EQ(runs.Selection(), -1);
    runs.Add(L"2026年12月20日 10时00分00秒  修正");
    runs.Add(L"（还没有修正过）");
    EXPECT_EQ(runs.Count(), 2);
    runs.Select(1);
    EXPECT_EQ(runs.Selection(), 1);
    EXPECT_EQ(runs.ItemText(0), L"2026年12月20日 10时00分00秒  修正");
    EXPECT_EQ(runs.ItemText(5), L"");
    runs.Clear();
    EXPECT_EQ(runs.Count(), 0);
    EXPECT_EQ(runs.Selection(), -1);
}

} // namespace
} // namespace tollex::win
