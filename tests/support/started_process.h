// A program started from the test process by a wide command line, or taken hold of once
// another program started it: waited for with a bound, ended if still running at the end.
#pragma once

#include "win32/unique_handle.h"

#include <windows.h>

#include <optional>
#include <string>

namespace tollex::test_support {

// Timeouts are in milliseconds. (<chrono> cannot be included in a translation unit compiled to
// GBK: its "\u00b5s" suffix has no GBK form.) A wait ends as soon as its condition holds, so
// the bound only matters for a regression; it is generous because the first GUI start in a
// fresh prefix on a busy machine was seen to take more than 10 s.
inline constexpr DWORD kDefaultTimeout = 30000;

class Process {
public:
    struct Options {
        std::wstring commandLine;     // the whole command line, program path quoted by the caller
        std::wstring workingFolder{}; // empty: the test's own
        std::optional<WORD> showWindow{}; // STARTUPINFO.wShowWindow with STARTF_USESHOWWINDOW
        // Inherited as standard output and error (standard input is NUL); none: the test's own.
        HANDLE output = nullptr;
    };
    static Process Start(const Options& options); // check Started()
    static Process Attach(DWORD processId);       // check Started()
    Process() = default;
    Process(Process&& other) noexcept;
    Process& operator=(Process&& other) noexcept;
    ~Process() { Kill(); }

    bool Started() const { return static_cast<bool>(process_); }
    DWORD Id() const { return id_; }
    HANDLE Handle() const { return process_.get(); }
    bool Running() const;
    // Waits for the end; the exit code, or nothing on timeout.
    std::optional<DWORD> WaitForExit(DWORD timeout = kDefaultTimeout);
    // Ends a running process with `exitCode`, waits (bounded) until it has ended and lets go
    // of it (Started() is false then).
    void Kill(UINT exitCode = 1);

private:
    win::UniqueKernelHandle process_;
    DWORD id_ = 0;
};

// Full path of a file beside the test executable (the programs are copied there by CMake).
std::wstring BesideTest(const std::wstring& fileName);

} // namespace tollex::test_support
