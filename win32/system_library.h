// A system DLL that a program needs only now and then (the file-open dialog, a dropped file),
// loaded on first use from the system folder. Linking such a DLL loads it, and everything it
// pulls in, before the first window, at a cost in start-up time and memory paid by every run.
#pragma once

#include "win32/unique_handle.h"

#include <windows.h>

#include <string>

namespace tollex::win {

class SystemLibrary {
public:
    enum class Lookup {
        kSystemFolder, // by full path in the system folder
        // By name, so that the program's manifest can choose the side-by-side version
        // (common controls 6); searched for in the system folder only.
        kSideBySide,
    };

    explicit SystemLibrary(std::string fileName, Lookup lookup = Lookup::kSystemFolder)
        : fileName_(std::move(fileName)), lookup_(lookup) {}

    // The address of an export, the library loaded on the first call; null when the library
    // or the export is missing.
    template <typename Function> Function Get(const char* exportName) {
        return reinterpret_cast<Function>(reinterpret_cast<void*>(Find(exportName)));
    }

private:
    FARPROC Find(const char* exportName);
    HMODULE Load() const;

    std::string fileName_;
    Lookup lookup_;
    UniqueModule module_;
};

} // namespace tollex::win
