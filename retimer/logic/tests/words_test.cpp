// The words that came last to the three languages: the usage text, a name pattern's complaint, a
// reference the plan cannot use, the journal reader's line problems. Each is a code with its
// arguments, read in every language; a brace of a pattern's own stays as it is.
#include "retimer/logic/arguments.h"
#include "retimer/logic/cli_texts.h"
#include "retimer/logic/digits.h"
#include "retimer/logic/import_names.h"
#include "retimer/logic/journal.h"
#include "retimer/logic/plan.h"
#include "medialength/recording_length.h"
#include "retimer/logic/tests/reason_english.h"
#include "retimer/logic/utf.h"

#include <gtest/gtest.h>

#include <set>

namespace tollex::retime {
namespace {

// Latin words of a text: runs of letters.
std::vector<std::string> LatinWords(std::string_view text) {
    std::vector<std::string> words;
    std::string word;
    for (const char c : text) {
        if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')) {
            word.push_back(c);
        } else if (!word.empty()) {
            words.push_back(word);
            word.clear();
        }
    }
    if (!word.empty())
        words.push_back(word);
    return words;
}

// The names a usage text may keep in any language: those of the options and their values (the
// words of each blank-separated piece with a "--", a brace or a backslash in it), the names
// written in capitals (PATH, FILE), the program's name and the letters --times takes.
std::set<std::string> UsageNames(std::string_view english) {
    std::set<std::string> names{"retimer", "c", "w", "a", "cw", "wav", "mp", "wma", "amr", "UTF"};
    std::size_t start = 0;
    while (start < english.size()) {
        std::size_t end = english.find_first_of(" \n", start);
        if (end == english.npos)
            end = english.size();
        const std::string_view piece = english.substr(start, end - start);
        const bool option =
            piece.find("--") != piece.npos || piece.find('{') != piece.npos || piece.find('\\') != piece.npos;
        for (const std::string& word : LatinWords(piece))
            if (option || word.find_first_of("abcdefghijklmnopqrstuvwxyz") == std::string::npos)
                names.insert(word);
        start = end + 1;
    }
    return names;
}

// The options a usage text names, in the order it names them.
std::vector<std::string> Options(std::string_view text) {
    std::vector<std::string> options;
    for (auto at = text.find("--"); at != text.npos; at = text.find("--", at + 2)) {
        const auto end = text.find_first_of("=[ \n", at);
        options.emplace_back(text.substr(at, end - at));
    }
    return options;
}

TEST(Words, TheUsageTextInEachLanguage) {
    const std::string english = Say(Said::kUsage, Language::kEnglish);
    const std::set<std::string> names = UsageNames(english);
    ASSERT_GT(names.size(), 30u);
    for (const Language language : {Language::kSimplified, Language::kTraditional}) {
        const std::string usage = Say(Said::kUsage, language);
        SCOPED_TRACE(LanguageName(language));
        EXPECT_EQ(Options(usage), Options(english));
        for (const char* token : {"{name}", "{folder}", "{date}", "{time}", "FOLDER\\yyyy-MM-dd\\"})
            EXPECT_NE(usage.find(token), usage.npos) << token;
        for (const std::string& word : LatinWords(usage))
            EXPECT_TRUE(names.count(word)) << "English left: " << word;
    }
    EXPECT_NE(Say(Said::kUsage, Language::kTraditional).find("修正在錯誤的時鐘下儲存的錄音的時間"), std::string::npos);
    EXPECT_NE(Say(Said::kUsage, Language::kSimplified).find("修正在错误的时钟下保存的录音的时间"), std::string::npos);
    // --help alone asks for it; among other arguments it is an unknown option.
    const ParsedArguments help = ParseArguments({u"--help"});
    EXPECT_TRUE(help.ok && help.arguments.help && !help.arguments.usage && !help.arguments.window);
    EXPECT_FALSE(ParseArguments({u"--help", u"D:\\rec"}).ok);
}

TEST(Words, APatternsComplaintInEachLanguage) {
    const struct Case {
        std::u16string_view pattern;
        Why code;
        const char* simplified;
        const char* traditional;
        const char* english;
    } cases[] = {
        {u"{nam}", Why::kPatternToken, "只能用 {name}、{folder}、{date} 和 {time}，不能用 {nam}",
         "只能用 {name}、{folder}、{date} 和 {time}，不能用 {nam}",
         "takes only {name}, {folder}, {date} and {time}, not {nam}"},
        {u"name}", Why::kPatternLoneBrace, "有“}”却没有它的“{”", "有「}」卻沒有它的「{」", "a '}' without its '{'"},
        {u"", Why::kPatternEmpty, "格式是空的", "格式是空的", "an empty pattern"},
        {u"a:{name}", Why::kPatternNoFileName,
         "做不出有效的 Windows 文件名，a:.WAV：名字里有字符 :", "做不出有效的 Windows 檔名，a:.WAV：名稱裡有字元 :",
         "makes no valid Windows file name, a:.WAV: the character :"},
        {u"CON", Why::kPatternNoFileName, "做不出有效的 Windows 文件名，CON.WAV：名字是设备名",
         "做不出有效的 Windows 檔名，CON.WAV：名稱是裝置名稱",
         "makes no valid Windows file name, CON.WAV: a device name"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(ToUtf8(c.pattern));
        std::string error;
        ASSERT_FALSE(NamePattern::Parse(c.pattern, error));
        EXPECT_TRUE(HasReason(error, c.code)) << ReasonCodes(error);
        EXPECT_EQ(ReasonText(error, Language::kSimplified), c.simplified);
        EXPECT_EQ(ReasonText(error, Language::kTraditional), c.traditional);
        EXPECT_EQ(ReasonText(error, Language::kEnglish), c.english);
    }
    // On the command line, inside the bad argument's own words.
    ScopedLanguage traditional(Language::kTraditional);
    const ParsedArguments parsed = ParseArguments({u"--import-to=D:\\in", u"--name={nam}", u"E:\\"});
    ASSERT_FALSE(parsed.ok);
    EXPECT_EQ(parsed.error, "參數「--name={nam}」不正確：只能用 {name}、{folder}、{date} 和 {time}，不能用 {nam}");
}

FileFacts File(std::u16string path) {
    FileFacts f;
    f.path = std::move(path);
    f.times = {kDay * 146000, kDay * 146000, kDay * 146000};
    return f;
}

TEST(Words, AReferenceThePlanCannotUseInEachLanguage) {
    const Clock clock{kDay * 150000, 8 * 3600 * kSecond};
    Correction c;
    c.source = OffsetSource::kReference;
    c.references = {{u"X:\\other.wav", {2026, 5, 1, 10, 0, 0}}};
    Plan plan = BuildPlan({File(u"X:\\a.wav")}, c, clock);
    ASSERT_FALSE(plan.ok);
    EXPECT_EQ(ReasonCodes(plan.error), "reference-not-listed");
    EXPECT_EQ(ReasonText(plan.error, Language::kSimplified), "--reference 给出的文件不在要修正的文件里：X:\\other.wav");
    EXPECT_EQ(ReasonText(plan.error, Language::kEnglish),
              "--reference names a file that is not among the files: X:\\other.wav");
    c.references = {{u"X:\\a.wav", {2026, 5, 1, 10, 0, 0}}, {u"x:\\A.WAV", {2026, 5, 1, 11, 0, 0}}};
    plan = BuildPlan({File(u"X:\\a.wav")}, c, clock);
    ASSERT_FALSE(plan.ok);
    EXPECT_EQ(ReasonCodes(plan.error), "reference-twice");
    EXPECT_EQ(ReasonText(Joined(Reason(Why::kBadArgument), plan.error), Language::kTraditional),
              "參數不正確：--reference 把同一個檔案給了兩次：x:\\A.WAV");
}

std::string Sealed(const std::string& line) {
    std::string sealed = line + "\t";
    AppendHex(sealed, Crc32(line), 8);
    return sealed + "\n";
}

TEST(Words, TheJournalReadersProblemsInEachLanguage) {
    const std::string header = JournalHeaderLine({RunKind::kApply, kDay, 0, u""});
    const JournalContents j =
        ReadJournal(header + "F\t0\tdamaged\t00000000\n" + Sealed("Z\t1") + Sealed("R\tx\tdone\t"));
    ASSERT_TRUE(j.valid);
    ASSERT_EQ(j.problems.size(), 3u);
    EXPECT_EQ(ReasonCodes(j.problems[0]), "journal-line-damaged");
    EXPECT_EQ(ReasonText(j.problems[0], Language::kSimplified), "第 2 行已损坏（校验值不符）");
    EXPECT_EQ(ReasonText(j.problems[1], Language::kTraditional), "第 3 行是本程式不認得的一行");
    EXPECT_EQ(ReasonText(j.problems[1], Language::kEnglish), "line 3: a line this program does not know");
    EXPECT_EQ(ReasonText(j.problems[2], Language::kSimplified), "第 4 行的结果已损坏");
    const JournalContents none = ReadJournal("");
    ASSERT_EQ(none.problems.size(), 1u);
    EXPECT_EQ(ReasonText(none.problems[0], Language::kTraditional), "沒有紀錄的開頭");
    const JournalContents foreign = ReadJournal(Sealed("someone-else\t2"));
    ASSERT_EQ(foreign.problems.size(), 1u);
    EXPECT_EQ(ReasonText(foreign.problems[0], Language::kEnglish),
              "line 1: not the header of a journal this program reads");
}

// A memory's bytes as the length reader's source.
class Bytes : public media::ByteSource {
public:
    explicit Bytes(std::string bytes) : bytes_(std::move(bytes)) {}
    std::uint64_t Size() const override { return bytes_.size(); }
    std::size_t Read(std::uint64_t offset, void* buffer, std::size_t count) override {
        if (offset >= bytes_.size())
            return 0;
        const std::size_t n = std::min<std::size_t>(count, bytes_.size() - static_cast<std::size_t>(offset));
        bytes_.copy(static_cast<char*>(buffer), n, static_cast<std::size_t>(offset));
        return n;
    }

private:
    std::string bytes_;
};

// What the length reader found wrong has its words in every language; Chinese keeps only the
// formats' own names.
TEST(Words, TheLengthReadersDetailInEachLanguage) {
    const std::set<std::string> names{"WAV", "MP", "WMA", "AMR", "ID", "RIFF", "ds", "fmt", "fact", "data"};
    for (std::size_t i = 1; i < static_cast<std::size_t>(media::LengthDetail::kCount); ++i) {
        const auto detail = static_cast<media::LengthDetail>(i);
        const std::string name = media::LengthDetailName(detail);
        SCOPED_TRACE(name);
        ASSERT_NE(LengthDetailWords(name, Language::kEnglish), nullptr);
        EXPECT_STREQ(LengthDetailWords(name, Language::kEnglish), media::LengthDetailText(detail));
        for (const Language language : {Language::kSimplified, Language::kTraditional}) {
            const char* words = LengthDetailWords(name, language);
            ASSERT_NE(words, nullptr) << LanguageName(language);
            for (const std::string& word : LatinWords(words))
                EXPECT_TRUE(names.count(word)) << "English left: " << word;
        }
    }
    // A WAV of nothing but its RIFF header, as the listing says it.
    const media::RecordingLength cut = [] {
        Bytes bytes(std::string("RIFF\x24\0\0\0WAVE", 12));
        return media::ReadRecordingLength(bytes);
    }();
    ASSERT_EQ(cut.status, media::LengthStatus::kDamaged);
    const std::string reason =
        Joined(Reason(Why::kLengthNotReadStart), Reason(Why::kDamagedHeaders, {media::LengthDetailName(cut.detail)}));
    EXPECT_EQ(ReasonText(reason, Language::kSimplified),
              "读不出录音长度，开始时间按结束时间算；文件头已损坏（缺少 fmt 块）");
    EXPECT_EQ(ReasonText(reason, Language::kTraditional),
              "讀不出錄音長度，開始時間以結束時間計；檔頭已損毀（缺少 fmt 區塊）");
    EXPECT_EQ(ReasonText(reason, Language::kEnglish),
              "length not read; its start is taken as its end; damaged headers (the fmt chunk is missing)");
    // An English phrase of an earlier version's journal: English shows it, Chinese leaves it out.
    const std::string old = Reason(Why::kNotRecording, {"no RIFF header"});
    EXPECT_EQ(ReasonText(old, Language::kEnglish), "not a recording we read (no RIFF header)");
    EXPECT_EQ(ReasonText(old, Language::kTraditional), "不是本程式能讀的錄音");
}

} // namespace
} // namespace tollex::retime
