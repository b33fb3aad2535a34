/*
 * Checks how journal file names are built, parsed, recognised and ordered. JournalName and
 * ParseJournalName must be inverses for a start stamp, a sequence number and the partial flag.
 * IsJournalName is looser and looks only at the fixed start and ending, while JournalNameBefore
 * orders whole paths by the name at their end.
 */
#include "retimer/logic/journal_names.h"

#include "retimer/logic/utf.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace tollex::retime {
namespace {

TEST(JournalNames, ANameIsMadeAndReadBack) {
    const JournalStamp started{2026, 3, 1, 8, 15, 30, 42};
    EXPECT_EQ(JournalName(started, 0), u"retimer-20260301-081530-042-00.journal");
    EXPECT_EQ(JournalName(started, 7, true), u"retimer-20260301-081530-042-07.partial");
    for (const bool partial : {false, true})
        for (const int sequence : {0, 7, kJournalSequences - 1}) {
            // Going through both directions catches a field that is written and read with the same
            // wrong width only if the fixed strings above hold too, so both checks are needed.
            const auto parts = ParseJournalName(JournalName(started, sequence, partial));
            ASSERT_TRUE(parts) << sequence;
            EXPECT_EQ(parts->started, started);
            EXPECT_EQ(parts->sequence, sequence);
            EXPECT_EQ(parts->partial, partial);
        }
    // The largest value of every field still fits its fixed width: four digits of year, three of
    // milliseconds, two of sequence.
    const auto last = ParseJournalName(JournalName({9999, 12, 31, 23, 59, 59, 999}, 99));
    ASSERT_TRUE(last);
    EXPECT_EQ(last->started, (JournalStamp{9999, 12, 31, 23, 59, 59, 999}));
}

// Parsing is strict on length, separators, digits, letter case and ranges: month 13, day 00 and
// hour 24 are refused although their digits are well placed. A full path is refused too, so a
// caller must pass the bare name.
TEST(JournalNames, OtherNamesAreNotReadAsJournalNames) {
    for (std::u16string_view name :
         {u"", u"retimer-.journal", u"retimer-20260301-081530-042-00.journal.txt",
          u"retimer-20260301-081530-042-0.journal", u"retimer-2026030-081530-042-00.journal",
          u"retimer-20260301_081530-042-00.journal", u"retimer-2026030a-081530-042-00.journal",
          u"RETIMER-20260301-081530-042-00.journal", u"retimer-20261301-081530-042-00.journal",
          u"retimer-20260300-081530-042-00.journal", u"retimer-20260301-241530-042-00.journal",
          u"retimer-20260301-081530-042-00.tmp", u"mine.journal", u"C:\\j\\retimer-20260301-081530-042-00.journal"})
        EXPECT_FALSE(ParseJournalName(name)) << ToUtf8(name);
}

TEST(JournalNames, TheListsTakeWhatTheSearchFinds) {
    EXPECT_TRUE(IsJournalName(u"retimer-20260301-081530-042-00.journal"));
    EXPECT_TRUE(IsJournalName(u"retimer-anything.journal")); // listed; read from inside
    EXPECT_FALSE(IsJournalName(u"retimer-20260301-081530-042-00.partial"));
    EXPECT_FALSE(IsJournalName(u"mine.journal"));
    EXPECT_FALSE(IsJournalName(u"retimer-x.journal.bak"));
}

TEST(JournalNames, NamesSortAsTheRunsStarted) {
    // Made out of order: a later second, a later millisecond, a later day, a later sequence, a later year.
    const std::vector<JournalStamp> stamps = {{2026, 3, 1, 8, 15, 31, 0},  {2026, 3, 1, 8, 15, 30, 42},
                                              {2026, 3, 2, 0, 0, 0, 0},    {2025, 12, 31, 23, 59, 59, 999},
                                              {2026, 3, 1, 8, 15, 30, 41}, {2027, 1, 1, 0, 0, 0, 0}};
    std::vector<std::u16string> names;
    for (const JournalStamp& s : stamps)
        names.push_back(u"C:\\j\\" + JournalName(s, 0));
    // Same stamp as a name in C:\j but sequence 1. It must land right after that one and before
    // 08:15:31; comparing whole paths would put it last because of its drive letter.
    names.push_back(u"D:\\other\\" + JournalName({2026, 3, 1, 8, 15, 30, 42}, 1));
    std::sort(names.begin(), names.end(), [](const auto& a, const auto& b) { return JournalNameBefore(a, b); });
    const std::vector<std::u16string> expected = {
        u"C:\\j\\retimer-20251231-235959-999-00.journal", u"C:\\j\\retimer-20260301-081530-041-00.journal",
        u"C:\\j\\retimer-20260301-081530-042-00.journal", u"D:\\other\\retimer-20260301-081530-042-01.journal",
        u"C:\\j\\retimer-20260301-081531-000-00.journal", u"C:\\j\\retimer-20260302-000000-000-00.journal",
        u"C:\\j\\retimer-20270101-000000-000-00.journal"};
    EXPECT_EQ(names, expected);
}

} // namespace
} // namespace tollex::retime
