#include "retimer/logic/volume_rules.h"

#include "core/civil_time.h"

#include <gtest/gtest.h>

namespace tollex::retime {
namespace {

constexpr Ticks kHour = 3600 * kSecond;

TEST(VolumeRules, KindsByFileSystemName) {
    EXPECT_EQ(VolumeKindFromName(u"FAT"), VolumeKind::kFat);
    EXPECT_EQ(VolumeKindFromName(u"FAT32"), VolumeKind::kFat);
    EXPECT_EQ(VolumeKindFromName(u"fat16"), VolumeKind::kFat);
    EXPECT_EQ(VolumeKindFromName(u"exFAT"), VolumeKind::kExFat);
    EXPECT_EQ(VolumeKindFromName(u"NTFS"), VolumeKind::kExact);
    EXPECT_EQ(VolumeKindFromName(u""), VolumeKind::kExact);
}

// The DOS range is local: at UTC+8 the first FAT second is 1979-12-31 16:00:00 UTC.
TEST(VolumeRules, FatRangeIsLocal) {
    const Ticks east = 8 * kHour;
    const Ticks first = DateTimeToTicks({1980, 1, 1, 0, 0, 0}) - east;
    const Ticks last = DateTimeToTicks({2107, 12, 31, 23, 59, 59}) - east;
    for (VolumeKind kind : {VolumeKind::kFat, VolumeKind::kExFat}) {
        EXPECT_TRUE(VolumeHolds(kind, first, east));
        EXPECT_FALSE(VolumeHolds(kind, first - 1, east));
        EXPECT_TRUE(VolumeHolds(kind, last, east));
        EXPECT_FALSE(VolumeHolds(kind, last + kSecond, east));
    }
    EXPECT_TRUE(VolumeHolds(VolumeKind::kExact, first - 1, east));
    EXPECT_TRUE(VolumeHolds(VolumeKind::kExact, last + kSecond, east));
    // 0 would mean "leave this time" to the system; years of five digits are not shown.
    EXPECT_FALSE(VolumeHolds(VolumeKind::kExact, 0, 0));
    EXPECT_TRUE(VolumeHolds(VolumeKind::kExact, 1, 0));
    EXPECT_FALSE(VolumeHolds(VolumeKind::kExact, kHour, -2 * kHour));
    EXPECT_FALSE(VolumeHolds(VolumeKind::kExact, DateTimeToTicks({9999, 12, 31, 23, 0, 0}), 2 * kHour));
}

TEST(VolumeRules, ResolutionOfEachTime) {
    struct Case {
        VolumeKind kind;
        TimeMask which;
        Ticks apart;
        bool same;
    } cases[] = {
        {VolumeKind::kFat, kLastWrite, 2 * kSecond - 1, true},
        {VolumeKind::kFat, kLastWrite, 2 * kSecond, false},
        {VolumeKind::kFat, kLastAccess, kDay - 1, true},
        {VolumeKind::kFat, kLastAccess, kDay, false},
        {VolumeKind::kFat, kCreation, kSecond / 100 - 1, true},
        {VolumeKind::kFat, kCreation, kSecond / 100, false},
        {VolumeKind::kExFat, kLastWrite, kSecond / 100 - 1, true},
        {VolumeKind::kExFat, kLastWrite, kSecond / 100, false},
        {VolumeKind::kExFat, kLastAccess, 2 * kSecond - 1, true},
        {VolumeKind::kExFat, kCreation, kSecond / 100, false},
        {VolumeKind::kExact, kLastWrite, 1, false},
        {VolumeKind::kExact, kCreation, 0, true},
    };
    const Ticks t = DateTimeToTicks({2026, 3, 1, 10, 0, 0});
    for (const Case& c : cases) {
        EXPECT_EQ(SameAtResolution(c.kind, c.which, t, t + c.apart), c.same)
            << static_cast<int>(c.kind) << " " << c.which << " " << c.apart;
        EXPECT_EQ(SameAtResolution(c.kind, c.which, t + c.apart, t), c.same);
    }
}

TEST(VolumeRules, ReadBackJudgesOnlyWhatWasAsked) {
    const Ticks t = DateTimeToTicks({2026, 3, 1, 10, 0, 1});
    const FileTimes asked{t - kHour, t, t};
    // FAT kept the odd second as the even one below: stored.
    EXPECT_TRUE(JudgeReadBack(VolumeKind::kFat, kCreation | kLastWrite, asked, {t - kHour, t, t - kSecond}).stored);
    // Exactly, the same read-back is a last write not stored.
    const auto exact = JudgeReadBack(VolumeKind::kExact, kCreation | kLastWrite, asked, {t - kHour, t, t - kSecond});
    EXPECT_FALSE(exact.stored);
    EXPECT_EQ(exact.firstMismatch, kLastWrite);
    // A last access that moved is not judged when it was not asked for.
    EXPECT_TRUE(JudgeReadBack(VolumeKind::kExact, kLastWrite, asked, {t - kHour, t + kHour, t}).stored);
    // Creation came back as the last write: the platform keeps none, which is said, not failed.
    const auto noCreation = JudgeReadBack(VolumeKind::kExact, kCreation | kLastWrite, asked, {t, t, t});
    EXPECT_TRUE(noCreation.stored);
    EXPECT_TRUE(noCreation.creationNotKept);
    // Also when creation and last write were asked alike and FAT kept the last write an odd second lower.
    const auto alike =
        JudgeReadBack(VolumeKind::kFat, kCreation | kLastWrite, {t + kSecond, t, t + kSecond}, {t, t, t});
    EXPECT_TRUE(alike.stored);
    EXPECT_TRUE(alike.creationNotKept);
    // Creation came back as something else: failed.
    const auto wrong = JudgeReadBack(VolumeKind::kExact, kCreation, asked, {t - 2 * kHour, t, t});
    EXPECT_FALSE(wrong.stored);
    EXPECT_EQ(wrong.firstMismatch, kCreation);
}

} // namespace
} // namespace tollex::retime
