#include "user_language.h"

#include "system_error_text.h"
#include "wide.h"

#include <windows.h>

namespace tollex::retimer {

void ChooseLanguage(std::optional<retime::Language> chosen) {
    retime::UserSpeech& speech = retime::Speech();
    speech.language = chosen ? *chosen : retime::LanguageOfLangId(::GetUserDefaultUILanguage());
    speech.system = [](unsigned error) { return Utf8(win::SystemText(error)); };
}

} // namespace tollex::retimer
