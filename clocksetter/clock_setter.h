// CClockSetter: one run of the clock setter. It binds the recorder library at construction,
// sends the recorder the local time and reports the outcome in one message box.
#pragma once

#include <windows.h>

#include <ctime>

#include "clocksetter/hardware_library.h"

class CClockSetter {
public:
    // Binds the library (Load with option 0).
    CClockSetter();
    // The same with the library looked for beside `programPath` (for tests).
    explicit CClockSetter(const CString& programPath);
    // Unbinds: the device object's Release, then the library is unloaded.
    virtual ~CClockSetter() = default;
    CClockSetter(const CClockSetter&) = delete;
    CClockSetter& operator=(const CClockSetter&) = delete;

    // The number of recorders present, or 0 when not bound (then nothing is called).
    int FindDevice();
    // The run proper: takes the local time, finds the recorder, sends the time with command
    // 21 and shows exactly one box (not found, failed, or succeeded).
    void SetDeviceTime();
    // The run with the local breakdown already taken; null when the C run time gave none.
    void SetDeviceTime(const std::tm* local);

    CHardwareLibrary m_library;
    BOOL m_bBound = FALSE;
};
