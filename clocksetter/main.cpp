// tickora: sets the recorder's clock to the computer's local time, reports the outcome in one
// message box and ends with exit code 0. It has no window of its own and no message loop.
#include "clocksetter/afx_app.h"
#include "clocksetter/clock_setter.h"

class CClockSetterApp : public CWinApp {
public:
    BOOL InitInstance() override;
};

CClockSetterApp theApp;

BOOL CClockSetterApp::InitInstance() {
    AfxEnableControlContainer();
    Enable3dControls();
    {
        CClockSetter setter; // binds the library
        setter.SetDeviceTime();
    }             // the device object's Release, then FreeLibrary
    return FALSE; // no message loop: the program ends with exit code 0
}
