// A reason as the English table says it, for tests that read what a reason says.
#pragma once

#include "retimer/logic/reason_texts.h"

#include <string>
#include <string_view>

namespace tollex::retime {

inline std::string English(std::string_view reasons) { return ReasonText(reasons, Language::kEnglish); }

// The program's language for one test, put back after it.
class ScopedLanguage {
public:
    explicit ScopedLanguage(Language language) : before_(Speech().language) { Speech().language = language; }
    ~ScopedLanguage() { Speech().language = before_; }
    ScopedLanguage(const ScopedLanguage&) = delete;
    ScopedLanguage& operator=(const ScopedLanguage&) = delete;

private:
    Language before_;
};

} // namespace tollex::retime
