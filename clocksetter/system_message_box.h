// The clock setter's one message box: a system box without owner, OK only, no icon, that is
// seen whatever show state the program was started with.
#pragma once

#include <windows.h>

#include "clocksetter/afx_string.h"

// Shows `text` and `caption`, bytes in `codePage`, as that code page reads them, whatever the
// system's ANSI code page (Big5 texts on a code page 936 system included). The start-up information
// is the process's own.
void ShowSystemMessageBox(const CString& text, const CString& caption, UINT codePage);
// The same for the start-up information given (only dwFlags and wShowWindow are read).
void ShowSystemMessageBox(const CString& text, const CString& caption, UINT codePage,
                          const STARTUPINFOA& startup);
