#include "user_language.h"

#include "wide.h"

#include <windows.h>

namespace tollex::retimer {

namespace {

// In the system's language, without its line end; "" when the system has no text.
std::string SystemText(unsigned error) {
    wchar_t* buffer = nullptr;
    const DWORD n = ::FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM |
                                         FORMAT_MESSAGE_IGNORE_INSERTS,
                                     nullptr, error, 0, reinterpret_cast<wchar_t*>(&buffer), 0, nullptr);
    std::wstring text = n && buffer ? std::wstring(buffer, n) : std::wstring();
    if (buffer)
        ::LocalFree(buffer);
    while (!text.empty() && (text.back() == L'\r' || text.back() == L'\n' || text.back() == L' '))
        text.pop_back();
    return Utf8(text);
}

} // namespace

void ChooseLanguage(std::optional<retime::Language> chosen) {
    retime::UserSpeech& speech = retime::Speech();
    speech.language = chosen ? *chosen : retime::LanguageOfLangId(::GetUserDefaultUILanguage());
    speech.system = SystemText;
}

} // namespace tollex::retimer
