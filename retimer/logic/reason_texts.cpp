/*
 * Puts reason strings into words in Simplified Chinese, Traditional Chinese or English. ReasonText
 * splits a string into parts, and for each one PartText takes the code's sentence from that
 * language's table and fills its numbered places with the arguments, turning error numbers, time
 * names and length details into words on the way. The remaining functions settle the language,
 * from a command-line option or a Windows language id. The language and error lookup used by
 * default sit in one shared object that Speech hands out.
 */
#include "retimer/logic/reason_texts.h"

#include "retimer/logic/reason_words.h"

#include <array>

namespace tollex::retime {

namespace {

// What the length reader found wrong (medialength's LengthDetail), by its stable name.
struct DetailWords {
    // The key LengthDetailWords searches by; it must match the length reader's name exactly, or
    // the detail counts as unknown.
    const char* name;
    const char* simplified;
    const char* traditional;
    const char* english;
};

constexpr DetailWords kDetails[] = {
    {"not-recording", "认不出它的格式", "認不出它的格式", "not a WAV, MP3, WMA or AMR recording"},
    {"unreadable", "文件读不出来", "檔案讀不出來", "the file could not be read"},
    {"too-many-headers", "要查看的文件头太多", "要檢查的檔頭太多", "too many headers to walk"},
    {"longer-than-7-days", "长度超过 7 天，不可能是真的", "長度超過 7 天，不可能是真的",
     "a length of more than 7 days, which cannot be true"},
    {"size-cannot-hold", "按这种格式的最低码率，文件的大小装不下这么长",
     "以這種格式的最低位元率，檔案的大小容納不了這麼長", "a length its size cannot hold at the format's lowest rate"},
    {"amr-frames-unread", "读不出音频帧", "讀不出音訊框", "the frames cannot be read"},
    {"amr-frame-count", "帧数不合理", "音訊框數不合理", "the frame count is impossible"},
    {"asf-header-short", "头部对象被截短了", "標頭物件被截斷了", "the header object is cut short"},
    {"asf-header-size", "头部对象的大小不合理", "標頭物件的大小不合理", "the header object's size is impossible"},
    {"asf-properties-short", "文件属性对象被截短了", "檔案屬性物件被截斷了", "the file properties object is cut short"},
    {"asf-broadcast", "广播流没有播放时长", "廣播串流沒有播放長度", "a broadcast stream gives no play duration"},
    {"asf-duration-unset", "播放时长从未填写", "播放長度從未填寫", "the play duration was never filled in"},
    {"asf-duration-impossible", "播放时长不合理", "播放長度不合理", "the play duration is impossible"},
    {"asf-properties-missing", "缺少文件属性对象", "缺少檔案屬性物件", "the file properties object is missing"},
    {"mp3-length-impossible", "长度不合理", "長度不合理", "the length is impossible"},
    {"mp3-id3-no-audio", "ID3 标签之后没有音频", "ID3 標籤之後沒有音訊", "the ID3 tag leaves no audio"},
    {"mp3-tags-no-audio", "标签之外没有音频", "標籤之外沒有音訊", "the tags leave no audio"},
    {"mp3-audio-unread", "读不出音频", "讀不出音訊", "the audio cannot be read"},
    {"wav-riff-short", "RIFF 头被截短了", "RIFF 標頭被截斷了", "the RIFF header is cut short"},
    {"wav-ds64-short", "ds64 块被截短了", "ds64 區塊被截斷了", "the ds64 chunk is cut short"},
    {"wav-fmt-short", "fmt 块被截短了", "fmt 區塊被截斷了", "the fmt chunk is cut short"},
    {"wav-fact-short", "fact 块被截短了", "fact 區塊被截斷了", "the fact chunk is cut short"},
    {"wav-too-many-chunks", "音频之前的块太多", "音訊之前的區塊太多", "too many chunks before the audio"},
    {"wav-no-fmt", "缺少 fmt 块", "缺少 fmt 區塊", "the fmt chunk is missing"},
    {"wav-no-data", "缺少 data 块", "缺少 data 區塊", "the data chunk is missing"},
    {"wav-no-rate", "fmt 块没有可用的采样率", "fmt 區塊沒有可用的取樣率", "the fmt chunk gives no usable rate"},
};

// The small words and punctuation around the arguments, one set for each language. The strings are
// joined as they stand, so spacing belongs to them: English marks carry their own spaces, the
// full-width Chinese ones need none.
struct Words {
    const char* separator;
    // Replaces the whole error phrase, number and brackets included, for error 5.
    const char* accessDenied;
    const char* errorOpen; // "(error N: text)"
    const char* errorSays;
    const char* errorClose;
    const char* creation;
    const char* lastWrite;
    const char* lastAccess;
    // Closed with errorClose, so both must be the same kind of bracket.
    const char* detailOpen;
};

constexpr Words kEnglishWords{"; ",       ": access denied", " (error ",    ": ", ")",
                              "creation", "last write",      "last access", " ("};
constexpr Words kSimplifiedWords{"；", "（没有权限）", "（错误 ", "：", "）", "创建时间", "修改时间", "访问时间", "（"};
constexpr Words kTraditionalWords{"；",       "（沒有權限）", "（錯誤 ",  "：", "）",
                                  "建立時間", "修改時間",     "存取時間", "（"};

const Words& WordsOf(Language language) {
    // The reference type is spelled out so that the constants themselves are returned and not a
    // copy.
    return ForLanguage<const Words&>(language, kSimplifiedWords, kTraditionalWords, kEnglishWords);
}

const char* TextOf(Why code, Language language) {
    for (const auto& w : ReasonTable(language))
        if (w.code == code)
            return w.text;
    // A code without a row shows its first argument alone, which for kText is the text as found.
    return "{1}";
}

// `number` is expected to hold decimal digits, as Reason writes an error. With 32 and a lookup
// that knows it, English gives " (error 32: ...)"; without a lookup, or when it returns nothing, "
// (error 32)".
std::string ErrorWords(std::string_view number, const Words& words, const SystemErrorText& system) {
    // 5 is ERROR_ACCESS_DENIED on Windows, common enough to get plain words in place of a number.
    if (number == "5")
        return words.accessDenied;
    std::string text = words.errorOpen + std::string(number);
    unsigned value = 0;
    for (const char c : number)
        value = value * 10 + static_cast<unsigned>(c - '0');
    if (system)
        if (const std::string says = system(value); !says.empty())
            text += words.errorSays + says;
    return text + words.errorClose;
}

std::string TimeWords(std::string_view word, const Words& words) {
    // Undoes TimeWord, with the same fallback: a word that is neither of the two is taken as the
    // last write.
    return word == "creation" ? words.creation : word == "last-access" ? words.lastAccess : words.lastWrite;
}

// Walks the sentence byte by byte, copying text and replacing places. Arguments go straight to the
// output and are not scanned again, so a path that contains "{1}" comes out unchanged.
std::string PartText(const ReasonPart& part, Language language, const SystemErrorText& system) {
    const Words& words = WordsOf(language);
    const std::string_view text = TextOf(part.code, language);
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // A place is {1}..{9}, or one of them after e, t or d; any other brace is text (a
        // pattern's own "{name}").
        const std::size_t letter =
            i + 1 < text.size() && (text[i + 1] == 'e' || text[i + 1] == 't' || text[i + 1] == 'd');
        // For "{e2}" at i = 0 the letter counts 1 and the digit is at 2; for "{1}" it is at 1. The
        // bounds test below also makes sure that the closing brace is inside the text.
        const std::size_t digit = i + 1 + letter;
        if (text[i] != '{' || digit + 1 >= text.size() || text[digit] < '1' || text[digit] > '9' ||
            text[digit + 1] != '}') {
            out.push_back(text[i]);
            continue;
        }
        const std::string_view place = text.substr(i + 1, digit - i);
        // Leaves i on the closing brace; the loop's own step then moves past it.
        i = digit + 1;
        const char kind = place[0] >= '0' && place[0] <= '9' ? ' ' : place[0];
        const std::size_t n = static_cast<std::size_t>(place.back() - '1');
        // The number counts from 1, so "{e2}" takes args[1]. A place whose argument was not given
        // becomes empty text instead of reading past the list.
        const std::string arg = n < part.args.size() ? part.args[n] : std::string();
        if (kind == 'e')
            out += ErrorWords(arg, words, system);
        else if (kind == 't')
            out += TimeWords(arg, words);
        else if (kind == 'd' && !arg.empty()) { // what the file's reader found, in parentheses
            const char* said = LengthDetailWords(arg, language);
            // A detail without a translation is shown by its raw name in English, and left out in
            // Chinese.
            if (said || language == Language::kEnglish)
                out += words.detailOpen + (said ? std::string(said) : arg) + words.errorClose;
        } else
            out += arg;
    }
    return out;
}

} // namespace

// Gives nullptr for an unknown name and leaves the choice to the caller. The strings are constants
// and need no freeing.
const char* LengthDetailWords(std::string_view name, Language language) {
    for (const DetailWords& d : kDetails)
        if (name == d.name)
            return ForLanguage(language, d.simplified, d.traditional, d.english);
    return nullptr;
}

// Exact and case-sensitive: "zh-hans" or "en-US" gives nullopt.
std::optional<Language> LanguageNamed(std::string_view name) {
    if (name == "zh-Hans")
        return Language::kSimplified;
    if (name == "zh-Hant")
        return Language::kTraditional;
    if (name == "en")
        return Language::kEnglish;
    return std::nullopt;
}

// Removes the language options from `args` and returns the last valid one, or nullopt if there was
// none. Invalid ones are removed too, and the first of them goes into `bad` if that was empty:
// "--language=xx --language=en" returns English and reports "--language=xx".
std::optional<Language> TakeLanguageArgument(std::vector<std::u16string>& args, std::u16string& bad) {
    constexpr std::u16string_view kOption = u"--language=";
    std::optional<Language> chosen;
    // A bare "--" ends the options, so an argument after it that looks like one stays in place, as
    // a file name may.
    for (auto it = args.begin(); it != args.end() && *it != u"--";) {
        if (!it->starts_with(kOption)) {
            ++it;
            continue;
        }
        std::string name;
        // The known names are plain ASCII, so any other character becomes '?', which matches none
        // of them; a bare cast could fold it onto a letter.
        for (const char16_t c : std::u16string_view(*it).substr(kOption.size()))
            name.push_back(c < 0x80 ? static_cast<char>(c) : '?');
        if (const auto language = LanguageNamed(name))
            chosen = language;
        else if (bad.empty())
            bad = *it;
        // erase returns the element that moved into this place, so there is no step forward here;
        // one would skip an argument.
        it = args.erase(it);
    }
    return chosen;
}

const char* LanguageName(Language language) {
    return language == Language::kSimplified ? "zh-Hans" : language == Language::kTraditional ? "zh-Hant" : "en";
}

// The low 10 bits of a language id are the language, the upper 6 the regional variant: 0x0804
// gives 0x04 and 2, Simplified; 0x0404 gives 0x04 and 1, Traditional. Other languages, and Chinese
// variants not listed, get English.
Language LanguageOfLangId(std::uint16_t langId) {
    if ((langId & 0x3FF) != 0x04) // LANG_CHINESE
        return Language::kEnglish;
    switch (langId >> 10) {
    case 0x02: // China
    case 0x04: // Singapore
    case 0x00: // Chinese (Simplified), no country
        return Language::kSimplified;
    case 0x01: // Taiwan
    case 0x03: // Hong Kong
    case 0x05: // Macao
    case 0x1F: // Chinese (Traditional), no country
        return Language::kTraditional;
    default:
        return Language::kEnglish;
    }
}

// Only picks the table; the rows live with each language's words, and TextOf searches them by
// code, so their order does not matter.
std::span<const ReasonWords> ReasonTable(Language language) {
    return ForLanguage<std::span<const ReasonWords>>(language, SimplifiedReasonWords(), TraditionalReasonWords(),
                                                     EnglishReasonWords());
}

namespace {

// At namespace scope, not in the function: a function's static would bring in the run time's
// thread-safe statics and, on Win32, the exception machinery behind them.
UserSpeech g_speech;

} // namespace

// Hands out the object itself, not a copy: a language or lookup set through it applies to later
// calls of the one-argument ReasonText.
UserSpeech& Speech() { return g_speech; }

std::string ReasonText(std::string_view reasons) { return ReasonText(reasons, Speech().language, Speech().system); }

// Joins the parts in order, with the language's separator between them: two English parts become
// "first; second". Everything it needs comes in as arguments, so it can word a reason in a
// language other than the shared one.
std::string ReasonText(std::string_view reasons, Language language, const SystemErrorText& system) {
    std::string text;
    for (const auto& part : SplitReasons(reasons)) {
        // A part that ends in a colon leads into the next one.
        if (text.ends_with(':'))
            text += ' ';
        else if (!text.empty() && !text.ends_with("："))
            text += WordsOf(language).separator;
        // Added after the separator was chosen, since that choice looks at how the text so far
        // ends.
        text += PartText(part, language, system);
    }
    return text;
}

} // namespace tollex::retime
