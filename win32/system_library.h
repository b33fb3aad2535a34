// A system DLL that a program needs only now and then (the file-open dialog, a dropped file),
// loaded on first use from the system folder. Linking such a DLL loads it, and everything it
// pulls in, before the first window, at a cost in start-up time and memory paid by every run.
#pragma once

#include "unique_handle.h"

#include <windows.h>

#include <string>

namespace tollex::win {

class SystemLibrary {
public:
    explicit SystemLibrary(std::string fileName) : fileName_(std::move(fileName)) {}

    // The address of an export, the library loaded on the first call; null when the library
    // or the export is missing.
    template <typename Function>
    Function Get(const char* exportName) {
        return reinterpret_cast<Function>(reinterpret_cast<void*>(Find(exportName)));
    }

private:
    FARPROC Find(const char* exportName);

    std::string fileName_;
    UniqueModule module_;
};

} // namespace tollex::win
