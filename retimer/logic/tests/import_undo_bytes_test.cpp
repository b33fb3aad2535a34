// The undo of an import trusts no journal's paths and removes no copy whose bytes it has not
// checked: the journal's FOLDER and every file it names are judged first, then each copy's and
// its recording's bytes against the hash the import recorded. Journals of version 1 still read.
#include "retimer/logic/import_undo.h"

#include "retimer/logic/journal.h"
#include "retimer/logic/sha256.h"
#include "retimer/logic/utf.h"
#include "retimer/logic/tests/reason_english.h"

#include <gtest/gtest.h>

#include <cstdio>

namespace tollex::retime {
namespace {

std::string HashOf(std::string_view bytes) {
    Sha256 hash;
    hash.Update(bytes.data(), bytes.size());
    return HexDigest(hash.Finish());
}

// A line as a journal of version 1 held it, sealed as the format seals every line.
std::string Sealed(std::string line) {
    char crc[9];
    std::snprintf(crc, sizeof crc, "%08X", Crc32(line));
    return line + "\t" + crc + "\n";
}

TEST(ImportUndoBytes, RemovesOnlyWhereCopyAndRecordingBothHoldTheRecordedBytes) {
    const CopyEntry entry{0, VolumeKind::kExact, 5, {}, u"E:\\REC001.WAV", u"D:\\in\\REC001.WAV", u""};
    const std::string old = HashOf("old 1"), other = HashOf("new 1");
    const ImportResult result{ImportOutcome::kImported, Removal::kNotAsked, "", old};
    const struct {
        const char* what;
        std::optional<std::string> copy, recording;
        CopyVerdict verdict;
        const char* says;
    } cases[] = {
        {"both as imported", old, old, CopyVerdict::kRemove, ""},
        {"a new recording of the same size at the path", old, other, CopyVerdict::kOnlyCopy,
         "kept: the recording at E:\\REC001.WAV now holds other bytes, this is its only copy"},
        {"the recording unreadable", old, std::nullopt, CopyVerdict::kOnlyCopy, "cannot be read"},
        {"the copy rewritten with the same size and times", other, old, CopyVerdict::kChangedSince, "other bytes"},
        {"the copy unreadable", std::nullopt, old, CopyVerdict::kUnverified, "cannot be read"},
    };
    for (const auto& c : cases) {
        const CopyJudgement j = JudgeCopyBytes(entry, result, c.copy, c.recording);
        EXPECT_EQ(j.verdict, c.verdict) << c.what;
        EXPECT_NE(English(j.reason).find(c.says), std::string::npos) << c.what << ": " << j.reason;
        EXPECT_EQ(IsUndoFailure(j.verdict), c.verdict != CopyVerdict::kRemove) << c.what;
    }
    // Removed from the recorder by the import: said so, whatever has the recording's path now.
    const CopyJudgement removed = JudgeCopy(entry, ImportResult{ImportOutcome::kImported, Removal::kRemoved, "", old},
                                            FileNow{5, 0, {}}, FileNow{5, 0, {}});
    EXPECT_EQ(English(removed.reason), "kept: its recording was removed from the recorder, this is its only copy");
}

TEST(ImportUndoBytes, PlainFullPaths) {
    for (const char16_t* plain : {u"D:\\in\\a.wav", u"d:\\录音\\2026-01-01\\REC001 (2).WAV", u"\\\\pc\\share\\a.wav"})
        EXPECT_TRUE(IsPlainFullPath(plain)) << ToUtf8(plain);
    EXPECT_TRUE(IsPlainFullPath(u"D:", true));
    EXPECT_TRUE(IsPlainFullPath(u"D:\\", true));
    EXPECT_FALSE(IsPlainFullPath(u"D:\\"));
    for (const char16_t* odd :
         {u"", u"D:", u"in\\a.wav", u"\\in\\a.wav", u"D:in\\a.wav", u"D:\\in\\..\\a.wav", u"D:\\in\\.\\a.wav",
          u"D:\\in\\\\a.wav", u"D:\\in\\", u"D:\\in\\a.wav.", u"D:\\in \\a.wav", u"D:\\in/a.wav", u"D:\\in\\a.wav:x",
          u"\\\\?\\D:\\in\\a.wav", u"\\\\.\\D:\\in", u"\\\\", u"1:\\a", u"D:\\a\tb"})
        EXPECT_FALSE(IsPlainFullPath(odd)) << ToUtf8(odd);
}

// A forged journal (its lines sealed as any journal's are) is refused whole where it names a
// file outside its FOLDER, a recording in it, or a FOLDER that is no plain path.
TEST(ImportUndoBytes, AJournalNamingFilesOutsideItsFolderIsRefusedWhole) {
    const auto journal = [](std::u16string folder, std::u16string source, std::u16string destination,
                            std::u16string temporary = u"") {
        std::string text = JournalHeaderLine({RunKind::kImport, 1, 0, u""}, folder);
        text += JournalCopyLine({0, VolumeKind::kExact, 5, {}, source, destination, temporary}, Clock{});
        return ReadJournal(text);
    };
    EXPECT_EQ(ImportJournalProblem(journal(u"D:\\in", u"E:\\A.WAV", u"D:\\in\\2026-01-01\\A.WAV",
                                           u"D:\\in\\2026-01-01\\~tollex-import-9-0.tmp")),
              "");
    EXPECT_EQ(ImportJournalProblem(journal(u"D:", u"E:\\A.WAV", u"D:\\A.WAV")), "");
    EXPECT_EQ(ImportJournalProblem(journal(u"D:\\", u"E:\\A.WAV", u"D:\\A.WAV")), "");
    const struct {
        const char* what;
        JournalContents journal;
    } refused[] = {
        {"a copy outside", journal(u"D:\\in", u"E:\\A.WAV", u"C:\\Users\\me\\thesis.doc")},
        {"a copy beside FOLDER with its name as a prefix", journal(u"D:\\in", u"E:\\A.WAV", u"D:\\inbox\\A.WAV")},
        {"FOLDER itself", journal(u"D:\\in", u"E:\\A.WAV", u"D:\\in")},
        {"out by ..", journal(u"D:\\in", u"E:\\A.WAV", u"D:\\in\\..\\thesis.doc")},
        {"the copy is the recording", journal(u"D:\\in", u"D:\\in\\A.WAV", u"D:\\in\\A.WAV")},
        {"a recording in FOLDER", journal(u"D:\\in", u"D:\\in\\B.WAV", u"D:\\in\\A.WAV")},
        {"FOLDER in the recorder's folder", journal(u"E:\\RECORD\\in", u"E:\\RECORD", u"E:\\RECORD\\in\\A.WAV")},
        {"FOLDER no plain path", journal(u"D:\\in\\..", u"E:\\A.WAV", u"D:\\in\\..\\A.WAV")},
        {"no FOLDER", journal(u"", u"E:\\A.WAV", u"D:\\in\\A.WAV")},
        {"a temporary file outside",
         journal(u"D:\\in", u"E:\\A.WAV", u"D:\\in\\A.WAV", u"C:\\x\\~tollex-import-9-0.tmp")},
        {"a temporary file by another name", journal(u"D:\\in", u"E:\\A.WAV", u"D:\\in\\A.WAV", u"D:\\in\\notes.txt")},
    };
    for (const auto& r : refused) {
        ASSERT_TRUE(r.journal.valid && r.journal.problems.empty()) << r.what;
        EXPECT_NE(ImportJournalProblem(r.journal), "") << r.what;
    }
}

// A journal of version 1 (no FOLDER, no temporary names, no hashes) still reads; its copies are
// all kept, each saying why.
TEST(ImportUndoBytes, AJournalOfVersion1ReadsAndKeepsEveryCopy) {
    const std::string text = Sealed("tollex-retimer-journal\t1\timport\t5\t0\t") +
                             Sealed("C\t0\tE\t5\t1\t2\t3\t-\t-\t-\tE:\\A.WAV\tD:\\in\\A.WAV") +
                             Sealed("I\t0\timported\t-\t") + Sealed("E\t1");
    const JournalContents j = ReadJournal(text);
    ASSERT_TRUE(j.valid);
    EXPECT_TRUE(j.problems.empty()) << j.problems.front();
    EXPECT_EQ(j.version, 1);
    EXPECT_TRUE(j.complete);
    ASSERT_EQ(j.copies.size(), 1u);
    EXPECT_EQ(j.copies[0].destination, u"D:\\in\\A.WAV");
    EXPECT_EQ(j.folder, u"");
    ASSERT_EQ(j.imported.count(0), 1u);
    EXPECT_EQ(j.imported.at(0).sha256, "");
    EXPECT_EQ(ImportJournalProblem(j), "");
    const CopyJudgement kept = JudgeCopy(j.copies[0], j.imported.at(0), FileNow{5, 0, {1, 2, 3}}, FileNow{5, 0, {}});
    EXPECT_EQ(kept.verdict, CopyVerdict::kUnverified);
    EXPECT_NE(English(kept.reason).find("earlier version"), std::string::npos) << kept.reason;

    // A correction's journal of version 1 reads as before.
    const JournalContents apply =
        ReadJournal(Sealed("tollex-retimer-journal\t1\tapply\t5\t0\t") + JournalOutcomeLine(0, Outcome::kDone, ""));
    EXPECT_TRUE(apply.valid && apply.problems.empty() && apply.outcomes.size() == 1);

    // Lines of one version are not taken for the other's.
    const std::string mixed = Sealed("tollex-retimer-journal\t1\timport\t5\t0\t") +
                              JournalImportLine(0, {ImportOutcome::kImported, Removal::kNotAsked, "", HashOf("")});
    EXPECT_EQ(ReadJournal(mixed).problems.size(), 1u);
    // A hash is 64 lower-case hex digits or "-".
    const std::string header = JournalHeaderLine({RunKind::kImport, 1, 0, u""}, u"D:\\in");
    EXPECT_EQ(ReadJournal(header + JournalImportLine(0, {ImportOutcome::kImported, Removal::kNotAsked, "", "abc"}))
                  .problems.size(),
              1u);
}

} // namespace
} // namespace tollex::retime
