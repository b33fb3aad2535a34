/*
 * Gives made-up recordings to CheckClock and compares the order, stretches, findings and verdicts
 * that come back. Facts builds the input from a short Rec, and Describe turns a result into text,
 * so a case can be a few recordings and the lines expected of them. Indexes in a result point into
 * the vector that was passed, or into the memory where marked as remembered. Further tests cover
 * the offsets that fit a stretch between its neighbours, and the report's rows. Times are set
 * against a fixed present, so the machine's own clock and zone play no part.
 */
#include "retimer/logic/clock_check.h"

#include "core/civil_time.h"
#include "retimer/logic/reason_texts.h"
#include "retimer/logic/report.h"
#include "retimer/logic/utf.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

namespace tollex::retime {
namespace {

constexpr Ticks kMinute = 60 * kSecond;
constexpr Ticks kHour = 60 * kMinute;
constexpr Ticks kCst = 8 * kHour;

// Wall times in UTC+8, as the recorder's FAT disk reads them here.
Ticks Cst(int y, int mo, int d, int h, int mi, int s) { return DateTimeToTicks({y, mo, d, h, mi, s}) - kCst; }

// Noon in UTC+8. The recordings dated 2025 and 2026 lie before it, and the future cases are built
// from its utcNow.
const Clock kNow{Cst(2027, 1, 4, 12, 0, 0), kCst};

// A recording is given by its end, which is its last write; where the length is known, its start
// is the end minus that length.
struct Rec {
    std::u16string path;
    Ticks end;
    int seconds = -1; // its length; -1: not read
};

FileFacts Facts(const Rec& r) {
    FileFacts f;
    f.path = r.path;
    // The three times are equal, so no result here depends on which of them is read.
    f.times = {r.end, r.end, r.end};
    f.volume = VolumeKind::kFat;
    // Zero counts as a length that was read; only a negative number stands for a missing one.
    if (r.seconds >= 0)
        f.length = {true, r.seconds * kSecond, ""};
    else
        f.length = {false, 0, "not read"};
    return f;
}

// Without a backslash the search gives npos, and adding 1 wraps to 0, so the whole path is the
// name.
std::string NameOf(std::u16string_view path) { return ToUtf8(path.substr(path.find_last_of(u'\\') + 1)); }

// A kind other than the first two prints as "future", so a new one would need its own word here.
const char* DateWord(DateKind d) {
    return d == DateKind::kPlausible ? "plausible" : d == DateKind::kDefault ? "default" : "future";
}
const char* VerdictWord(StretchVerdict v) {
    return v == StretchVerdict::kRight ? "right" : v == StretchVerdict::kWrong ? "wrong" : "undecided";
}

// Every stretch as a line, then every recording with a finding, so that a case reads as its
// expectation.
std::string Describe(const ClockCheck& check, const std::vector<FileFacts>& files,
                     const std::vector<RememberedRecording>& memory) {
    std::string text;
    for (const ClockStretch& s : check.stretches) {
        // The folder ends with its separator, which is cut off first: "E:\R\" becomes "E:\R", and
        // NameOf then gives "R". With the separator left on, the name would be empty.
        text += NameOf(s.folder.substr(0, s.folder.size() - 1)) + " #" + std::to_string(s.number) + " " +
                NameOf(files[s.first].path) + ".." + NameOf(files[s.last].path) + " " + std::to_string(s.count) + " " +
                DateWord(s.date) + " " + VerdictWord(s.verdict);
        // The gap is printed only for a stretch that ran back. The index of the recording before
        // it belongs to the memory or to the files, depending on remembered, and mixing the two
        // would name the wrong recording.
        if (s.ranBackFrom)
            text += " back " + std::to_string(s.gap / kSecond) + "s from " +
                    (s.ranBackFrom->remembered ? "memory " + NameOf(memory[s.ranBackFrom->index].path)
                                               : NameOf(files[s.ranBackFrom->index].path));
        text += "\n";
    }
    // Walks the check's order and not the files', so the findings come out in path order although
    // the input is reversed.
    for (const std::size_t i : check.order)
        if (check.recordings[i].findings)
            text += NameOf(files[i].path) + ": " + FindingsTokens(check.recordings[i].findings) + "\n";
    return text;
}

struct Case {
    const char* what;
    std::vector<Rec> recordings; // given in reverse, so the order is the check's own
    std::vector<RememberedRecording> memory;
    std::string expected;
};

// An ordinary working time well inside the plausible dates; cases move away from it by minutes,
// hours or days.
const Ticks kDay1 = Cst(2026, 3, 10, 10, 0, 0);

// A gap runs from the end of the recording before to the start of this one. In the case of two
// resets, REC2 ends 3,600 seconds before REC1 and lasts 60, so it ran back 3,660. In the FAT case
// REC2 ends at +60 s and lasts 62, so it starts 2 s before REC1's end and stays in its stretch;
// REC3 ends at +120 s and lasts 63, so it starts at +57 s, 3 s before REC2's end, and opens a new
// one.
TEST(ClockCheck, CasesOfRecordersAndTheirClocks) {
    // The expected verdicts follow a pattern. A default or future date makes a stretch wrong by
    // itself. When one plausible stretch runs back from another, nothing tells which is true, so
    // both are undecided. A plausible stretch that runs back from a remembered recording is wrong,
    // because the remembered end is taken as true, and one that follows a wrong stretch can still
    // be right.
    const std::vector<Case> cases = {
        {"REC9 before REC10, numbers compared as numbers",
         {{u"E:\\R\\REC9.WAV", kDay1, 60},
          {u"E:\\R\\REC10.WAV", kDay1 + 5 * kMinute, 60},
          {u"E:\\R\\REC1.WAV", kDay1 - 10 * kMinute, 60},
          {u"E:\\R\\rec011.wav", kDay1 + 9 * kMinute, 60}},
         {},
         "R #1 REC1.WAV..rec011.wav 4 plausible right\n"},
        {"names of other letters are another sequence",
         {{u"E:\\R\\REC001.WAV", kDay1, 60},
          {u"E:\\R\\VOICE001.WAV", kDay1 - 2 * kHour, 60},
          {u"E:\\R\\VOICE002.WAV", kDay1 - kHour, 60}},
         {},
         "R #1 REC001.WAV..REC001.WAV 1 plausible right\n"
         "R #2 VOICE001.WAV..VOICE002.WAV 2 plausible right\n"},
        {"a length missing: the start is the last write",
         {{u"E:\\R\\REC1.WAV", kDay1},
          {u"E:\\R\\REC2.WAV", kDay1 + 30 * kSecond, 60},
          {u"E:\\R\\REC3.WAV", kDay1 + kMinute}},
         {},
         "R #1 REC1.WAV..REC1.WAV 1 plausible undecided\n"
         "R #2 REC2.WAV..REC3.WAV 2 plausible undecided back 30s from REC1.WAV\n"
         "REC2.WAV: ran-back\n"},
        {"equal times",
         {{u"E:\\R\\REC1.WAV", kDay1}, {u"E:\\R\\REC2.WAV", kDay1}, {u"E:\\R\\REC3.WAV", kDay1}},
         {},
         "R #1 REC1.WAV..REC3.WAV 3 plausible right\n"},
        {"a reset to exactly the previous day",
         {{u"E:\\R\\REC1.WAV", kDay1, 60},
          {u"E:\\R\\REC2.WAV", kDay1 - kDay + kMinute, 60},
          {u"E:\\R\\REC3.WAV", kDay1 - kDay + 3 * kMinute, 60}},
         {},
         "R #1 REC1.WAV..REC1.WAV 1 plausible undecided\n"
         "R #2 REC2.WAV..REC3.WAV 2 plausible undecided back 86400s from REC1.WAV\n"
         "REC2.WAV: ran-back\n"},
        {"two resets",
         {{u"E:\\R\\REC1.WAV", kDay1, 60},
          {u"E:\\R\\REC2.WAV", kDay1 - kHour, 60},
          {u"E:\\R\\REC3.WAV", kDay1 - 2 * kHour, 60},
          {u"E:\\R\\REC4.WAV", kDay1 - 2 * kHour + 5 * kMinute, 60}},
         {},
         "R #1 REC1.WAV..REC1.WAV 1 plausible undecided\n"
         "R #2 REC2.WAV..REC2.WAV 1 plausible undecided back 3660s from REC1.WAV\n"
         "R #3 REC3.WAV..REC4.WAV 2 plausible undecided back 3660s from REC2.WAV\n"
         "REC2.WAV: ran-back\nREC3.WAV: ran-back\n"},
        {"FAT's 2 seconds: 2 s before the end is one clock, 3 s is a run back",
         {{u"E:\\R\\REC1.WAV", kDay1},
          {u"E:\\R\\REC2.WAV", kDay1 + kMinute, 62},
          {u"E:\\R\\REC3.WAV", kDay1 + 2 * kMinute, 63}},
         {},
         "R #1 REC1.WAV..REC2.WAV 2 plausible undecided\n"
         "R #2 REC3.WAV..REC3.WAV 1 plausible undecided back 3s from REC2.WAV\n"
         "REC3.WAV: ran-back\n"},
        {"several folders: each its own sequences and numbers",
         {{u"E:\\A\\REC1.WAV", kDay1, 60},
          {u"E:\\A\\REC2.WAV", kDay1 + kHour, 60},
          {u"E:\\B\\REC1.WAV", kDay1 + 10 * kMinute, 60},
          {u"E:\\B\\REC2.WAV", Cst(2000, 1, 1, 0, 5, 0), 60}},
         {},
         "A #1 REC1.WAV..REC2.WAV 2 plausible right\n"
         "B #1 REC1.WAV..REC1.WAV 1 plausible right\n"
         "B #2 REC2.WAV..REC2.WAV 1 default wrong back 826452360s from REC1.WAV\n"
         "REC2.WAV: ran-back,default-date\n"},
        {"a gap in numbering: REC013 follows REC011",
         {{u"E:\\R\\REC011.WAV", kDay1, 60}, {u"E:\\R\\REC013.WAV", kDay1 - 30 * kMinute, 60}},
         {},
         "R #1 REC011.WAV..REC011.WAV 1 plausible undecided\n"
         "R #2 REC013.WAV..REC013.WAV 1 plausible undecided back 1860s from REC011.WAV\n"
         "REC013.WAV: ran-back\n"},
        {"the factory date, then the clock set",
         {{u"E:\\R\\REC1.WAV", Cst(2000, 1, 1, 0, 5, 0), 60},
          {u"E:\\R\\REC2.WAV", Cst(2000, 1, 1, 0, 9, 0), 60},
          {u"E:\\R\\REC3.WAV", kDay1, 60}},
         {},
         "R #1 REC1.WAV..REC2.WAV 2 default wrong\n"
         "R #2 REC3.WAV..REC3.WAV 1 plausible right\n"
         "REC1.WAV: default-date\nREC2.WAV: default-date\n"},
        {"the default date is the wall time: 04:00 on 1 January 2005 in UTC+8 is 2004 in UTC",
         {{u"E:\\R\\REC1.WAV", Cst(2005, 1, 1, 4, 0, 0), 60}, {u"E:\\R\\REC2.WAV", Cst(2004, 12, 31, 23, 59, 0)}},
         {},
         "R #1 REC1.WAV..REC1.WAV 1 plausible right\n"
         "R #2 REC2.WAV..REC2.WAV 1 default wrong back 14460s from REC1.WAV\n"
         "REC2.WAV: ran-back,default-date\n"},
        {"future: more than an hour ahead of the PC; then the clock put right",
         {{u"E:\\R\\REC1.WAV", kNow.utcNow + 2 * kHour},
          {u"E:\\R\\REC2.WAV", kNow.utcNow + kHour},
          {u"E:\\R\\REC3.WAV", kNow.utcNow + kHour + kSecond}},
         {},
         "R #1 REC1.WAV..REC1.WAV 1 future wrong\n"
         "R #2 REC2.WAV..REC2.WAV 1 plausible right back 3600s from REC1.WAV\n"
         "R #3 REC3.WAV..REC3.WAV 1 future wrong\n"
         "REC1.WAV: future\nREC2.WAV: ran-back\nREC3.WAV: future\n"},
        {"the memory's last recording: gone, it is the one before; its corrected end is true",
         {{u"E:\\R\\REC011.WAV", kDay1 - kDay, 60}, {u"E:\\R\\REC012.WAV", kDay1 - kDay + kMinute, 60}},
         {{u"E:\\R\\REC010.WAV", kDay1}},
         "R #1 REC011.WAV..REC012.WAV 2 plausible wrong back 86460s from memory REC010.WAV\n"
         "REC011.WAV: ran-back\n"},
        {"the memory: a later number, another sequence, and one still listed are not before",
         {{u"E:\\R\\REC011.WAV", kDay1 - kDay, 60}, {u"E:\\R\\REC012.WAV", kDay1 - kDay + kMinute, 60}},
         {{u"E:\\R\\REC013.WAV", kDay1},
          {u"E:\\R\\VOICE010.WAV", kDay1},
          {u"E:\\Q\\REC010.WAV", kDay1},
          {u"E:\\R\\rec011.wav", kDay1}},
         "R #1 REC011.WAV..REC012.WAV 2 plausible right\n"},
        {"the memory after the recording it was imported with: followed in time, no finding",
         {{u"E:\\R\\REC011.WAV", kDay1 + kHour, 60}},
         {{u"E:\\R\\REC010.WAV", kDay1}},
         "R #1 REC011.WAV..REC011.WAV 1 plausible right\n"},
    };
    for (const Case& c : cases) {
        std::vector<FileFacts> files;
        for (auto r = c.recordings.rbegin(); r != c.recordings.rend(); ++r)
            files.push_back(Facts(*r));
        const ClockCheck check = CheckClock(files, kNow, c.memory);
        EXPECT_EQ(Describe(check, files, c.memory), c.expected) << c.what;
        std::size_t with = 0;
        // Counts the recordings with findings again, one for each however many findings it has, to
        // check the total that CheckClock keeps.
        for (const RecordingClock& r : check.recordings)
            with += r.findings != 0;
        EXPECT_EQ(check.withFindings, with) << c.what;
    }
}

TEST(ClockCheck, EachRecordingKnowsItsStretchAndTheOneBefore) {
    // Listed as REC2, REC1, NOTE, so the path order is 2, 1, 0: NOTE sorts before the REC names,
    // and REC1 before REC2.
    const std::vector<FileFacts> files = {Facts({u"E:\\R\\REC2.WAV", kDay1 - kDay, 60}),
                                          Facts({u"E:\\R\\REC1.WAV", kDay1, 60}), Facts({u"E:\\R\\NOTE.WAV", kDay1})};
    const ClockCheck check = CheckClock(files, kNow);
    ASSERT_EQ(check.order, (std::vector<std::size_t>{2, 1, 0}));
    const RecordingClock& rec2 = check.recordings[0];
    // The recording before is an index into files: 1 is REC1, not the place it has in the order.
    EXPECT_EQ(rec2.before.index, 1u);
    EXPECT_FALSE(rec2.before.remembered);
    EXPECT_EQ(rec2.start, kDay1 - kDay - kMinute);
    // REC1 ends at kDay1 and REC2 starts a day and a minute earlier, its own length included.
    EXPECT_EQ(rec2.gap, kDay + kMinute);
    EXPECT_EQ(check.recordings[1].before.index, kNoRecording); // NOTE.WAV has no number
    ASSERT_EQ(check.stretches.size(), 3u);
    EXPECT_EQ(check.stretches[rec2.stretch].first, 0u);
    // NOTE.WAV has a stretch to itself, numbered 1 as it sorts first; REC1 then has number 2 and
    // REC2 number 3. Numbers start at 1, while the stretch index of a recording starts at 0.
    EXPECT_EQ(check.stretches[check.recordings[2].stretch].number, 1u);
    EXPECT_EQ(check.stretches[rec2.stretch].number, 3u);
}

// A link (or a file changed since it was listed) is not checked, and is not the one before.
TEST(ClockCheck, FilesTheListingLeftAloneAreNotChecked) {
    std::vector<FileFacts> files = {Facts({u"E:\\R\\REC1.WAV", kDay1, 60}),
                                    Facts({u"E:\\R\\REC2.WAV", Cst(2000, 1, 1, 0, 0, 0), 60}),
                                    Facts({u"E:\\R\\REC3.WAV", kDay1 + kHour, 60})};
    // Any text in skip takes the file out of the check. Its date in 2000 would otherwise break the
    // sequence and add a finding.
    files[1].skip = "a reparse point (link); not followed";
    const ClockCheck check = CheckClock(files, kNow);
    EXPECT_EQ(check.unchecked, 1u);
    EXPECT_EQ(check.withFindings, 0u);
    EXPECT_EQ(check.recordings[1].findings, 0u);
    // A file left out belongs to no stretch, so code that looks up a recording's stretch must test
    // for kNoRecording first.
    EXPECT_EQ(check.recordings[1].stretch, kNoRecording);
    // REC3 is compared with REC1 across the file left out, and the two make one stretch of 2.
    EXPECT_EQ(check.recordings[2].before.index, 0u);
    ASSERT_EQ(check.stretches.size(), 1u);
    EXPECT_EQ(check.stretches[0].count, 2u);
    EXPECT_EQ(check.stretches[0].verdict, StretchVerdict::kRight);
}

// A day of 100,000 recordings, shuffled: the clock reset to the factory date at 40,000 and put
// back to the right date at 70,000; then one more reset of an hour. Found in the recorder's order.
TEST(ClockCheck, AHundredThousandRecordings) {
    constexpr int kCount = 100'000;
    std::vector<FileFacts> files;
    files.reserve(kCount);
    const Ticks start = Cst(2025, 6, 1, 0, 0, 0);
    for (int i = 0; i < kCount; ++i) {
        // Each recording lasts 5 seconds and begins 10 seconds after the one before, which leaves
        // 5 seconds of silence between them. The whole run takes 1,000,000 seconds, a little over
        // eleven and a half days.
        Ticks end = start + i * 10 * kSecond + 5 * kSecond;
        // The first of these ends exactly at midnight on 1 January 2000, so it starts in 1999, and
        // it must still count as having the factory date.
        if (i >= 40'000 && i < 70'000)
            end = Cst(2000, 1, 1, 0, 0, 0) + (i - 40'000) * 10 * kSecond;
        if (i >= 90'000)
            end -= kHour;
        // The numbers are not padded with zeros, so REC10 sorts before REC2 as plain text and only
        // comparing them as numbers gives the right order.
        files.push_back(Facts({u"E:\\RECORD\\REC" + FromUtf8Lenient(std::to_string(i + 1)) + u".WAV", end, 5}));
    }
    // A fixed seed, so that a failure can be repeated.
    std::shuffle(files.begin(), files.end(), std::mt19937(7));
    const ClockCheck check = CheckClock(files, kNow);
    // An assertion, because the loop below indexes four stretches.
    ASSERT_EQ(check.stretches.size(), 4u);
    const auto number = [&](std::size_t index) {
        const std::string name = NameOf(files[index].path);
        // Skips "REC" and reads up to the '.', so REC40001.WAV gives 40,001.
        return std::stoi(name.substr(3));
    };
    // Names count from 1 and i from 0, so the reset at i = 40,000 shows up as recording 40,001.
    const int firsts[] = {1, 40'001, 70'001, 90'001};
    const std::size_t counts[] = {40'000, 30'000, 20'000, 10'000};
    // The third stretch has no finding of its own, but the fourth runs back from it, and either of
    // the two could be the true one.
    const StretchVerdict verdicts[] = {StretchVerdict::kRight, StretchVerdict::kWrong, StretchVerdict::kUndecided,
                                       StretchVerdict::kUndecided};
    for (std::size_t s = 0; s < 4; ++s) {
        EXPECT_EQ(number(check.stretches[s].first), firsts[s]) << s;
        EXPECT_EQ(number(check.stretches[s].last), firsts[s] + int(counts[s]) - 1) << s;
        EXPECT_EQ(check.stretches[s].count, counts[s]) << s;
        EXPECT_EQ(check.stretches[s].number, s + 1);
        EXPECT_EQ(check.stretches[s].verdict, verdicts[s]) << s;
    }
    EXPECT_EQ(check.stretches[1].findings, unsigned(kRanBack | kDefaultDate));
    EXPECT_FALSE(check.stretches[2].ranBackFrom); // from the factory date forward
    ASSERT_TRUE(check.stretches[3].ranBackFrom);
    // Recording 90,000 ends at 899,995 seconds and the next starts at 900,000 - 3,600 = 896,400,
    // so it ran back 3,595 seconds, which is an hour less the 5 seconds of silence.
    EXPECT_EQ(check.stretches[3].gap, kHour - 5 * kSecond);
    // The 30,000 are those with the factory date; the first of them also ran back but counts once.
    // The other one is recording 90,001. The jump forward to the right date at 70,001 is no
    // finding.
    EXPECT_EQ(check.withFindings, 30'000u + 1);
    // An assertion stops at the first wrong place, where an expectation could report tens of
    // thousands.
    for (std::size_t p = 1; p < check.order.size(); ++p)
        ASSERT_EQ(number(check.order[p]), number(check.order[p - 1]) + 1);
}

// The stretch between two whose true times are known, and the offsets that keep it there.
TEST(ClockCheck, RangeBetweenTwoKnownStretchesAndTheOffsetsInsideIt) {
    const std::vector<FileFacts> files = {
        Facts({u"E:\\R\\REC1.WAV", kDay1, 60}),                     // right
        Facts({u"E:\\R\\REC2.WAV", Cst(2000, 1, 1, 0, 10, 0), 60}), // factory date, 10 minutes
        Facts({u"E:\\R\\REC3.WAV", Cst(2000, 1, 1, 0, 20, 0), 60}),
        Facts({u"E:\\R\\REC4.WAV", kDay1 + kHour, 60}), // set right again
    };
    const ClockCheck check = CheckClock(files, kNow);
    ASSERT_EQ(check.stretches.size(), 3u);
    const ClockStretch& wrong = check.stretches[1];
    // The stretch runs from the start of REC2, a minute before its end at 00:10, to the end of
    // REC3 at 00:20, which is 11 minutes in all.
    EXPECT_EQ(wrong.start, Cst(2000, 1, 1, 0, 9, 0));
    EXPECT_EQ(wrong.end, Cst(2000, 1, 1, 0, 20, 0));

    // The number after each neighbour is the offset that makes its times true, and 0 means they
    // are right as they stand. The room between runs from the end of the earlier one to the start
    // of the later one, here 59 minutes.
    const StretchRange range = RangeBetween(&check.stretches[0], 0, &check.stretches[2], 0);
    EXPECT_EQ(range.after, kDay1);
    EXPECT_EQ(range.before, kDay1 + kHour - kMinute);
    const OffsetRange offsets = OffsetsInside(wrong, range);
    ASSERT_TRUE(offsets.lowest && offsets.highest);
    EXPECT_TRUE(offsets.possible);
    // The lowest offset puts the stretch's start at the end of the one before, and the highest
    // puts its end at the start of the one after. The tolerance widens both ends, as it does when
    // recordings are compared.
    EXPECT_EQ(*offsets.lowest, kDay1 - kClockTolerance - wrong.start);
    EXPECT_EQ(*offsets.highest, kDay1 + kHour - kMinute + kClockTolerance - wrong.end);
    EXPECT_TRUE(KeepsInside(wrong, *offsets.lowest, range));
    EXPECT_TRUE(KeepsInside(wrong, *offsets.highest, range));
    // One tick beyond either limit must fail, so both limits are themselves inside and KeepsInside
    // agrees with OffsetsInside exactly.
    EXPECT_FALSE(KeepsInside(wrong, *offsets.lowest - 1, range));
    EXPECT_FALSE(KeepsInside(wrong, *offsets.highest + 1, range));

    // The later one corrected by a reference, the earlier unknown: only an upper bound.
    const StretchRange open = RangeBetween(nullptr, 0, &check.stretches[2], -kMinute);
    EXPECT_FALSE(open.after);
    EXPECT_EQ(open.before, kDay1 + kHour - 2 * kMinute);
    // With no earlier neighbour there is no lower bound, so even a thousand days back is accepted.
    EXPECT_TRUE(KeepsInside(wrong, -1000 * kDay, open));

    // Longer than the room between: no offset keeps it.
    const StretchRange narrow = RangeBetween(kDay1, kDay1 + 5 * kMinute);
    // Eleven minutes cannot fit into five, so the lowest offset would lie above the highest.
    EXPECT_FALSE(OffsetsInside(wrong, narrow).possible);
    // Even with its start put exactly at kDay1, the stretch ends six minutes past the room.
    EXPECT_FALSE(KeepsInside(wrong, kDay1 - wrong.start, narrow));
}

// Without findings the text is "ok" and not empty. The tokens come in a fixed order with ran-back
// first, so equal findings give equal text.
TEST(ClockCheck, ReportTokens) {
    EXPECT_EQ(FindingsTokens(0), "ok");
    EXPECT_EQ(FindingsTokens(kRanBack), "ran-back");
    EXPECT_EQ(FindingsTokens(kRanBack | kDefaultDate), "ran-back,default-date");
    EXPECT_EQ(FindingsTokens(kFuture | kRanBack), "ran-back,future");
}

// Splits a row at its tabs and keeps empty cells, so "a", a tab, another tab and "b" give three.
// The last cell is cut one character short because a row ends with a line break; a row without one
// would lose a character of its text.
std::vector<std::string> Cells(const std::string& row) {
    std::vector<std::string> cells;
    std::size_t start = 0;
    for (std::size_t tab; (tab = row.find('\t', start)) != row.npos; start = tab + 1)
        cells.push_back(row.substr(start, tab - start));
    cells.push_back(row.substr(start, row.size() - start - 1));
    return cells;
}

// The other reports' columns, the file unchanged, then its stretch and its findings.
TEST(ClockCheck, ReportRowsInTheOtherReportsColumns) {
    // The shared columns are taken from ReportHeader itself, so a column added there must also
    // appear in the clock report, before the two at the end.
    const auto header = Cells(ClockReportHeader());
    auto plain = Cells(ReportHeader());
    plain.push_back("stretch");
    plain.push_back("clock");
    EXPECT_EQ(header, plain);
    const FileFacts f = Facts({u"E:\\R\\REC2.WAV", Cst(2000, 1, 1, 0, 10, 0), 61});
    // The tab inside this text must become a space; left in, it would add a cell and push the
    // later columns out of place.
    const auto row = Cells(ClockReportRow(f, kNow, 12, kRanBack | kDefaultDate, "wrong:\tthe factory date"));
    ASSERT_EQ(row.size(), header.size());
    EXPECT_EQ(row[0], "E:\\R\\REC2.WAV");
    EXPECT_EQ(row[1], "61.000");
    // Columns 2 to 7 show one and the same local time, since the file's times are equal and a
    // check changes none of them.
    for (std::size_t i = 2; i < 8; ++i)
        EXPECT_EQ(row[i], "2000-01-01 00:10:00") << header[i];
    EXPECT_EQ(row[8], "unchanged");
    EXPECT_EQ(row[9], "wrong: the factory date");
    EXPECT_EQ(row[10], ""); // words of the clock check's own, no code
    EXPECT_EQ(row[11], "12");
    EXPECT_EQ(row[12], "ran-back,default-date");
    EXPECT_EQ(Cells(ClockReportRow(Facts({u"E:\\R\\REC3.WAV", kDay1}), kNow, 1, 0, ""))[12], "ok");
    // Giving a Reason in place of plain words makes the row a skipped one, with both the reason's
    // text and its code. The stretch and clock cells are then empty, not "0" and "ok", so a file
    // left out does not read as one that passed.
    const auto skipped = Cells(ClockReportRow(f, kNow, 0, 0, Reason(Why::kLinkNotFollowed)));
    ASSERT_EQ(skipped.size(), header.size());
    EXPECT_EQ(skipped[8], "skipped");
    EXPECT_EQ(skipped[9], ReasonText(Reason(Why::kLinkNotFollowed)));
    EXPECT_EQ(skipped[10], "link-not-followed");
    EXPECT_EQ(skipped[11], "");
    EXPECT_EQ(skipped[12], "");
}

} // namespace
} // namespace tollex::retime
