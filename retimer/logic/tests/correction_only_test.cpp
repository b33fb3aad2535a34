// A correction given for some files only (Correction::only, a window's stretches): the others
// keep their own times, in the batch plan and in the import's.
#include "retimer/logic/import_plan.h"
#include "retimer/logic/plan.h"

#include "core/civil_time.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace tollex::retime {
namespace {

constexpr Ticks kHour = 3600 * kSecond;
constexpr Ticks kCst = 8 * kHour;

Ticks Cst(int y, int mo, int d, int h) { return DateTimeToTicks({y, mo, d, h, 0, 0}) - kCst; }

// REC001..REC004 right in 2026, REC005..REC012 from the factory date after a reset.
std::vector<FileFacts> ResetAtFive() {
    std::vector<FileFacts> files;
    for (int i = 1; i <= 12; ++i) {
        FileFacts f;
        char name[32];
        std::snprintf(name, sizeof name, "E:\\RECORD\\REC%03d.WAV", i);
        f.path.assign(name, name + std::strlen(name));
        const Ticks end = i < 5 ? Cst(2026, 6, 1, 8 + i) : Cst(2000, 1, 1, i - 5);
        f.times = {end, end, end};
        f.volume = VolumeKind::kFat;
        f.size = 100 + static_cast<std::uint64_t>(i);
        files.push_back(std::move(f));
    }
    return files;
}

std::vector<std::u16string> FromFive(const std::vector<FileFacts>& files) {
    std::vector<std::u16string> paths;
    for (std::size_t i = 4; i < files.size(); ++i)
        paths.push_back(files[i].path);
    return paths;
}

const Clock kClock{Cst(2026, 6, 2, 12), kCst};
constexpr Ticks kShift = 9649 * 24 * kHour;

// The three ways of an offset, each for REC005..REC012 only: REC001..REC004 keep their times
// (unchanged in the batch plan, their own times on their copies), the others are moved.
TEST(CorrectionOnly, FilesOutsideKeepTheirTimes) {
    const std::vector<FileFacts> files = ResetAtFive();
    ASSERT_EQ(files[0].path, u"E:\\RECORD\\REC001.WAV");
    Correction shift;
    shift.source = OffsetSource::kShift;
    shift.shift = kShift;
    Correction recorder;
    recorder.source = OffsetSource::kRecorderNow;
    recorder.recorderShows = {2000, 1, 1, 20, 0, 0};
    Correction reference;
    reference.source = OffsetSource::kReference;
    reference.references = {{u"E:\\RECORD\\REC005.WAV", {2026, 6, 2, 0, 0, 0}}};
    for (Correction correction : {shift, recorder, reference}) {
        correction.only = FromFive(files);
        correction.only[3] = u"e:\\record\\rec008.wav"; // paths compared in any case
        const Plan batch = BuildPlan(files, correction, kClock);
        ASSERT_TRUE(batch.ok) << batch.error;
        ImportOptions options;
        options.folder = u"D:\\in";
        const ImportPlan import = PlanImport(files, correction, kClock, options, VolumeKind::kExact);
        ASSERT_TRUE(import.ok) << import.error;
        ASSERT_EQ(batch.entries.size(), 12u);
        ASSERT_EQ(import.entries.size(), 12u);
        for (std::size_t i = 0; i < 12; ++i) {
            SCOPED_TRACE(i);
            const FileTimes& old = files[i].times;
            if (i < 4) {
                EXPECT_EQ(batch.entries[i].outcome, Outcome::kUnchanged);
                EXPECT_EQ(batch.entries[i].newTimes.lastWrite, old.lastWrite);
                EXPECT_EQ(import.entries[i].times.lastWrite, old.lastWrite);
                EXPECT_EQ(import.entries[i].times.creation, old.creation);
                EXPECT_EQ(import.entries[i].folder, u"D:\\in\\2026-06-01");
            } else {
                EXPECT_EQ(batch.entries[i].outcome, Outcome::kPlanned);
                EXPECT_GT(batch.entries[i].newTimes.lastWrite, Cst(2026, 6, 1, 0));
                EXPECT_EQ(import.entries[i].times.lastWrite, batch.entries[i].newTimes.lastWrite);
            }
        }
    }
}

// Without a set, as the command line gives it, every file is corrected.
TEST(CorrectionOnly, NoSetCorrectsEveryFile) {
    const std::vector<FileFacts> files = ResetAtFive();
    Correction shift;
    shift.source = OffsetSource::kShift;
    shift.shift = kShift;
    const Plan batch = BuildPlan(files, shift, kClock);
    ASSERT_TRUE(batch.ok);
    for (std::size_t i = 0; i < 12; ++i)
        EXPECT_EQ(batch.entries[i].newTimes.lastWrite - files[i].times.lastWrite, kShift) << i;
}

} // namespace
} // namespace tollex::retime
