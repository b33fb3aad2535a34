#include "clocksetter/message_table.h"

#include "clocksetter/logic/clock_texts.h"

namespace {

void Fill(CMessageTable& table, const tollex::ClockTextSet& set) {
    for (int i = 0; i < 4; ++i)
        table.m_strCaption[i] = set.captions[i];
    for (int i = 0; i < 3; ++i)
        table.m_strMessage[i] = set.messages[i];
    table.m_nCodePage = set.codePage;
}

} // namespace

CMessageTable::CMessageTable() {
    Fill(*this, tollex::EnglishClockTexts());
    SelectLanguage();
}

void CMessageTable::SelectLanguage() {
    // The system's default language, not the user's.
    SelectLanguage(GetSystemDefaultLangID());
}

void CMessageTable::SelectLanguage(LANGID languageId) {
    if (const tollex::ClockTextSet* set = tollex::ChineseClockTextsFor(languageId))
        Fill(*this, *set);
}
