/*
 * Writes journals with the line functions and reads them back with ReadJournal, for runs that
 * apply, undo or import. A journal is a header line, then the planned entries or copies, then
 * outcomes, then an end line, and each line carries its own check sum. The tests hold the reader
 * to using each sound line, ignoring an unfinished last line and reporting a damaged one without
 * losing its neighbours. Several of them count on the exact line order that SampleJournal and the
 * import test build.
 */
#include "retimer/logic/journal.h"

#include "core/civil_time.h"
#include "retimer/logic/posix_zone.h"
#include "retimer/logic/reason_texts.h"

#include <gtest/gtest.h>

#include <limits>

namespace tollex::retime {
namespace {

constexpr Ticks kCst = 8 * 3600 * kSecond;

// Builds an entry whose times depend on its index, so entries cannot be mistaken for each other.
// Creation and last write move by 100 ticks while last access stays at t + 1, and all values
// within one entry otherwise differ, so swapped fields would be noticed.
JournalEntry Entry(std::size_t index, std::u16string path) {
    const Ticks t = DateTimeToTicks({2000, 1, 1, 0, 0, 0}) + static_cast<Ticks>(index) * 1234567;
    return {index, std::move(path), VolumeKind::kFat, 0x21, {t, t + 1, t + 2}, {t + 100, t + 1, t + 102}};
}

std::string SampleJournal() {
    std::string text = JournalHeaderLine({RunKind::kApply, 1234, kCst, u""});
    text += JournalEntryLine(Entry(0, u"Z:\\录音\\REC1.WAV"), kCst);
    // The tab would split the line into a wrong number of fields and the percent sign starts an
    // escape, so both must be escaped on writing. The microphone character takes two UTF-16 units.
    text += JournalEntryLine(Entry(1, u"Z:\\音声\\\U0001F3A4%\t.wav"), kCst);
    // A lone surrogate is possible in a Windows file name but has no valid UTF-8 form, so it has
    // to survive by escaping; replacing it would make undo look for another file.
    text += JournalEntryLine(Entry(2, std::u16string(u"Z:\\x") + char16_t(0xD800)), kCst);
    text += JournalOutcomeLine(0, Outcome::kDone, "");
    text += JournalOutcomeLine(1, Outcome::kFailed, "last write read back as 2000-01-01 00:00:00");
    text += JournalEndLine(3);
    return text;
}

void ExpectSameEntry(const JournalEntry& a, const JournalEntry& b) {
    EXPECT_EQ(a.index, b.index);
    EXPECT_EQ(a.path, b.path);
    EXPECT_EQ(a.volume, b.volume);
    EXPECT_EQ(a.attributes, b.attributes);
    EXPECT_EQ(a.oldTimes, b.oldTimes);
    EXPECT_EQ(a.newTimes, b.newTimes);
}

TEST(Journal, RoundTrip) {
    const JournalContents j = ReadJournal(SampleJournal());
    EXPECT_TRUE(j.valid);
    EXPECT_TRUE(j.complete);
    // The text ends in a newline, so its last line counts as whole.
    EXPECT_FALSE(j.cutTail);
    EXPECT_TRUE(j.problems.empty());
    EXPECT_EQ(j.header.offset, kCst);
    EXPECT_EQ(j.header.started, 1234);
    ASSERT_EQ(j.entries.size(), 3u);
    ExpectSameEntry(j.entries[0], Entry(0, u"Z:\\录音\\REC1.WAV"));
    ExpectSameEntry(j.entries[1], Entry(1, u"Z:\\音声\\\U0001F3A4%\t.wav"));
    ExpectSameEntry(j.entries[2], Entry(2, std::u16string(u"Z:\\x") + char16_t(0xD800)));
    ASSERT_EQ(j.outcomes.size(), 2u);
    EXPECT_EQ(j.outcomes.at(1).first, Outcome::kFailed);
    EXPECT_EQ(j.outcomes.at(1).second, "last write read back as 2000-01-01 00:00:00");
    // Readable local stamps beside the ticks, for a person reading the journal.
    EXPECT_NE(SampleJournal().find("2000-01-01 08:00:00"), std::string::npos);

    // A header alone is already a valid journal; for an undo it also names the journal being
    // undone.
    const JournalContents undo = ReadJournal(JournalHeaderLine({RunKind::kUndo, 5, 0, u"C:\\j\\a.journal"}));
    EXPECT_TRUE(undo.valid);
    EXPECT_EQ(undo.header.kind, RunKind::kUndo);
    EXPECT_EQ(undo.header.undoes, u"C:\\j\\a.journal");
    EXPECT_TRUE(undo.entries.empty());
}

// The stamps beside the ticks read as the files' volumes do: by the zone's rule of each date
// where the volume keeps UTC, at the offset now on FAT.
TEST(Journal, StampsAreTheWallTimesOfTheFilesVolume) {
    // The zone is five hours behind UTC in winter and four in summer, so a July date seen in
    // December tells the two ways of reckoning apart.
    const PosixZone est = *PosixZone::Parse("EST5EDT");
    const Ticks now = DateTimeToTicks({2026, 12, 20, 12, 0, 0});
    const Clock clock{now, est.OffsetAt(now), &est};
    const Ticks july = DateTimeToTicks({2026, 7, 4, 16, 0, 0});
    JournalEntry e{0, u"Z:\\a.wav", VolumeKind::kExact, 0, {july, july, july}, {now, now, now}};
    const std::string exact = JournalEntryLine(e, clock);
    // July 4, 16:00 UTC is 12:00 by that date's summer offset; the new time, December 20, 12:00
    // UTC, is 07:00 by the winter one.
    EXPECT_NE(exact.find("\t2026-07-04 12:00:00\t"), std::string::npos) << exact;
    EXPECT_NE(exact.find("\t2026-12-20 07:00:00\t"), std::string::npos) << exact;
    e.volume = VolumeKind::kFat;
    const std::string fat = JournalEntryLine(e, clock);
    // On FAT the December offset of minus five hours applies to the July time as well, so 16:00
    // reads as 11:00 and not 12:00.
    EXPECT_NE(fat.find("\t2026-07-04 11:00:00\t"), std::string::npos) << fat;
    // The ticks are what undo reads, whatever the stamps say.
    ASSERT_EQ(ReadJournal(JournalHeaderLine({RunKind::kApply, now, clock.offset, u""}) + exact).entries.size(), 1u);
}

// A run killed at any byte: every whole line before the cut is used, the cut one ignored
// without being called damage.
TEST(Journal, CutAtEveryByteUsesTheWholeLinesBeforeIt) {
    const std::string full = SampleJournal();
    // The loop stops one byte short of the full text, so the end line lacks at least its newline
    // and the journal is not complete in any pass.
    for (std::size_t cut = 0; cut < full.size(); ++cut) {
        const std::string prefix = full.substr(0, cut);
        const JournalContents j = ReadJournal(prefix);
        const std::size_t wholeLines = static_cast<std::size_t>(std::count(prefix.begin(), prefix.end(), '\n'));
        EXPECT_EQ(j.valid, wholeLines >= 1) << cut;
        // One whole line is the header, so three whole lines give two entries. From four lines on
        // the count stays at 3, because the lines after that are outcomes.
        EXPECT_EQ(j.entries.size(), std::min<std::size_t>(wholeLines > 0 ? wholeLines - 1 : 0, 3)) << cut;
        EXPECT_EQ(j.cutTail, !prefix.empty() && prefix.back() != '\n') << cut;
        EXPECT_FALSE(j.complete) << cut;
        if (j.valid) {
            EXPECT_TRUE(j.problems.empty()) << cut;
        }
    }
}

// A changed byte anywhere in a line is caught by its check sum: that line is reported and not
// used, the others are.
TEST(Journal, DamagedLinesAreReportedAndNotUsed) {
    const std::string full = SampleJournal();
    // The search begins at the newline before entry 1, and adding 1 moves to its F. The end found
    // next excludes the line's own newline, since overwriting that would join two lines and change
    // the line numbers.
    const std::size_t secondEntry = full.find("\nF\t1\t") + 1;
    const std::size_t secondEnd = full.find('\n', secondEntry);
    for (std::size_t at = secondEntry; at < secondEnd; ++at) {
        std::string damaged = full;
        // Writes a 7, or an 8 where a 7 already stands, so the byte differs in each pass. The
        // range also covers the tabs and the check sum's own digits.
        damaged[at] = damaged[at] == '7' ? '8' : '7';
        const JournalContents j = ReadJournal(damaged);
        ASSERT_TRUE(j.valid);
        ASSERT_EQ(j.problems.size(), 1u) << at;
        EXPECT_EQ(ReasonText(j.problems[0], Language::kEnglish), "line 3: damaged (its check sum does not match)");
        ASSERT_EQ(j.entries.size(), 2u) << at;
        EXPECT_EQ(j.entries[0].index, 0u);
        // The surviving entry keeps its file number 2 although it now sits at position 1, so
        // outcomes must be matched by index and not by position.
        EXPECT_EQ(j.entries[1].index, 2u);
    }
    // A header that is not ours: nothing is used.
    std::string foreign = full;
    // Damages the header only. The lines after it are still sound, but without a header they
    // cannot be used.
    foreign[3] = 'X';
    const JournalContents j = ReadJournal(foreign);
    EXPECT_FALSE(j.valid);
    EXPECT_TRUE(j.entries.empty());
    EXPECT_FALSE(j.problems.empty());
    EXPECT_FALSE(ReadJournal("").valid);
    // The length is given because the literal starts with a null character; without it the string
    // would be empty and repeat the case above.
    EXPECT_FALSE(ReadJournal(std::string("\0\0\n\n\xFF", 5)).valid);
}

// A time the run leaves as it is goes into the journal whatever the file holds: every value a
// FILETIME can hold reads back as written, in each of the six places.
TEST(Journal, EveryFileTimeValueReadsBackAsWritten) {
    // These include both ends of the signed 64-bit range and the two values around the 32-bit
    // boundary where a FILETIME's low half overflows into the high one. Several cannot be shown as
    // an ordinary date, yet the stamp beside them must not spoil the line.
    const Ticks values[] = {
        0,
        1,
        -1, // 0xFFFFFFFF'FFFFFFFF
        std::numeric_limits<Ticks>::min(),
        std::numeric_limits<Ticks>::max(),
        0xFFFFFFFF,
        0x100000000,
        -kDay, // before 1601
        DateTimeToTicks({9999, 12, 31, 23, 59, 59}),
    };
    for (const Ticks value : values) {
        for (int place = 0; place < 6; ++place) {
            // A fresh entry for each place keeps one unusual time per journal, so a failure points
            // to a single value and field.
            JournalEntry e = Entry(0, u"Z:\\a.wav");
            Ticks* times[] = {&e.oldTimes.creation, &e.oldTimes.lastAccess, &e.oldTimes.lastWrite,
                              &e.newTimes.creation, &e.newTimes.lastAccess, &e.newTimes.lastWrite};
            *times[place] = value;
            const JournalContents j =
                ReadJournal(JournalHeaderLine({RunKind::kApply, 1, kCst, u""}) + JournalEntryLine(e, kCst));
            EXPECT_TRUE(j.problems.empty()) << value << " at " << place << ": " << j.problems[0];
            ASSERT_EQ(j.entries.size(), 1u) << value << " at " << place;
            ExpectSameEntry(j.entries[0], e);
        }
    }
}

TEST(Journal, SoundLinesWithBadContentAreDamageToo) {
    // Sealed with a right check sum but holding what no run writes.
    const std::string header = JournalHeaderLine({RunKind::kApply, 1, 0, u""});
    // Computes the check sum over the body without the tab that follows it, as eight upper-case
    // hex digits. The lines below therefore pass that check and have to be refused for their
    // content.
    auto sealed = [](std::string body) {
        char crc[16];
        std::snprintf(crc, sizeof crc, "%08X", static_cast<unsigned>(Crc32(body)));
        return body + "\t" + crc + "\n";
    };
    // The second line holds 2^63, one more than the largest signed 64-bit value. The fifth has a
    // path with an overlong UTF-8 sequence, the sixth stops after the times, the seventh names an
    // unknown outcome and the last an unknown kind of line.
    const std::string lines[] = {
        sealed("F\t0\tF\t00000021\t1\t2\t3\t4\t5\t+6\ta\tb\tc\td\te\tf\tZ:\\a"), // a sign
        sealed("F\t0\tF\t00000021\t1\t2\t3\t4\t5\t9223372036854775808\ta\tb\tc\td\te\tf\tZ:\\a"),
        sealed("F\t0\tQ\t00000021\t1\t2\t3\t4\t5\t6\ta\tb\tc\td\te\tf\tZ:\\a"),  // no such volume
        sealed("F\t0\tF\t00000021\t1\t2\t3\t4\t5\t6\ta\tb\tc\td\te\tf\tZ:\\%4"), // cut escape
        sealed("F\t0\tF\t00000021\t1\t2\t3\t4\t5\t6\ta\tb\tc\td\te\tf\tZ:\\\xC0\x80"),
        sealed("F\t0\tF\t00000021\t1\t2\t3\t4\t5\t6"),
        sealed("R\t0\tvanished\t"),
        sealed("Q\t0"),
    };
    for (const std::string& line : lines) {
        const JournalContents j = ReadJournal(header + line);
        // A refused line costs only itself: the journal stays valid and reports one problem.
        EXPECT_TRUE(j.valid);
        EXPECT_TRUE(j.entries.empty()) << line;
        EXPECT_TRUE(j.outcomes.empty()) << line;
        EXPECT_EQ(j.problems.size(), 1u) << line;
    }
    // Two entries for one file number: the second is not used.
    const std::string twice =
        header + JournalEntryLine(Entry(4, u"Z:\\a"), 0) + JournalEntryLine(Entry(4, u"Z:\\b"), 0);
    // Both lines are sound and carry file number 4, so only the repeated number can cause the
    // refusal. The first path is the one kept.
    const JournalContents j = ReadJournal(twice);
    ASSERT_EQ(j.entries.size(), 1u);
    EXPECT_EQ(j.entries[0].path, u"Z:\\a");
    EXPECT_EQ(j.problems.size(), 1u);
}

// An import's journal: its copies with their sizes and times, and what became of each
// recording, read back exactly; a line of the other kind of run is not used.
TEST(Journal, AnImportsCopiesAndOutcomesReadBack) {
    const Ticks t = DateTimeToTicks({2026, 1, 1, 9, 0, 0}) + 1234567;
    // The first copy is an ordinary one with a temporary name beside its destination. The second
    // goes to the limits: the largest 64-bit size, times of zero and below, a source path with a
    // percent sign, a tab and a lone low surrogate, and no temporary name.
    const CopyEntry copies[] = {
        {0,
         VolumeKind::kExact,
         1048576,
         {t - 1, t + 1, t},
         u"E:\\RECORD\\REC1.WAV",
         u"D:\\录音\\2026-01-01\\REC1.WAV",
         u"D:\\录音\\2026-01-01\\~tollex-import-7-0.tmp"},
        {1,
         VolumeKind::kFat,
         std::numeric_limits<std::uint64_t>::max(),
         {0, -1, std::numeric_limits<Ticks>::min()},
         std::u16string(u"E:\\\U0001F3A4%\t") + char16_t(0xDC00),
         u"D:\\x (2).wav",
         u""},
    };
    // Only an import's header is given a folder here; it comes back in the contents' folder field.
    std::string text = JournalHeaderLine({RunKind::kImport, 77, kCst, u""}, u"D:\\录音");
    for (const CopyEntry& c : copies)
        text += JournalCopyLine(c, Clock{0, kCst});
    const std::string hash(64, 'c');
    text += JournalImportLine(0, {ImportOutcome::kImported, Removal::kRemoved, "", hash});
    text += JournalImportLine(1, {ImportOutcome::kFailed, Removal::kToRemove, "the destination is full", ""});
    // Recording 2 has an outcome but no copy line, since it was already imported and nothing was
    // to be copied. The reader must accept such an outcome without calling it a problem.
    text += JournalImportLine(2, {ImportOutcome::kAlreadyImported, Removal::kKeptReadOnly, "", ""});
    // Counts the two copy lines, not the three outcomes.
    text += JournalEndLine(2);
    const JournalContents j = ReadJournal(text);
    ASSERT_TRUE(j.valid);
    EXPECT_TRUE(j.problems.empty()) << j.problems.front();
    EXPECT_TRUE(j.complete);
    EXPECT_EQ(j.header.kind, RunKind::kImport);
    EXPECT_EQ(j.folder, u"D:\\录音");
    ASSERT_EQ(j.copies.size(), 2u);
    for (std::size_t i = 0; i < 2; ++i) {
        EXPECT_EQ(j.copies[i].index, copies[i].index);
        EXPECT_EQ(j.copies[i].volume, copies[i].volume);
        EXPECT_EQ(j.copies[i].size, copies[i].size);
        EXPECT_EQ(j.copies[i].times, copies[i].times);
        EXPECT_EQ(j.copies[i].source, copies[i].source);
        EXPECT_EQ(j.copies[i].destination, copies[i].destination);
        EXPECT_EQ(j.copies[i].temporary, copies[i].temporary);
    }
    ASSERT_EQ(j.imported.size(), 3u);
    EXPECT_EQ(j.imported.at(0).removal, Removal::kRemoved);
    EXPECT_EQ(j.imported.at(0).sha256, hash);
    // A failed copy has no hash, and that reads back as an empty string.
    EXPECT_EQ(j.imported.at(1).sha256, "");
    EXPECT_EQ(j.imported.at(1).outcome, ImportOutcome::kFailed);
    EXPECT_EQ(j.imported.at(1).removal, Removal::kToRemove);
    EXPECT_EQ(j.imported.at(1).reason, "the destination is full");
    EXPECT_EQ(j.imported.at(2).outcome, ImportOutcome::kAlreadyImported);
    EXPECT_EQ(j.imported.at(2).removal, Removal::kKeptReadOnly);
    EXPECT_TRUE(j.entries.empty());

    // Cut anywhere, the whole lines before the cut are used.
    for (std::size_t cut = 0; cut < text.size(); ++cut) {
        const std::string prefix = text.substr(0, cut);
        const auto lines = static_cast<std::size_t>(std::count(prefix.begin(), prefix.end(), '\n'));
        const JournalContents part = ReadJournal(prefix);
        EXPECT_EQ(part.copies.size(), std::min<std::size_t>(lines > 0 ? lines - 1 : 0, 2)) << cut;
        // Outcomes start after the header and two copy lines, so five whole lines give both copies
        // and two outcomes.
        EXPECT_EQ(part.imported.size(), std::min<std::size_t>(lines > 3 ? lines - 3 : 0, 3)) << cut;
        if (part.valid) {
            EXPECT_TRUE(part.problems.empty()) << cut;
        }
    }

    // An apply journal's lines in an import journal and the other way round.
    const JournalEntry entry{0, u"Z:\\a", VolumeKind::kExact, 0, {t, t, t}, {t, t, t}};
    // Both lines have right check sums and would be used under an apply header, so the run kind in
    // the header is what refuses them, with one problem for each line.
    const JournalContents mixed = ReadJournal(JournalHeaderLine({RunKind::kImport, 77, 0, u""}) +
                                              JournalEntryLine(entry, 0) + JournalOutcomeLine(0, Outcome::kDone, ""));
    EXPECT_TRUE(mixed.entries.empty());
    EXPECT_TRUE(mixed.outcomes.empty());
    EXPECT_EQ(mixed.problems.size(), 2u);
    // The same the other way round: a copy line and an import outcome under an apply header are
    // both reported and neither is used.
    const JournalContents other =
        ReadJournal(JournalHeaderLine({RunKind::kApply, 77, 0, u""}) + JournalCopyLine(copies[0], Clock{}) +
                    JournalImportLine(0, {ImportOutcome::kImported, Removal::kNotAsked, "", ""}));
    EXPECT_TRUE(other.copies.empty());
    EXPECT_TRUE(other.imported.empty());
    EXPECT_EQ(other.problems.size(), 2u);
}

} // namespace
} // namespace tollex::retime
