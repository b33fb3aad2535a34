#include "retimer/logic/natural_order.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace tollex::retime {
namespace {

TEST(NaturalOrder, NumbersAsTheRecorderCountsThem) {
    std::vector<std::u16string> names = {u"REC10.WAV",  u"rec9.wav", u"REC100.WAV", u"REC1.WAV",
                                         u"REC010.WAV", u"Rec2.wav", u"A.WAV"};
    std::sort(names.begin(), names.end(), [](const auto& a, const auto& b) { return NaturalCompare(a, b) < 0; });
    EXPECT_EQ(names, (std::vector<std::u16string>{u"A.WAV", u"REC1.WAV", u"Rec2.wav", u"rec9.wav", u"REC010.WAV",
                                                  u"REC10.WAV", u"REC100.WAV"}));
    EXPECT_EQ(NaturalCompare(u"REC9", u"rec9"), NaturalCompare(u"REC9", u"REC9"));
    EXPECT_LT(NaturalCompare(u"REC99999999999999999999", u"REC100000000000000000000"), 0);
    EXPECT_EQ(NaturalCompare(u"ÄRGER", u"ärger"), 0);
    EXPECT_EQ(NaturalCompare(u"ЗАПИСЬ", u"запись"), 0);
}

TEST(NaturalOrder, FolderFirstThenName) {
    // All of folder A before anything of folder B, whatever the names.
    EXPECT_TRUE(PathBefore(u"X:\\A\\REC9.WAV", u"X:\\B\\REC1.WAV"));
    EXPECT_TRUE(PathBefore(u"X:\\A\\ZZZ.WAV", u"X:\\A2\\AAA.WAV"));
    EXPECT_TRUE(PathBefore(u"X:\\DAY9\\REC1.WAV", u"X:\\DAY10\\REC1.WAV"));
    EXPECT_TRUE(PathBefore(u"X:\\A\\REC9.WAV", u"x:/a/rec10.wav"));
    EXPECT_FALSE(PathBefore(u"X:\\A\\REC10.WAV", u"X:\\A\\REC9.WAV"));
    EXPECT_TRUE(SamePath(u"X:\\Rec\\a.WAV", u"x:\\REC\\A.wav"));
    EXPECT_FALSE(SamePath(u"X:\\Rec\\a.WAV", u"X:\\Rec\\a.WAV2"));
}

} // namespace
} // namespace tollex::retime
