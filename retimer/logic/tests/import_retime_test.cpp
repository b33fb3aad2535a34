#include "retimer/logic/import_retime.h"

#include "retimer/logic/import_undo.h"
#include "retimer/logic/journal.h"
#include "retimer/logic/reason_codes.h"

#include "core/civil_time.h"
#include "retimer/logic/stamp.h"
#include "retimer/logic/utf.h"

#include <gtest/gtest.h>

namespace tollex::retime {
namespace {

constexpr Ticks kHour = 3600 * kSecond;
const Ticks kT = DateTimeToTicks({2000, 1, 1, 9, 0, 0}) + 1234567;
const std::string kHash(64, 'a');
const std::string kOtherHash(64, 'b');

// An entry FindAlreadyImported found by a file of FOLDER: its destination that file, its own
// place by the pattern in `named`.
ImportEntry FoundBy(std::u16string copy, FileTimes wanted) {
    ImportEntry e;
    e.source.path = u"E:\\RECORD\\REC001.WAV";
    e.source.size = 1000;
    e.times = wanted;
    e.folder = u"D:\\in\\2026-01-01";
    e.named = e.folder + u"\\REC001.WAV";
    e.destination = std::move(copy);
    e.outcome = ImportOutcome::kAlreadyImported;
    return e;
}

// Whether a copy has this import's times: the last write and, where it is kept, the creation;
// never the last access; a time not given is not judged.
TEST(ImportRetime, TheTimesACopyIsJudgedBy) {
    const FileTimes wanted{kT - kHour, kT + kHour, kT};
    struct Case {
        const char* what;
        VolumeKind volume;
        FileTimes wanted, now;
        bool has;
    } cases[] = {
        {"the same", VolumeKind::kExact, wanted, wanted, true},
        {"played since", VolumeKind::kExact, wanted, {kT - kHour, kT + 5 * kHour, kT}, true},
        {"Wine: creation reads as the last write", VolumeKind::kExact, wanted, {kT, kT, kT}, true},
        {"FAT: the even second below", VolumeKind::kFat, wanted, {kT - kHour, kT, kT - kSecond / 2}, true},
        {"another last write", VolumeKind::kExact, wanted, {kT - kHour, kT, kT + kSecond}, false},
        {"another creation", VolumeKind::kExact, wanted, {kT - 3 * kHour, kT, kT}, false},
        {"shifted by an hour", VolumeKind::kExact, {kT, kT + 2 * kHour, kT + kHour}, wanted, false},
        {"no creation given", VolumeKind::kExact, {0, kT, kT}, {kT - 9 * kHour, kT, kT}, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(HasImportTimes(c.volume, c.wanted, c.now), c.has) << c.what;
}

// A copy whose times are not this import's is retimed only where a journal of this program
// names it with the hash of its bytes and the times it still has; anything else is left, saying
// why, at the place it was found.
TEST(ImportRetime, OnlyACopyThisProgramMadeAndNobodyChangedIsRetimed) {
    const FileTimes before{kT - kHour, kT, kT};                  // what the plain import gave it
    const FileTimes wanted{kT + 9 * kHour, kT, kT + 10 * kHour}; // this import's
    const std::u16string path = u"D:\\in\\2000-01-01\\REC001.WAV";
    const MadeCopy made{kHash, before, VolumeKind::kExact, path, u"E:\\RECORD\\REC001.WAV", 1000};
    MadeCopy madeOtherBytes = made, madeOtherTimes = made;
    madeOtherBytes.sha256 = kOtherHash;
    madeOtherTimes.times = wanted;
    struct Case {
        const char* what;
        std::vector<const MadeCopy*> records;
        FoundCopy found;
        std::optional<Why> note; // nothing: retimed
    } cases[] = {
        {"made by an import, as it left it", {&made}, {before, 0x20, kHash}, std::nullopt},
        {"one of two records fits", {&madeOtherBytes, &made}, {before, 0x20, kHash}, std::nullopt},
        {"no journal names it", {}, {before, 0x20, kHash}, Why::kCopyNotOurs},
        {"other bytes than the journal's", {&madeOtherBytes}, {before, 0x20, kHash}, Why::kCopyChangedSinceMade},
        {"its times changed since it was made", {&madeOtherTimes}, {before, 0x20, kHash}, Why::kCopyChangedSinceMade},
        {"made read-only since", {&made}, {before, 0x21, kHash}, Why::kCopyChangedSinceMade},
        {"a link now", {&made}, {before, 0x420, kHash}, Why::kCopyChangedSinceMade},
        {"cannot be read", {&made}, {before, 0x20, std::nullopt}, Why::kCopyUnreadableToCompare},
    };
    for (const Case& c : cases) {
        ImportEntry e = FoundBy(path, wanted);
        DecideRetime(e, c.found, c.records, VolumeKind::kExact);
        if (!c.note) {
            EXPECT_EQ(e.retime.state, RetimeState::kToRetime) << c.what;
            EXPECT_EQ(e.retime.from, path) << c.what;
            EXPECT_EQ(e.retime.oldTimes, before) << c.what;
            EXPECT_EQ(e.retime.sha256, kHash) << c.what;
            EXPECT_EQ(e.destination, e.named) << c.what;
            continue;
        }
        EXPECT_EQ(e.retime.state, RetimeState::kNone) << c.what;
        EXPECT_EQ(e.destination, path) << c.what; // never moved
        EXPECT_EQ(e.outcome, ImportOutcome::kAlreadyImported) << c.what;
        EXPECT_TRUE(HasReason(e.reason, *c.note)) << c.what << ": " << ReasonCodes(e.reason);
    }
}

// The place a retimed copy gets: the pattern's, numbered where another file has it, its own
// where that is the name; a copy made after it never takes it.
TEST(ImportRetime, ACopyToRetimeIsNumberedAsACopyIsAndKeepsItsOwnName) {
    const FileTimes wanted{kT, kT, kT + kHour};
    ImportPlan plan;
    ImportEntry moves = FoundBy(u"D:\\in\\2000-01-01\\REC001.WAV", wanted);
    moves.retime = {RetimeState::kToRetime, moves.destination, {}, kHash};
    moves.destination = moves.named;
    ImportEntry stays = FoundBy(u"D:\\in\\2026-01-01\\REC002.WAV", wanted);
    stays.named = stays.destination;
    stays.retime = {RetimeState::kToRetime, stays.destination, {}, kHash};
    ImportEntry copy;
    copy.folder = u"D:\\in\\2026-01-01";
    copy.destination = copy.named = copy.folder + u"\\REC001.WAV";
    plan.entries = {moves, stays, copy};
    AssignDestinations(plan, {FoldedPath(u"D:\\in\\2026-01-01\\rec001.wav"), FoldedPath(moves.retime.from),
                              FoldedPath(stays.retime.from)});
    EXPECT_EQ(plan.entries[0].destination, u"D:\\in\\2026-01-01\\REC001 (2).WAV");
    EXPECT_EQ(plan.entries[1].destination, u"D:\\in\\2026-01-01\\REC002.WAV");
    EXPECT_EQ(plan.entries[2].destination, u"D:\\in\\2026-01-01\\REC001 (3).WAV");

    const Clock clock{kT, 8 * kHour};
    SayRetimes(plan, clock);
    EXPECT_EQ(ReasonCodes(plan.entries[0].reason), "copy-to-retime,copy-was-at");
    EXPECT_EQ(ReasonCodes(plan.entries[1].reason), "copy-to-retime"); // it stays where it is
    EXPECT_EQ(SplitReasons(plan.entries[0].reason)[0].args,
              (std::vector<std::string>{FormatLocal(kT, clock, VolumeKind::kExact),
                                        FormatLocal(kT + kHour, clock, VolumeKind::kExact)}));
}

// The journals say which copies this program made: those recorded as imported with a hash, and
// each move at its new place (written before it is made). N lines give the names used instead.
TEST(ImportRetime, AJournalNamesTheCopiesItMadeAndMovedByTheNamesActuallyUsed) {
    const Clock clock{kT, 0};
    const FileTimes times{kT - kHour, kT, kT};
    const FileTimes moved{kT + kHour, kT, kT + 2 * kHour};
    std::string bytes = JournalHeaderLine({RunKind::kImport, kT, 0, u""}, u"D:\\in");
    bytes +=
        JournalCopyLine({0, VolumeKind::kExact, 1000, times, u"E:\\A.WAV", u"D:\\in\\A.WAV", u"D:\\in\\~t0"}, clock);
    bytes +=
        JournalCopyLine({1, VolumeKind::kExact, 1000, times, u"E:\\B.WAV", u"D:\\in\\B.WAV", u"D:\\in\\~t1"}, clock);
    bytes +=
        JournalCopyLine({2, VolumeKind::kExact, 1000, times, u"E:\\C.WAV", u"D:\\in\\C.WAV", u"D:\\in\\~t2"}, clock);
    bytes +=
        JournalCopyLine({4, VolumeKind::kExact, 1000, times, u"E:\\E.WAV", u"D:\\in\\E.WAV", u"D:\\in\\~t4"}, clock);
    bytes += JournalMoveLine(
        {3, VolumeKind::kFat, 2000, times, moved, kOtherHash, u"D:\\in\\old\\D.WAV", u"D:\\in\\new\\D.WAV"}, clock);
    bytes += JournalRenameLine(2, u"D:\\in\\C (3).WAV");
    bytes += JournalRenameLine(3, u"D:\\in\\new\\D (2).WAV");
    bytes += JournalImportLine(0, {ImportOutcome::kImported, Removal::kNotAsked, "", kHash});
    bytes += JournalImportLine(1, {ImportOutcome::kFailed, Removal::kNotAsked, "", ""});
    bytes += JournalImportLine(2, {ImportOutcome::kImported, Removal::kNotAsked, "", kHash});
    bytes += JournalImportLine(4, {ImportOutcome::kImported, Removal::kNotAsked, "", ""});
    const JournalContents journal = ReadJournal(bytes);
    ASSERT_TRUE(journal.valid);
    EXPECT_TRUE(journal.problems.empty()) << journal.problems.front();
    ASSERT_EQ(journal.moves.size(), 1u);
    const MoveEntry& m = journal.moves[0];
    EXPECT_EQ(m.index, 3u);
    EXPECT_EQ(m.volume, VolumeKind::kFat);
    EXPECT_EQ(m.size, 2000u);
    EXPECT_EQ(m.oldTimes, times);
    EXPECT_EQ(m.newTimes, moved);
    EXPECT_EQ(m.sha256, kOtherHash);
    EXPECT_EQ(m.from, u"D:\\in\\old\\D.WAV");
    EXPECT_EQ(m.to, u"D:\\in\\new\\D (2).WAV");
    EXPECT_EQ(journal.copies[2].destination, u"D:\\in\\C (3).WAV");

    MadeCopies made;
    AddMadeCopies(journal, made);
    EXPECT_EQ(made.count(FoldedPath(u"D:\\in\\A.WAV")), 1u);
    EXPECT_EQ(made.count(FoldedPath(u"D:\\in\\B.WAV")), 0u); // failed: not made
    EXPECT_EQ(made.count(FoldedPath(u"D:\\in\\C.WAV")), 0u); // it got another name
    EXPECT_EQ(made.count(FoldedPath(u"D:\\in\\E.WAV")), 0u); // no hash to know it by
    EXPECT_EQ(made.count(FoldedPath(u"D:\\in\\C (3).WAV")), 1u);
    // A move killed between its times and its place leaves it at either, with either times.
    EXPECT_EQ(made.count(FoldedPath(u"D:\\in\\new\\D (2).WAV")), 2u);
    EXPECT_EQ(made.count(FoldedPath(u"D:\\in\\old\\D.WAV")), 1u);
    const MadeCopy& a = made.find(FoldedPath(u"D:\\in\\A.WAV"))->second;
    EXPECT_EQ(a.sha256, kHash);
    EXPECT_EQ(a.source, u"E:\\A.WAV");
    EXPECT_EQ(a.path, u"D:\\in\\A.WAV");
    EXPECT_EQ(a.size, 1000u);

    // A name for no entry, or a move line cut short, is damage, not a name.
    const JournalContents bad = ReadJournal(JournalHeaderLine({RunKind::kImport, kT, 0, u""}, u"D:\\in") +
                                            JournalRenameLine(7, u"D:\\in\\X.WAV"));
    EXPECT_EQ(bad.problems.size(), 1u);
    // A journal of another run names no copy of an import.
    MadeCopies none;
    AddMadeCopies(ReadJournal(JournalHeaderLine({RunKind::kApply, kT, 0, u""})), none);
    EXPECT_TRUE(none.empty());
}

// A copy an earlier import made holds other bytes only where no record of its path holds what
// is there now: a path used again for another recording's copy is no change.
TEST(ImportRetime, ACopyHasChangedOnlyWhereNoRecordOfItsPathHoldsItsBytes) {
    MadeCopy first{kHash, {}, VolumeKind::kExact, u"D:\\in\\A.WAV", u"E:\\A.WAV", 1000};
    MadeCopy again = first;
    again.sha256 = kOtherHash;
    const std::string changed(64, 'c');
    EXPECT_FALSE(ChangedSinceMade({&first}, kHash));
    EXPECT_TRUE(ChangedSinceMade({&first}, changed));
    EXPECT_FALSE(ChangedSinceMade({&first, &again}, kOtherHash));
    EXPECT_TRUE(ChangedSinceMade({&first, &again}, changed));
    EXPECT_FALSE(ChangedSinceMade({&first}, std::nullopt)); // gone or unreadable: nothing told
    EXPECT_FALSE(ChangedSinceMade({}, changed));
    ImportEntry e;
    NoteChangedCopy(e, u"D:\\in\\A.WAV");
    ASSERT_EQ(ReasonCodes(e.reason), "earlier-copy-changed");
    EXPECT_EQ(SplitReasons(e.reason)[0].args, std::vector<std::string>{"D:\\in\\A.WAV"});
}

// Undo moves a copy back only where the run recorded the move with the bytes it moved, the copy
// still holds them, and its old place is free.
TEST(ImportRetime, UndoMovesBackOnlyARecordedMoveOfUnchangedBytesToAFreePlace) {
    const FileTimes old{kT - kHour, kT, kT};
    const FileTimes moved{kT + kHour, kT, kT + 2 * kHour};
    const MoveEntry m{
        4, VolumeKind::kExact, 1000, old, moved, kHash, u"D:\\in\\2000-01-01\\A.WAV", u"D:\\in\\2026-01-01\\A.WAV"};
    const ImportResult done{ImportOutcome::kAlreadyImported, Removal::kNotAsked, "", kHash};
    const FileNow there{1000, 0x20, moved};
    struct Case {
        const char* what;
        std::optional<ImportResult> result;
        std::optional<FileNow> copy;
        bool taken;
        MoveVerdict verdict;
    } cases[] = {
        {"moved, unchanged", done, there, false, MoveVerdict::kMoveBack},
        {"played since", done, FileNow{1000, 0x20, {moved.creation, kT + 9 * kHour, moved.lastWrite}}, false,
         MoveVerdict::kMoveBack},
        {"the run ended before it said", std::nullopt, there, false, MoveVerdict::kNotMoved},
        {"its move failed", ImportResult{ImportOutcome::kFailed, Removal::kNotAsked, "", ""}, there, false,
         MoveVerdict::kNotMoved},
        {"recorded with other bytes", ImportResult{ImportOutcome::kAlreadyImported, Removal::kNotAsked, "", kOtherHash},
         there, false, MoveVerdict::kNotMoved},
        {"gone", done, std::nullopt, false, MoveVerdict::kGone},
        {"another size", done, FileNow{999, 0x20, moved}, false, MoveVerdict::kChangedSince},
        {"made read-only", done, FileNow{1000, 0x21, moved}, false, MoveVerdict::kChangedSince},
        {"its old place taken", done, there, true, MoveVerdict::kOldPlaceTaken},
    };
    for (const Case& c : cases) {
        const MoveJudgement j = JudgeMove(m, c.result, c.copy, c.taken);
        EXPECT_EQ(j.verdict, c.verdict) << c.what;
        EXPECT_EQ(j.reason.empty(), c.verdict == MoveVerdict::kMoveBack) << c.what;
    }
    EXPECT_EQ(JudgeMoveBytes(m, kHash).verdict, MoveVerdict::kMoveBack);
    EXPECT_EQ(JudgeMoveBytes(m, kOtherHash).verdict, MoveVerdict::kChangedSince);
    EXPECT_EQ(JudgeMoveBytes(m, std::nullopt).verdict, MoveVerdict::kUnverified);
    EXPECT_TRUE(IsUndoFailure(MoveVerdict::kOldPlaceTaken));
    EXPECT_FALSE(IsUndoFailure(MoveVerdict::kNotMoved));
    EXPECT_FALSE(IsUndoFailure(MoveVerdict::kGone));

    // A move to or from outside the journal's FOLDER refuses the whole journal.
    for (const auto& [from, to] :
         {std::pair<std::u16string, std::u16string>{u"C:\\Windows\\A.WAV", m.to}, {m.from, u"D:\\other\\A.WAV"}}) {
        JournalContents journal;
        journal.valid = true;
        journal.version = 2;
        journal.header.kind = RunKind::kImport;
        journal.folder = u"D:\\in";
        journal.moves.push_back(m);
        journal.moves[0].from = from;
        journal.moves[0].to = to;
        EXPECT_TRUE(HasReason(ImportJournalProblem(journal), Why::kJournalCopyOutside)) << ToUtf8(from);
    }
}

} // namespace
} // namespace tollex::retime
