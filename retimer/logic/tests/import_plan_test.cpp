#include "retimer/logic/import_plan.h"

#include "core/civil_time.h"
#include "retimer/logic/posix_zone.h"
#include "retimer/logic/stamp.h"
#include "retimer/logic/utf.h"
#include "retimer/logic/tests/reason_english.h"

#include <gtest/gtest.h>

#include <map>

namespace tollex::retime {
namespace {

constexpr Ticks kMinute = 60 * kSecond;
constexpr Ticks kHour = 60 * kMinute;
constexpr Ticks kCst = 8 * kHour;

Ticks Utc(int y, int mo, int d, int h, int mi, int s) { return DateTimeToTicks({y, mo, d, h, mi, s}); }
Ticks Cst(int y, int mo, int d, int h, int mi, int s) { return Utc(y, mo, d, h, mi, s) - kCst; }

FileFacts Recording(std::u16string path, Ticks write, std::uint64_t size = 1000, Ticks length = -1,
                    VolumeKind volume = VolumeKind::kExact) {
    FileFacts f;
    f.path = std::move(path);
    f.times = {write - 2 * kHour, write + kHour, write};
    f.volume = volume;
    f.size = size;
    if (length >= 0)
        f.length = {true, length, ""};
    else
        f.length = {false, 0, "not a recording we read"};
    return f;
}

ImportOptions To(std::u16string folder, FolderScheme folders = FolderScheme::kDay) {
    ImportOptions options;
    options.folder = std::move(folder);
    options.folders = folders;
    return options;
}

const ImportEntry& Of(const ImportPlan& plan, std::u16string_view source) {
    for (const ImportEntry& e : plan.entries)
        if (e.source.path == source)
            return e;
    static const ImportEntry none;
    ADD_FAILURE() << "no entry for " << ToUtf8(source);
    return none;
}

// The correction is worked out on the recordings' times and given to the copies; the start is
// the corrected end less the length, and its local date names the day folder.
TEST(ImportPlan, CopiesGetTheCorrectedTimesAndGoToTheDayOfTheirStart) {
    const Clock clock{Utc(2026, 12, 20, 4, 0, 0), kCst};
    Correction correction;
    correction.source = OffsetSource::kShift;
    correction.shift = 9497 * kDay + 30 * kMinute;
    correction.startFromLength = true;
    std::string error;
    ImportOptions options = To(u"D:\\录音");
    options.name = *NamePattern::Parse(u"{date} {time} {name}", error);
    // REC002 ended just after midnight after ten minutes: it began the day before.
    const ImportPlan plan =
        PlanImport({Recording(u"E:\\RECORD\\REC002.WAV", Cst(2000, 1, 1, 23, 35, 0), 1000, 10 * kMinute),
                    Recording(u"E:\\RECORD\\REC001.WAV", Cst(2000, 1, 1, 9, 0, 0), 2000, 90 * kSecond),
                    Recording(u"E:\\RECORD\\REC003.WAV", Cst(2000, 1, 2, 9, 0, 0), 3000)},
                   correction, clock, options, VolumeKind::kExact);
    ASSERT_TRUE(plan.ok) << plan.error;
    ASSERT_EQ(plan.entries.size(), 3u);
    EXPECT_EQ(plan.entries[0].source.path, u"E:\\RECORD\\REC001.WAV"); // in the recorder's order

    const ImportEntry& one = Of(plan, u"E:\\RECORD\\REC001.WAV");
    const Ticks oneEnd = Cst(2026, 1, 1, 9, 30, 0);
    EXPECT_EQ(one.times.lastWrite, oneEnd);
    EXPECT_EQ(one.times.creation, oneEnd - 90 * kSecond);
    EXPECT_EQ(one.times.lastAccess, one.source.times.lastAccess); // not among the default times
    EXPECT_EQ(one.start, oneEnd - 90 * kSecond);
    EXPECT_EQ(one.folder, u"D:\\录音\\2026-01-01");
    EXPECT_EQ(one.destination, u"D:\\录音\\2026-01-01\\2026-01-01 09.28.30 REC001.WAV");
    EXPECT_EQ(one.outcome, ImportOutcome::kToCopy);
    EXPECT_EQ(one.removal, Removal::kNotAsked);

    const ImportEntry& two = Of(plan, u"E:\\RECORD\\REC002.WAV");
    EXPECT_EQ(two.folder, u"D:\\录音\\2026-01-01");
    EXPECT_EQ(two.destination, u"D:\\录音\\2026-01-01\\2026-01-01 23.55.00 REC002.WAV");
    EXPECT_EQ(two.times.lastWrite, Cst(2026, 1, 2, 0, 5, 0));

    // Without a length the start is the end, and the creation is left as it is.
    const ImportEntry& three = Of(plan, u"E:\\RECORD\\REC003.WAV");
    EXPECT_EQ(three.start, Cst(2026, 1, 2, 9, 30, 0));
    EXPECT_EQ(three.times.creation, three.source.times.creation);
    EXPECT_NE(English(three.reason).find("length not read"), std::string::npos) << three.reason;
    EXPECT_EQ(three.folder, u"D:\\录音\\2026-01-02");
    EXPECT_EQ(plan.BytesToCopy(), 6000u);
}

// Without a correction a copy shows the times its recording shows: the same values where both
// volumes read alike; from a FAT card, which keeps wall time read at the offset now, the same
// wall times on a volume read by each date's rule (a July recording imported in December).
TEST(ImportPlan, WithoutACorrectionTheCopiesShowTheRecordingsTimes) {
    const PosixZone cet = *PosixZone::Parse("CET-1CEST,M3.5.0,M10.5.0/3");
    const Ticks now = Utc(2026, 12, 20, 12, 0, 0);
    const Clock clock{now, cet.OffsetAt(now), &cet};
    const Ticks july = Utc(2026, 7, 15, 10, 0, 1) + 1234567;
    FileFacts exact = Recording(u"E:\\a.wav", july, 10, 60 * kSecond);
    FileFacts fat = Recording(u"F:\\b.wav", july, 10, 60 * kSecond, VolumeKind::kFat);
    const ImportPlan plan = PlanImport({exact, fat}, {}, clock, To(u"D:\\in", FolderScheme::kNone), VolumeKind::kExact);
    ASSERT_TRUE(plan.ok);
    EXPECT_EQ(Of(plan, u"E:\\a.wav").times, exact.times);
    EXPECT_EQ(Of(plan, u"E:\\a.wav").destination, u"D:\\in\\a.wav");
    const ImportEntry& fromFat = Of(plan, u"F:\\b.wav");
    EXPECT_EQ(FormatLocal(fromFat.times.lastWrite, clock, VolumeKind::kExact),
              FormatLocal(july, clock, VolumeKind::kFat));
    EXPECT_EQ(fromFat.times.lastWrite, july - kHour);

    // To FAT: the times as that volume keeps them; one it cannot hold fails its copy.
    const ImportPlan toFat = PlanImport({exact, Recording(u"E:\\old.wav", Utc(1979, 6, 1, 0, 0, 0))}, {}, clock,
                                        To(u"G:\\in"), VolumeKind::kFat);
    ASSERT_TRUE(toFat.ok);
    const ImportEntry& kept = Of(toFat, u"E:\\a.wav");
    EXPECT_EQ(kept.outcome, ImportOutcome::kToCopy);
    EXPECT_EQ(kept.times.lastWrite, Utc(2026, 7, 15, 11, 0, 0)); // 12:00:00 on the card
    const ImportEntry& tooOld = Of(toFat, u"E:\\old.wav");
    EXPECT_EQ(tooOld.outcome, ImportOutcome::kFailed);
    EXPECT_NE(English(tooOld.reason).find("outside what FAT holds"), std::string::npos) << tooOld.reason;
}

TEST(ImportPlan, ReadOnlyRecordingsAreKeptAndANameWindowsRefusesFailsItsCopy) {
    const Clock clock{Utc(2026, 12, 20, 4, 0, 0), kCst};
    FileFacts protectedOne = Recording(u"E:\\a.wav", Cst(2000, 1, 1, 9, 0, 0));
    protectedOne.attributes = 0x21;
    FileFacts link = Recording(u"E:\\link.wav", Cst(2000, 1, 1, 9, 0, 0));
    link.skip = "a reparse point (link); not followed";
    std::string error;
    ImportOptions options = To(u"D:\\in");
    options.removeFromRecorder = true;
    options.name = *NamePattern::Parse(u"C{name}", error);
    const ImportPlan plan = PlanImport({protectedOne, Recording(u"E:\\ON.wav", Cst(2000, 1, 1, 9, 0, 0)), link}, {},
                                       clock, options, VolumeKind::kExact);
    ASSERT_TRUE(plan.ok);
    EXPECT_EQ(Of(plan, u"E:\\a.wav").removal, Removal::kKeptReadOnly);
    EXPECT_EQ(Of(plan, u"E:\\a.wav").outcome, ImportOutcome::kToCopy);
    EXPECT_EQ(Of(plan, u"E:\\ON.wav").removal, Removal::kToRemove);
    EXPECT_EQ(Of(plan, u"E:\\ON.wav").outcome, ImportOutcome::kFailed);
    EXPECT_NE(English(Of(plan, u"E:\\ON.wav").reason).find("device name"), std::string::npos);
    EXPECT_EQ(Of(plan, u"E:\\link.wav").outcome, ImportOutcome::kSkipped);
    EXPECT_EQ(Of(plan, u"E:\\link.wav").reason, link.skip);
}

// The same recording twice on the recorder, no other file of its size: compared at once, the
// second is the first's copy, and says so by its code.
TEST(ImportPlan, TheSameRecordingTwiceIsComparedAtOnceAndSaysWhose) {
    const Clock clock{Utc(2026, 12, 20, 4, 0, 0), kCst};
    const Ticks t = Cst(2000, 1, 1, 9, 0, 0);
    ImportPlan plan = PlanImport({Recording(u"E:\\R\\A.WAV", t, 100), Recording(u"E:\\R\\B.WAV", t, 100)}, {}, clock,
                                 To(u"D:\\in"), VolumeKind::kExact);
    ASSERT_TRUE(plan.ok);
    const Fingerprint fingerprint = [](const std::u16string&) -> std::optional<ContentHash> {
        ADD_FAILURE() << "hashed";
        return std::nullopt;
    };
    const SameContents same = [](const std::u16string&, const std::u16string&) { return true; };
    FindAlreadyImported(plan, {}, fingerprint, fingerprint, same);
    EXPECT_EQ(plan.entries[0].outcome, ImportOutcome::kToCopy);
    EXPECT_EQ(plan.entries[1].outcome, ImportOutcome::kAlreadyImported);
    EXPECT_EQ(plan.entries[1].sameAs, 0u);
    EXPECT_TRUE(HasReason(plan.entries[1].reason, Why::kSameRecording)) << English(plan.entries[1].reason);
}

// Only files of the same size are looked at, never the recording itself, each fingerprint taken
// once, bytes compared only where the fingerprints agree; the same recording twice on the
// recorder is imported once.
TEST(ImportPlan, AlreadyImportedIsDecidedByContentsOfSameSizeFilesOnly) {
    const Clock clock{Utc(2026, 12, 20, 4, 0, 0), kCst};
    const Ticks t = Cst(2000, 1, 1, 9, 0, 0);
    ImportPlan plan = PlanImport({Recording(u"E:\\R\\A.WAV", t, 100), Recording(u"E:\\R\\B.WAV", t, 200),
                                  Recording(u"E:\\R\\C.WAV", t, 300), Recording(u"E:\\R\\D.WAV", t, 300),
                                  Recording(u"E:\\R\\E.WAV", t, 300)},
                                 {}, clock, To(u"D:\\in"), VolumeKind::kExact);
    ASSERT_TRUE(plan.ok);
    // What each file holds; the fingerprint is its first byte. A's bytes are in old\a.wav, x.wav
    // begins as A does; C's and E's are the same; d.wav is D itself.
    const std::map<std::u16string, std::string> contents = {{u"E:\\R\\A.WAV", "a"},
                                                            {u"E:\\R\\B.WAV", "b"},
                                                            {u"E:\\R\\C.WAV", "c"},
                                                            {u"E:\\R\\D.WAV", "d"},
                                                            {u"E:\\R\\E.WAV", "c"},
                                                            {u"D:\\in\\old\\a.wav", "a"},
                                                            {u"D:\\in\\x.wav", "a, then other bytes"},
                                                            {u"D:\\in\\y.wav", "b!"},
                                                            {u"e:\\r\\d.wav", "d"}};
    std::map<std::u16string, int> printed, hashed;
    const Fingerprint print = [&](const std::u16string& path) -> std::optional<ContentHash> {
        ++printed[path];
        return ContentHash{static_cast<unsigned char>(contents.at(path)[0])};
    };
    const Fingerprint hash = [&](const std::u16string& path) -> std::optional<ContentHash> {
        ++hashed[path];
        return ContentHash{static_cast<unsigned char>(contents.at(path)[0])};
    };
    std::vector<std::pair<std::u16string, std::u16string>> compared;
    const SameContents same = [&](const std::u16string& a, const std::u16string& b) {
        compared.emplace_back(a, b);
        return contents.at(a) == contents.at(b);
    };
    FindAlreadyImported(
        plan, {{u"D:\\in\\x.wav", 100}, {u"D:\\in\\old\\a.wav", 100}, {u"D:\\in\\y.wav", 201}, {u"e:\\r\\d.wav", 300}},
        print, hash, same);
    EXPECT_EQ(plan.entries[0].outcome, ImportOutcome::kAlreadyImported);
    EXPECT_EQ(plan.entries[0].destination, u"D:\\in\\old\\a.wav");
    EXPECT_EQ(plan.entries[1].outcome, ImportOutcome::kToCopy);
    EXPECT_EQ(plan.entries[2].outcome, ImportOutcome::kToCopy);
    EXPECT_EQ(plan.entries[3].outcome, ImportOutcome::kToCopy);
    EXPECT_EQ(plan.entries[4].outcome, ImportOutcome::kAlreadyImported);
    EXPECT_EQ(plan.entries[4].sameAs, 2u);
    EXPECT_TRUE(HasReason(plan.entries[4].reason, Why::kSameRecording)) << English(plan.entries[4].reason);
    // A recording with one other file of its size is compared with it at once (C with d.wav, then
    // D with C), and so is one with one other file of its print (E with C); prints are taken once
    // a size has three, hashes once a print has three.
    const std::vector<std::pair<std::u16string, std::u16string>> expected = {{u"E:\\R\\A.WAV", u"D:\\in\\x.wav"},
                                                                             {u"E:\\R\\A.WAV", u"D:\\in\\old\\a.wav"},
                                                                             {u"E:\\R\\C.WAV", u"e:\\r\\d.wav"},
                                                                             {u"E:\\R\\D.WAV", u"E:\\R\\C.WAV"},
                                                                             {u"E:\\R\\E.WAV", u"E:\\R\\C.WAV"}};
    EXPECT_EQ(compared, expected);
    const std::map<std::u16string, int> once = {{u"E:\\R\\A.WAV", 1}, {u"D:\\in\\x.wav", 1}, {u"D:\\in\\old\\a.wav", 1},
                                                {u"E:\\R\\C.WAV", 1}, {u"E:\\R\\D.WAV", 1},  {u"E:\\R\\E.WAV", 1}};
    EXPECT_EQ(printed, once) << "B and y.wav have sizes of their own";
    const std::map<std::u16string, int> whole = {
        {u"E:\\R\\A.WAV", 1}, {u"D:\\in\\x.wav", 1}, {u"D:\\in\\old\\a.wav", 1}};
    EXPECT_EQ(hashed, whole) << "C, D and E have prints of their own or of one other";
    EXPECT_EQ(plan.BytesToCopy(), 800u);
}

// A name taken by a file of FOLDER (in any case) or by an earlier copy gets the next number;
// one already imported keeps the file that holds it, or gets the copy of its twin.
TEST(ImportPlan, TakenNamesGetTheNextNumber) {
    const Clock clock{Utc(2026, 12, 20, 4, 0, 0), kCst};
    const Ticks t = Cst(2000, 1, 1, 9, 0, 0);
    std::string error;
    ImportOptions options = To(u"D:\\in");
    options.name = *NamePattern::Parse(u"{date}", error);
    ImportPlan plan = PlanImport({Recording(u"E:\\A\\REC1.WAV", t, 1), Recording(u"E:\\A\\REC2.WAV", t, 2),
                                  Recording(u"E:\\A\\REC3.WAV", t, 3), Recording(u"E:\\A\\REC4.WAV", t, 4),
                                  Recording(u"E:\\B\\REC1.MP3", t, 5)},
                                 {}, clock, options, VolumeKind::kExact);
    ASSERT_TRUE(plan.ok);
    plan.entries[2].outcome = ImportOutcome::kAlreadyImported;
    plan.entries[2].destination = u"D:\\in\\kept.wav";
    plan.entries[3].outcome = ImportOutcome::kAlreadyImported;
    plan.entries[3].sameAs = 1;
    AssignDestinations(plan, {FoldedPath(u"D:\\IN\\2000-01-01\\2000-01-01.wav"),
                              FoldedPath(u"D:\\in\\2000-01-01\\2000-01-01 (3).WAV")});
    EXPECT_EQ(plan.entries[0].destination, u"D:\\in\\2000-01-01\\2000-01-01 (2).WAV");
    EXPECT_EQ(plan.entries[1].destination, u"D:\\in\\2000-01-01\\2000-01-01 (4).WAV");
    EXPECT_EQ(plan.entries[2].destination, u"D:\\in\\kept.wav");
    EXPECT_EQ(plan.entries[3].destination, plan.entries[1].destination);
    EXPECT_EQ(plan.entries[4].destination, u"D:\\in\\2000-01-01\\2000-01-01.MP3");
}

TEST(ImportPlan, TheFolderAndTheSourcesMustNotLieInEachOther) {
    const std::vector<std::u16string> sources = {u"E:\\", u"F:\\RECORD\\REC1.WAV", u"G:\\Voice"};
    for (std::u16string_view bad :
         {u"E:\\", u"e:\\in", u"F:\\RECORD\\REC1.WAV\\x", u"g:\\voice\\", u"G:\\VOICE\\录音", u"F:\\"})
        EXPECT_NE(FolderOverlap(bad, sources), "") << ToUtf8(bad);
    for (std::u16string_view good : {u"D:\\", u"F:\\RECORD2", u"G:\\Voices", u"F:\\RECORD\\REC1"})
        EXPECT_EQ(FolderOverlap(good, sources), "") << ToUtf8(good);
}

} // namespace
} // namespace tollex::retime
