// The reasons' words: one table per language, and the user's language.
#pragma once

#include "retimer/logic/reason_codes.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tollex::retime {

enum class Language { kSimplified, kTraditional, kEnglish };

// Of three things, one for each language, the one for `language`.
template <class T> constexpr T ForLanguage(Language language, T simplified, T traditional, T english) {
    return language == Language::kSimplified ? simplified : language == Language::kTraditional ? traditional : english;
}

// --language=zh-Hans|zh-Hant|en
std::optional<Language> LanguageNamed(std::string_view name);
const char* LanguageName(Language language);
// --language=NAME taken out of the arguments (before any "--"): nothing when none is given; a
// bad value leaves `bad` set to the argument as given.
std::optional<Language> TakeLanguageArgument(std::vector<std::u16string>& args, std::u16string& bad);
// A GetUserDefaultUILanguage id's language: Chinese of China and Singapore Simplified, of Taiwan,
// Hong Kong and Macao Traditional; else English.
Language LanguageOfLangId(std::uint16_t langId);

// A text with places for the arguments: {1} as given, {e1} an error number put into words,
// {t1} a time's name (TimeWord), {d1} what the file's length reader found wrong, by its name
// (LengthDetailWords).
struct ReasonWords {
    Why code;
    const char* text;
};
std::span<const ReasonWords> ReasonTable(Language language);

// The words of what the length reader found wrong, by its stable name (media::LengthDetailName),
// in `language`; nothing for a name it does not know (an English phrase of a journal written by
// an earlier version, which only the English words show).
const char* LengthDetailWords(std::string_view name, Language language);

// The system's own text for an error number ("" when there is none).
using SystemErrorText = std::function<std::string(unsigned)>;

// The reasons in words, UTF-8.
std::string ReasonText(std::string_view reasons, Language language, const SystemErrorText& system = {});

// The program's language and the system's texts, set once at its start.
struct UserSpeech {
    Language language = Language::kSimplified;
    SystemErrorText system;
};
UserSpeech& Speech();
// The reasons in the program's language.
std::string ReasonText(std::string_view reasons);

} // namespace tollex::retime
