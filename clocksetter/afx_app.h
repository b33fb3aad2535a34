// The clock setter's application object: a CWinApp whose InitInstance does the work and,
// by returning FALSE, ends the program without a message loop. Nothing else of a framework.
#pragma once

#include <windows.h>

class CWinApp {
public:
    CWinApp();
    virtual ~CWinApp();
    CWinApp(const CWinApp&) = delete;
    CWinApp& operator=(const CWinApp&) = delete;

    // Start-up, run once: TRUE enters the message loop (Run), FALSE ends the program.
    virtual BOOL InitInstance() { return FALSE; }
    // The message loop, for an application that has a window; returns ExitInstance().
    virtual int Run();
    // Runs last; its result is the process exit code.
    virtual int ExitInstance() { return 0; }

    // Does nothing, kept for the usual start-up sequence: 3D controls need no set-up where this
    // runs.
    BOOL Enable3dControls() { return TRUE; }

    HINSTANCE m_hInstance = nullptr;
};

// The one application object of the program.
CWinApp* AfxGetApp();

// Does nothing, kept for the usual start-up: no ActiveX controls are hosted.
inline void AfxEnableControlContainer() {}
