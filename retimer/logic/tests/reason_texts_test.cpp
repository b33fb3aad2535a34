/*
 * Checks the whole path of a reason: it is built from a code and arguments, joined to others,
 * carried as one string without a language, and turned into words only when ReasonText is given a
 * language. Two helpers read the tables' texts, one collecting the places for arguments and the
 * other finding English left in Chinese. The table tests go through every code and language, and
 * later tests pin exact sentences, hostile arguments, and how the language is chosen from a system
 * id, a name or the command line.
 */
#include "retimer/logic/reason_texts.h"
#include "retimer/logic/types.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

namespace tollex::retime {
namespace {

// The loops over languages see just what is listed here, so a new Language needs an entry or its
// table goes unchecked.
constexpr Language kLanguages[] = {Language::kSimplified, Language::kTraditional, Language::kEnglish};

// The size of a place at `open`: {1}, {e1}, {t1}, {d1}; 0 for other braces (text).
std::size_t PlaceSize(std::string_view text, std::size_t open) {
    // A found letter counts as 1 and moves the digit one further. For "{e1}" `letter` is 1,
    // `digit` is open + 2 and the size is 4; for "{1}" they are 0, open + 1 and 3. Both bounds are
    // tested before the characters are read, so a brace at the end of the text gives 0.
    const std::size_t letter = open + 1 < text.size() && std::string_view("etd").find(text[open + 1]) != text.npos;
    const std::size_t digit = open + 1 + letter;
    return digit + 1 < text.size() && text[digit] >= '1' && text[digit] <= '9' && text[digit + 1] == '}' ? letter + 3
                                                                                                         : 0;
}

// A multiset, because a translation may put its arguments in another order but must use each as
// often as the English does: a place used twice there and once here has to show as a difference.
std::multiset<std::string> Places(std::string_view text) {
    std::multiset<std::string> places;
    for (auto open = text.find('{'); open != text.npos; open = text.find('{', open + 1))
        if (const std::size_t size = PlaceSize(text, open))
            places.insert(std::string(text.substr(open, size)));
    return places;
}

// Whether `text` has English: Latin besides the names a Chinese text may hold (the system's, a
// variable's, a unit, an option).
bool HasEnglish(std::string text) {
    // Erasing one occurrence moves the rest of the text down, so each search starts again from the
    // front until the name is gone.
    for (const char* allowed : {"Windows", "LOCALAPPDATA", "MiB", "--import-to", "--reference"})
        for (auto at = text.find(allowed); at != text.npos; at = text.find(allowed))
            text.erase(at, std::string_view(allowed).size());
    // Places go because the letter in "{e1}" would pass for English. After an erasure the next
    // character stands at `open`, so the search resumes there; other braces have size 0, nothing
    // is erased, and the search must step past them or it would find the same brace again.
    for (auto open = text.find('{'); open != text.npos;) {
        const std::size_t size = PlaceSize(text, open);
        text.erase(open, size);
        open = text.find('{', size ? open : open + 1);
    }
    // A pattern's own tokens are names too.
    for (const char* token : {"{name}", "{folder}", "{date}", "{time}"})
        for (auto at = text.find(token); at != text.npos; at = text.find(token))
            text.erase(at, std::string_view(token).size());
    // In UTF-8 every byte of a Chinese character is 0x80 or above, so none of them can fall in
    // these ASCII ranges.
    return std::any_of(text.begin(), text.end(),
                       [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); });
}

// Every code has its words in every language, once, with the same arguments as the English.
TEST(ReasonTexts, EveryCodeHasWordsInEveryLanguage) {
    for (const Language language : kLanguages) {
        const auto table = ReasonTable(language);
        // Needs the codes to run from 0 to kWhyCount - 1 without gaps, as each number is cast to a
        // Why.
        for (std::size_t i = 0; i < kWhyCount; ++i) {
            const Why code = static_cast<Why>(i);
            const auto n =
                std::count_if(table.begin(), table.end(), [&](const ReasonWords& w) { return w.code == code; });
            // An ASSERT, since `words` is dereferenced below and would be the table's end if the
            // code were absent.
            ASSERT_EQ(n, 1) << WhyName(code) << " in " << LanguageName(language);
            const auto words =
                std::find_if(table.begin(), table.end(), [&](const ReasonWords& w) { return w.code == code; });
            // The two ends of this range come from separate calls, so ReasonTable must give a view
            // of one lasting table, not a fresh container each time.
            const auto english =
                std::find_if(ReasonTable(Language::kEnglish).begin(), ReasonTable(Language::kEnglish).end(),
                             [&](const ReasonWords& w) { return w.code == code; });
            EXPECT_FALSE(std::string_view(words->text).empty()) << WhyName(code);
            EXPECT_EQ(Places(words->text), Places(english->text)) << WhyName(code) << " in " << LanguageName(language);
            if (language != Language::kEnglish) {
                EXPECT_FALSE(HasEnglish(words->text))
                    << WhyName(code) << " in " << LanguageName(language) << ": " << words->text;
            }
        }
        // With each code already found exactly once, an equal size leaves no room for a row whose
        // code is out of range.
        EXPECT_EQ(table.size(), kWhyCount) << LanguageName(language);
    }
}

// Stable names: one per code, each found again; the report and the journals keep them.
TEST(ReasonTexts, CodeNamesAreUniqueAndFoundAgain) {
    std::set<std::string> names;
    for (std::size_t i = 0; i < kWhyCount; ++i) {
        const Why code = static_cast<Why>(i);
        EXPECT_TRUE(names.insert(WhyName(code)).second) << WhyName(code);
        EXPECT_EQ(WhyNamed(WhyName(code)), code);
    }
    // Uniqueness would survive a renaming, so a few names are pinned literally: a changed name
    // would no longer match what is already written in reports and journals.
    EXPECT_STREQ(WhyName(Why::kHeldOpen), "held-open");
    EXPECT_STREQ(WhyName(Why::kDestinationFull), "destination-full");
    EXPECT_STREQ(WhyName(Why::kRecorderGone), "recorder-gone");
}

// The reasons a user meets most, in each language: the arguments in their places, an error
// number with the system's own text, nothing English left in Chinese.
TEST(ReasonTexts, ReasonsReadInEachLanguage) {
    // Stands in for the system's messages and knows only error 21. Error 112 therefore shows its
    // bare number, while error 5 is put in the table's own words, "access denied". The text for 21
    // is Chinese in the English sentence too, which shows that it is passed through untouched.
    const SystemErrorText system = [](unsigned error) {
        return error == 21 ? std::string("设备未就绪。") : std::string();
    };
    const std::string held = Reason(Why::kHeldOpen);
    const std::string full = Reason(Why::kDestinationFull, {"D:\\rec"});
    const std::string unplugged = Reason(Why::kRecorderGone, 21u);
    const std::string stop = Joined(Reason(Why::kCopyNotWritten, 112u), full);
    const struct Case {
        std::string reason;
        Language language;
        const char* text;
    } cases[] = {
        {held, Language::kSimplified, "文件正被其他程序使用"},
        {held, Language::kTraditional, "檔案正被其他程式使用"},
        {held, Language::kEnglish, "held open by another program"},
        {full, Language::kSimplified, "目标磁盘已满（D:\\rec），导入到此为止"},
        {full, Language::kTraditional, "目的地磁碟已滿（D:\\rec），匯入到此為止"},
        {full, Language::kEnglish, "the destination is full (D:\\rec); the import stops here"},
        {unplugged, Language::kSimplified, "录音读不出来了（错误 21：设备未就绪。）：录音笔已拔下，导入到此为止"},
        {unplugged, Language::kTraditional, "錄音讀不出來了（錯誤 21：设备未就绪。）：錄音筆已拔除，匯入到此為止"},
        {unplugged, Language::kEnglish,
         "the recording can no longer be read (error 21: 设备未就绪。): its volume is gone; the import stops here"},
        {stop, Language::kSimplified, "写不了副本（错误 112）；目标磁盘已满（D:\\rec），导入到此为止"},
        {stop, Language::kEnglish,
         "the copy cannot be written (error 112); the destination is full (D:\\rec); the import stops here"},
        {Reason(Why::kCannotOpen, 5u), Language::kSimplified, "打不开文件（没有权限）"},
        {Reason(Why::kCannotOpen, 5u), Language::kEnglish, "cannot be opened: access denied"},
        {Reason(Why::kClocksSkip, {TimeWord(kLastWrite), "2026-03-29 02:30:00", "2026-03-29 03:30:00"}),
         Language::kTraditional,
         "新修改時間 2026-03-29 02:30:00 落在時鐘撥快時跳過的一段裡，已設為 2026-03-29 03:30:00"},
        {Reason(Why::kOutsideFileTimes, {TimeWord(kCreation)}), Language::kSimplified,
         "新创建时间超出文件时间能表示的范围"},
        {Reason(Why::kNotRecording, {"no RIFF"}), Language::kEnglish, "not a recording we read (no RIFF)"},
        {Reason(Why::kNotRecording, {""}), Language::kSimplified, "不是本程序能读的录音"},
        {Joined(Reason(Why::kNotRemoved), Reason(Why::kHeldOpen)), Language::kEnglish,
         "not removed from the recorder: held open by another program"},
        {Joined(Reason(Why::kNotRemoved), Reason(Why::kHeldOpen)), Language::kTraditional,
         "錄音筆上的沒有刪除：檔案正被其他程式使用"},
    };
    // The same stored reason is rendered in several languages. Some rows show rules beyond plain
    // substitution: an empty argument takes its brackets with it, a time's name is translated
    // inside the sentence, and kNotRemoved is followed by a colon and its cause where other
    // reasons are parted by a semicolon.
    for (const Case& c : cases)
        EXPECT_EQ(ReasonText(c.reason, c.language, system), c.text) << LanguageName(c.language);
}

// A stranger's path is an argument, never a reason: its words and its separators change nothing.
TEST(ReasonTexts, ArgumentsCannotBreakTheParts) {
    // The literal is cut after each escape because a hex escape takes all the hex digits that
    // follow: "\x1e" run together with "cannot" would swallow the "ca".
    const std::string path = "E:\\gone; held open\x1e"
                             "cannot-read\x1f"
                             "5.wav";
    const std::string reason = Joined(Reason(Why::kSameRecording, {path}), Reason(Why::kGone));
    const auto parts = SplitReasons(reason);
    ASSERT_EQ(parts.size(), 2u);
    EXPECT_EQ(parts[0].code, Why::kSameRecording);
    ASSERT_EQ(parts[0].args.size(), 1u);
    // Each control character in the argument has become a space, while the semicolon stays, as it
    // is no separator in the stored form.
    EXPECT_EQ(parts[0].args[0], "E:\\gone; held open cannot-read 5.wav");
    EXPECT_EQ(ReasonCodes(reason), "same-recording,gone");
    EXPECT_TRUE(HasReason(reason, Why::kGone));
    EXPECT_FALSE(HasReason(reason, Why::kHeldOpen));
    // Words of an earlier version (a journal's) stay as they are and carry no code.
    EXPECT_EQ(ReasonText("changed since the run; left alone", Language::kSimplified),
              "changed since the run; left alone");
    EXPECT_EQ(ReasonCodes("changed since the run; left alone"), "");
    EXPECT_EQ(ReasonText("", Language::kEnglish), "");
}

TEST(ReasonTexts, TheUsersLanguage) {
    const struct Case {
        // A Windows LANGID has the primary language in its low 10 bits and the sublanguage above.
        // 0x0804 and 0x0C04 both have primary 0x04, Chinese, so the script has to come from the
        // sublanguage.
        std::uint16_t langId;
        Language language;
    } cases[] = {
        {0x0804, Language::kSimplified},  // China
        {0x1004, Language::kSimplified},  // Singapore
        {0x0004, Language::kSimplified},  // Chinese (Simplified)
        {0x0404, Language::kTraditional}, // Taiwan
        {0x0C04, Language::kTraditional}, // Hong Kong
        {0x1404, Language::kTraditional}, // Macao
        {0x7C04, Language::kTraditional}, // Chinese (Traditional)
        {0x0409, Language::kEnglish},     {0x0809, Language::kEnglish}, {0x0411, Language::kEnglish},
        {0x0407, Language::kEnglish},     {0x0000, Language::kEnglish},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LanguageOfLangId(c.langId), c.language) << std::hex << c.langId;
    for (const Language language : kLanguages)
        EXPECT_EQ(LanguageNamed(LanguageName(language)), language);
    // Names match exactly: neither a regional tag nor another case is accepted.
    EXPECT_EQ(LanguageNamed("zh-CN"), std::nullopt);
    EXPECT_EQ(LanguageNamed("EN"), std::nullopt);
    EXPECT_EQ(LanguageNamed(""), std::nullopt);
}

} // namespace
} // namespace tollex::retime

namespace tollex::retime {
namespace {

// --language= anywhere before "--" is taken out; after "--" it is a PATH.
TEST(ReasonTexts, TheLanguageArgument) {
    // The second argument is taken and removed; the last one stays, as it follows "--".
    std::vector<std::u16string> args{u"--dry-run", u"--language=zh-Hant", u"D:\\rec", u"--", u"--language=en"};
    std::u16string bad;
    EXPECT_EQ(TakeLanguageArgument(args, bad), Language::kTraditional);
    EXPECT_EQ(args, (std::vector<std::u16string>{u"--dry-run", u"D:\\rec", u"--", u"--language=en"}));
    EXPECT_TRUE(bad.empty());
    std::vector<std::u16string> none{u"--import"};
    EXPECT_EQ(TakeLanguageArgument(none, bad), std::nullopt);
    EXPECT_EQ(none.size(), 1u);
    std::vector<std::u16string> wrong{u"--language=fr", u"x.wav"};
    // A missing and an unknown language both give nullopt; only `bad` tells them apart, and the
    // unknown argument is still removed so that it is not taken for a path.
    EXPECT_EQ(TakeLanguageArgument(wrong, bad), std::nullopt);
    EXPECT_EQ(bad, u"--language=fr");
    EXPECT_EQ(wrong, (std::vector<std::u16string>{u"x.wav"}));
}

} // namespace
} // namespace tollex::retime
