/*
 * Fills the shared retime::Speech() with a language, the user's UI language when none is chosen,
 * and a function turning system error numbers into UTF-8 text.
 */
#include "retimer/engine/user_language.h"

#include "win32/system_error_text.h"
#include "retimer/engine/wide.h"

#include <windows.h>

namespace tollex::retimer {

void ChooseLanguage(std::optional<retime::Language> chosen) {
    retime::UserSpeech& speech = retime::Speech();
    speech.language = chosen ? *chosen : retime::LanguageOfLangId(::GetUserDefaultUILanguage());
    speech.system = [](unsigned error) { return Utf8(win::SystemText(error)); };
}

} // namespace tollex::retimer
