#include "core/stamp_mask.h"

#include <gtest/gtest.h>

namespace tollex {
namespace {

constexpr std::string_view kBlank = "    年  月  日   时  分  秒";

StampMask Typed(std::string_view keys) {
    StampMask m;
    for (char c : keys)
        m.TypeChar(c);
    return m;
}

TEST(StampMask, StartsBlankAndShowsUnderscores) {
    StampMask m;
    EXPECT_EQ(m.Text(), kBlank);
    EXPECT_EQ(m.Text().size(), 27u);
    EXPECT_EQ(m.DisplayText(), "____年__月__日 __时__分__秒");
    EXPECT_EQ(StampMask::BlankText(), kBlank);
    int digits = 0;
    for (int i = 0; i < StampMask::kLength; ++i)
        digits += StampMask::IsDigitPosition(i);
    EXPECT_EQ(digits, 14);
}

TEST(StampMask, TypingFillsDigitPositionsAndTheCaretPassesOverLiterals) {
    StampMask m;
    const std::pair<char, int> steps[] = {{'2', 1}, {'0', 2},  {'0', 3},  {'9', 6},
                                          {'0', 7}, {'6', 10}, {'1', 11}, {'9', 15}};
    for (auto [key, caret] : steps) {
        ASSERT_TRUE(m.TypeChar(key));
        EXPECT_EQ(m.Caret(), caret) << "after " << key;
    }
    EXPECT_EQ(m.Text(), "2009年06月19日   时  分  秒");
    for (char c : std::string_view("080504"))
        m.TypeChar(c);
    EXPECT_EQ(m.Text(), "2009年06月19日 08时05分04秒");
    EXPECT_EQ(m.Caret(), 27);
    EXPECT_FALSE(m.TypeChar('1')); // full: nothing past the end
}

TEST(StampMask, RefusesNonDigits) {
    StampMask m;
    for (char c : std::string_view("a-/ _:\xC4"))
        EXPECT_FALSE(m.TypeChar(c)) << c;
    EXPECT_EQ(m.Text(), kBlank);
    EXPECT_EQ(m.Caret(), 0);
}

TEST(StampMask, OverwritesAtTheCaret) {
    StampMask m;
    m.SetText("2009年06月19日 08时05分04秒");
    m.SetSelection(6, 6);
    m.TypeChar('1');
    m.TypeChar('2');
    EXPECT_EQ(m.Text(), "2009年12月19日 08时05分04秒");
    EXPECT_EQ(m.Caret(), 10);
}

TEST(StampMask, BackspaceAndDeleteEmptyPositions) {
    StampMask m = Typed("200906");
    EXPECT_EQ(m.Caret(), 10);
    ASSERT_TRUE(m.Backspace()); // over the literal 月 to the second month digit
    EXPECT_EQ(m.Caret(), 7);
    EXPECT_EQ(m.Text(), "2009年0 月  日   时  分  秒");
    m.Home(false);
    ASSERT_TRUE(m.Delete());
    EXPECT_EQ(m.Caret(), 0);
    EXPECT_EQ(m.Text(), " 009年0 月  日   时  分  秒");
    EXPECT_FALSE(m.Backspace()); // nothing before the first position
    m.End(false);
    ASSERT_FALSE(m.Delete()); // nothing after the end
}

TEST(StampMask, ArrowsHomeAndEndStopOnlyBeforeDigitsOrAtTheEnd) {
    StampMask m;
    std::vector<int> stops{m.Caret()};
    for (int i = 0; i < 20; ++i) {
        m.MoveRight(false);
        if (m.Caret() == stops.back())
            break;
        stops.push_back(m.Caret());
    }
    EXPECT_EQ(stops, (std::vector<int>{0, 1, 2, 3, 6, 7, 10, 11, 15, 16, 19, 20, 23, 24, 27}));
    m.MoveLeft(false);
    EXPECT_EQ(m.Caret(), 24);
    m.Home(false);
    EXPECT_EQ(m.Caret(), 0);
    m.MoveLeft(false);
    EXPECT_EQ(m.Caret(), 0);
    m.End(false);
    EXPECT_EQ(m.Caret(), 27);
}

TEST(StampMask, ShiftSelectsAndASelectionIsClearedByDeleteOrTyping) {
    StampMask m;
    m.SetText("2009年06月19日 08时05分04秒");
    m.Home(false);
    for (int i = 0; i < 6; ++i)
        m.MoveRight(true);
    EXPECT_EQ(m.SelectionStart(), 0);
    EXPECT_EQ(m.SelectionEnd(), 10);
    EXPECT_EQ(m.SelectedText(), "2009年06月");
    ASSERT_TRUE(m.Delete());
    EXPECT_FALSE(m.HasSelection());
    EXPECT_EQ(m.Text(), "    年  月19日 08时05分04秒");

    m.SetSelection(16, 24); // "8时05分0", then type: cleared, and the digit goes first
    ASSERT_TRUE(m.TypeChar('7'));
    EXPECT_EQ(m.Text(), "    年  月19日 07时  分 4秒");
    EXPECT_EQ(m.Caret(), 19);
}

TEST(StampMask, SelectionInsideAChineseLiteralSnapsToItsStart) {
    StampMask m;
    m.SetText("2009年06月19日 08时05分04秒");
    m.SetSelection(5, 9); // second byte of 年 .. second byte of 月
    EXPECT_EQ(m.SelectionStart(), 4);
    EXPECT_EQ(m.SelectionEnd(), 8);
    EXPECT_EQ(m.SelectedText(), "年06");
    m.SetSelection(13, 13); // a click inside 日 puts the caret before the hour
    EXPECT_EQ(m.Caret(), 15);
    EXPECT_FALSE(m.HasSelection());
}

TEST(StampMask, PasteTakesOnlyTheDigits) {
    StampMask m;
    ASSERT_TRUE(m.Paste("2009年06月19日 08时05分04秒"));
    EXPECT_EQ(m.Text(), "2009年06月19日 08时05分04秒");

    m.SetSelection(6, 6);
    ASSERT_TRUE(m.Paste("1-2"));
    EXPECT_EQ(m.Text(), "2009年12月19日 08时05分04秒");
    EXPECT_EQ(m.Caret(), 10);

    EXPECT_FALSE(m.Paste("abc")); // nothing to take: nothing changes
    EXPECT_EQ(m.Text(), "2009年12月19日 08时05分04秒");

    m.SetSelection(20, 27);
    ASSERT_TRUE(m.Paste("123456789")); // what does not fit is dropped
    EXPECT_EQ(m.Text(), "2009年12月19日 08时01分23秒");
}

TEST(StampMask, SetTextKeepsDigitsOnlyAtDigitPositions) {
    StampMask m;
    m.SetText("2009年06月19日 08时05分04秒");
    EXPECT_EQ(m.Text(), "2009年06月19日 08时05分04秒");
    m.SetText("____年_6月__日 __时__分__秒");
    EXPECT_EQ(m.Text(), "    年 6月  日   时  分  秒");
    m.SetText("12");
    EXPECT_EQ(m.Text(), "12  年  月  日   时  分  秒");
    m.SetText("abcdefghijklmnopqrstuvwxyz0123");
    EXPECT_EQ(m.Text(), kBlank);
}

} // namespace
} // namespace tollex
