// CMessageTable: the captions and texts of the clock setter's message boxes, in English or,
// by the system's default language, in Simplified or Traditional Chinese.
#pragma once

#include <windows.h>

#include "clocksetter/afx_string.h"

class CMessageTable {
public:
    enum { kCaptionError = 0, kCaptionWarning = 1, kCaptionInformation = 2, kCaptionSuccess = 3 };
    enum { kMessageNotFound = 0, kMessageFailed = 1, kMessageSucceeded = 2 };

    // The English texts, then SelectLanguage.
    CMessageTable();
    virtual ~CMessageTable() = default;

    // Replaces the texts with a Chinese set when the system's default language asks for one.
    void SelectLanguage();
    // The same for a given language ID.
    void SelectLanguage(LANGID languageId);

    CString m_strCaption[4];
    CString m_strMessage[50]; // 0 to 2 are filled; the rest stay empty and are never shown
    UINT m_nCodePage = 1252;  // the code page of the bytes held above
};
