// Starts itself again as a driven program that writes through a null pointer, waits for it and
// ends with exit code 0, as a test ends whose driven program crashed: only Wine's crash report,
// which reaches the same output, tells the crash. (A program's own crash under Wine ended with
// exit code 5 or, now and then, 0: too unsteady for this check.)
#include <windows.h>

#include <cstdint>
#include <cstring>
#include <string>

#include "unique_handle.h"

int main(int argc, char** argv) {
    if (argc > 1 && std::strcmp(argv[1], "crash") == 0) {
        // Null (argc is 2 here), from a value the compiler cannot see, so the write is kept.
        auto* nowhere = reinterpret_cast<volatile int*>(static_cast<std::uintptr_t>(argc - 2));
        *nowhere = 1;
        return 3; // not reached
    }
    char path[MAX_PATH] = {};
    if (!GetModuleFileNameA(nullptr, path, MAX_PATH))
        return 2;
    std::string commandLine = std::string("\"") + path + "\" crash";
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION started{};
    if (!CreateProcessA(nullptr, commandLine.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr,
                        &startup, &started))
        return 2;
    tollex::win::UniqueKernelHandle process(started.hProcess), thread(started.hThread);
    if (WaitForSingleObject(process.get(), 60000) != WAIT_OBJECT_0) {
        TerminateProcess(process.get(), 1);
        return 4;
    }
    return 0; // whatever the driven program's end
}
