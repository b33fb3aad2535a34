// The clock check's order of the recordings is PathBefore's whatever order the listing gives them
// in: already sorted (a plan's), reversed or shuffled, with folders spelt in other cases or with
// '/', numbers of other widths.
#include "retimer/logic/clock_check.h"

#include "core/civil_time.h"
#include "retimer/logic/natural_order.h"
#include "retimer/logic/utf.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

namespace tollex::retime {
namespace {

// A fixed present, months after the recordings made below, so none of them counts as lying in the
// future.
const Clock kNow{DateTimeToTicks({2027, 1, 4, 4, 0, 0}), 8 * 3600 * kSecond};

// The order holds indexes into the vector that was checked, so the same vector must be passed
// here. Paths, unlike indexes, can be compared between listings.
std::vector<std::string> Paths(const ClockCheck& check, const std::vector<FileFacts>& files) {
    std::vector<std::string> paths;
    for (const std::size_t i : check.order)
        paths.push_back(ToUtf8(files[i].path));
    return paths;
}

// The stretches by their first and last recordings' paths and their counts.
std::vector<std::string> Stretches(const ClockCheck& check, const std::vector<FileFacts>& files) {
    // The first and last indexes of a stretch change with each shuffle; their paths, count and
    // number should not.
    std::vector<std::string> stretches;
    for (const ClockStretch& s : check.stretches)
        stretches.push_back(ToUtf8(files[s.first].path) + ".." + ToUtf8(files[s.last].path) + " " +
                            std::to_string(s.count) + " #" + std::to_string(s.number));
    return stretches;
}

// PathBefore sorts one listing to give the expected order. The check of that sorted listing then
// gives the expected stretches for the reversed and shuffled ones.
TEST(ClockCheckOrder, ThePathsOrderWhateverTheListingsOrder) {
    const std::u16string names[] = {
        u"E:\\A10\\REC1.WAV",    u"E:\\A2\\REC3.WAV", u"E:\\A2\\REC10.WAV",  u"E:\\A2\\rec9.wav",  u"E:\\R\\REC4.WAV",
        u"E:\\r\\REC5.WAV",      u"E:/R/REC7.WAV",    u"E:\\R\\REC006.WAV",  u"E:\\R\\VOICE1.WAV", u"E:\\R\\NOTE.WAV",
        u"E:\\R\\SUB\\REC1.WAV", u"E:\\R2\\REC1.WAV", u"E:\\A2\\REC0011.WAV"};
    std::vector<FileFacts> sorted;
    Ticks end = DateTimeToTicks({2026, 3, 10, 2, 0, 0});
    for (const std::u16string& name : names) {
        FileFacts f;
        f.path = name;
        f.times = {end, end, end};
        // Times rise in the order of the names above, not in path order: rec9.wav ends a minute
        // after REC10.WAV though its number comes first. The stretches therefore depend on the
        // order being right.
        end += 60 * kSecond;
        sorted.push_back(f);
    }
    std::sort(sorted.begin(), sorted.end(),
              [](const FileFacts& a, const FileFacts& b) { return PathBefore(a.path, b.path); });
    std::vector<std::string> expected;
    for (const FileFacts& f : sorted)
        expected.push_back(ToUtf8(f.path));
    const ClockCheck inOrder = CheckClock(sorted, kNow);
    EXPECT_EQ(Paths(inOrder, sorted), expected);
    const std::vector<std::string> stretches = Stretches(inOrder, sorted);

    std::vector<std::vector<FileFacts>> listings = {std::vector<FileFacts>(sorted.rbegin(), sorted.rend())};
    for (unsigned seed = 1; seed <= 20; ++seed) {
        listings.push_back(sorted);
        // The seeds are fixed, so a failing shuffle comes back on the next run with the same
        // standard library.
        std::shuffle(listings.back().begin(), listings.back().end(), std::mt19937(seed));
    }
    for (const std::vector<FileFacts>& files : listings) {
        const ClockCheck check = CheckClock(files, kNow);
        // The indexes belong to this listing, so it is looked up in files and not in sorted.
        EXPECT_EQ(Paths(check, files), expected);
        EXPECT_EQ(Stretches(check, files), stretches);
    }
}

} // namespace
} // namespace tollex::retime
