#include "retimer/logic/import_undo.h"

#include "core/civil_time.h"

#include <gtest/gtest.h>

namespace tollex::retime {
namespace {

constexpr Ticks kHour = 3600 * kSecond;

// A copy is removed only where it is still what the import made and its recording is still on
// the recorder; everything else is kept, and nothing is said to be removed that was not.
TEST(ImportUndo, RemovesOnlyAnUnchangedCopyWhoseRecordingIsStillThere) {
    const Ticks t = DateTimeToTicks({2026, 1, 1, 9, 0, 0}) + 1234567;
    const FileTimes written{t - kHour, t + kHour, t};
    const CopyEntry exact{3, VolumeKind::kExact, 1000, written, u"E:\\REC1.WAV", u"D:\\in\\REC1.WAV", u""};
    CopyEntry fat = exact;
    fat.volume = VolumeKind::kFat;
    const std::string hash(64, 'a');
    const ImportResult imported{ImportOutcome::kImported, Removal::kNotAsked, "", hash};
    const FileNow same{1000, 0x20, written};
    const FileNow recording{1000, 0x21, {t, t, t}};
    struct Case {
        const char* what;
        const CopyEntry& entry;
        std::optional<ImportResult> result;
        std::optional<FileNow> copy, recording;
        CopyVerdict verdict;
    } cases[] = {
        {"unchanged", exact, imported, same, recording, CopyVerdict::kRemove},
        {"an import killed before its outcome", exact, std::nullopt, same, recording, CopyVerdict::kNotMade},
        {"played since", exact, imported, FileNow{1000, 0x20, {written.creation, t + 5 * kHour, t}}, recording,
         CopyVerdict::kRemove},
        {"Wine: creation reads as the last write", exact, imported, FileNow{1000, 0x20, {t, t, t}}, recording,
         CopyVerdict::kRemove},
        {"FAT kept the even second", fat, imported, FileNow{1000, 0x20, {written.creation, t, t - kSecond / 2}},
         recording, CopyVerdict::kRemove},
        {"written since", exact, imported, FileNow{1000, 0x20, {written.creation, t, t + kSecond}}, recording,
         CopyVerdict::kChangedSince},
        {"another creation", exact, imported, FileNow{1000, 0x20, {t - 3 * kHour, t, t}}, recording,
         CopyVerdict::kChangedSince},
        {"another size", exact, imported, FileNow{999, 0x20, written}, recording, CopyVerdict::kChangedSince},
        {"made read-only", exact, imported, FileNow{1000, 0x21, written}, recording, CopyVerdict::kChangedSince},
        {"removed from the recorder", exact, ImportResult{ImportOutcome::kImported, Removal::kRemoved, "", hash}, same,
         std::nullopt, CopyVerdict::kOnlyCopy},
        {"removed from the recorder, a recording of its size there now", exact,
         ImportResult{ImportOutcome::kImported, Removal::kRemoved, "", hash}, same, recording, CopyVerdict::kOnlyCopy},
        {"a journal of version 1: no hash", exact, ImportResult{ImportOutcome::kImported, Removal::kNotAsked, "", ""},
         same, recording, CopyVerdict::kUnverified},
        {"another recording there now", exact, imported, same, FileNow{5, 0x20, {t, t, t}}, CopyVerdict::kOnlyCopy},
        {"gone", exact, imported, std::nullopt, recording, CopyVerdict::kGone},
        {"its copy failed", exact, ImportResult{ImportOutcome::kFailed, Removal::kNotAsked, "full", ""}, same,
         recording, CopyVerdict::kNotMade},
        {"never reached", exact, ImportResult{ImportOutcome::kToCopy, Removal::kNotAsked, "", ""}, same, recording,
         CopyVerdict::kNotMade},
    };
    for (const Case& c : cases) {
        const CopyJudgement j = JudgeCopy(c.entry, c.result, c.copy, c.recording);
        EXPECT_EQ(j.verdict, c.verdict) << c.what;
        EXPECT_EQ(j.reason.empty(), c.verdict == CopyVerdict::kRemove) << c.what;
    }
}

} // namespace
} // namespace tollex::retime
