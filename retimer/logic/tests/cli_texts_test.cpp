/*
 * Checks the command line's message tables for completeness and for agreement between languages,
 * then checks how Say fills in a message. English is the yardstick: the other tables must use the
 * same placeholders as it does. A new Said value therefore needs its words in all three tables
 * before these tests pass.
 */
#include "retimer/logic/cli_texts.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace tollex::retime {
namespace {

constexpr Language kLanguages[] = {Language::kSimplified, Language::kTraditional, Language::kEnglish};

// Collects the placeholders, taking three characters from each '{', so it fits places of one
// digit. The characters are sorted, so "{2} {1}" and "{1} {2}" compare equal and a language may
// reorder its arguments.
std::string Places(std::string_view text) {
    std::string places;
    for (auto open = text.find('{'); open != text.npos; open = text.find('{', open + 1))
        places += text.substr(open, 3);
    std::sort(places.begin(), places.end());
    return places;
}

// Every message of the command line has its words in every language, with the same arguments.
TEST(CliTexts, EveryMessageHasWordsInEveryLanguage) {
    for (const Language language : kLanguages) {
        const auto table = CliTable(language);
        // With exactly one entry for each value below, an equal size also rules out entries for
        // unknown values.
        EXPECT_EQ(table.size(), kSaidCount) << LanguageName(language);
        for (std::size_t i = 0; i < kSaidCount; ++i) {
            const Said said = static_cast<Said>(i);
            const auto n =
                std::count_if(table.begin(), table.end(), [&](const SaidWords& w) { return w.said == said; });
            // An assertion, because the search below is dereferenced without a test for the end.
            ASSERT_EQ(n, 1) << SaidName(said) << " in " << LanguageName(language);
            const auto words =
                std::find_if(table.begin(), table.end(), [&](const SaidWords& w) { return w.said == said; });
            const auto english = std::find_if(CliTable(Language::kEnglish).begin(), CliTable(Language::kEnglish).end(),
                                              [&](const SaidWords& w) { return w.said == said; });
            EXPECT_FALSE(std::string_view(words->text).empty()) << SaidName(said);
            EXPECT_EQ(Places(words->text), Places(english->text)) << SaidName(said) << " in " << LanguageName(language);
        }
    }
}

TEST(CliTexts, ArgumentsTakeTheirPlacesOnce) {
    // The "{2}" inside the first argument must survive: text put in is not searched for places
    // again, or the path would read "D:\5.txt".
    EXPECT_EQ(Say(Said::kReportNotWritten, Language::kEnglish, {"D:\\{2}.txt", "5"}),
              "retimer: the report D:\\{2}.txt cannot be written (error 5)");
    EXPECT_EQ(Say(Said::kImportStopped, Language::kTraditional, {"x"}), "retimer：匯入中止了：x");
    EXPECT_EQ(Say(Said::kCreationChange, Language::kSimplified, {"a", "b"}), "创建时间 a -> b");
}

} // namespace
} // namespace tollex::retime
