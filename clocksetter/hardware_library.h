// CHardwareLibrary: the binding to the recorder library Hardware.dll in the program's own
// folder. It loads the library, obtains the device object from CreateProtocol, forwards the
// program's calls to it, and at the end releases the object and then unloads the library.
#pragma once

#include <windows.h>

#include "clocksetter/afx_string.h"
#include "clocksetter/device_protocol.h"
#include "win32/unique_handle.h"

class CHardwareLibrary {
public:
    // The folder is that of the program's own file.
    CHardwareLibrary();
    // The folder is that of `programPath` (for tests that place the library elsewhere).
    explicit CHardwareLibrary(const CString& programPath);
    // Releases the device object, then unloads the library.
    virtual ~CHardwareLibrary();
    CHardwareLibrary(const CHardwareLibrary&) = delete;
    CHardwareLibrary& operator=(const CHardwareLibrary&) = delete;

    // Loads the library once and creates the device object with `option`; TRUE when a device
    // object is held afterwards. Only moves forward: a held object makes it return at once.
    BOOL Load(int option);
    // Ends the device object through its own Release; the library stays loaded.
    void ReleaseProtocol();

    // Forwarded to the device object unchanged; with none held, nothing is called and the
    // result is 0.
    void SetSearchOption(int option);
    int Search();
    int GetDeviceCount();
    int Prepare();
    int SendCommand(int index, const unsigned char* data, int length, int command,
                    unsigned char* output);

    // The folder of a program path: up to and including its last backslash after index 0;
    // the whole text when there is none.
    static CString FolderOf(const CString& programPath);

    const CString& Folder() const { return m_strFolder; }
    bool IsLoaded() const { return m_hModule.valid(); }
    bool IsBound() const { return m_pProtocol != nullptr; }

private:
    tollex::win::UniqueModule m_hModule;
    CProtocol* m_pProtocol = nullptr; // the library's; ended only by its Release
    CString m_strFolder;
};
