// Starts itself again as a driven program that writes through a null pointer, waits for it and
// ends with exit code 0, as a test ends whose driven program crashed: only Wine's crash report,
// which reaches the same output, tells the crash. (A program's own crash under Wine ended with
// exit code 5 or, now and then, 0: too unsteady for this check.)
#include "win32/module_path.h"
#include "tests/support/started_process.h"

#include <windows.h>

#include <cstdint>
#include <cstring>

int main(int argc, char** argv) {
    if (argc > 1 && std::strcmp(argv[1], "crash") == 0) {
        // Null (argc is 2 here), from a value the compiler cannot see, so the write is kept.
        auto* nowhere = reinterpret_cast<volatile int*>(static_cast<std::uintptr_t>(argc - 2));
        *nowhere = 1;
        return 3; // not reached
    }
    tollex::test_support::Process driven = tollex::test_support::Process::Start(
        {L"\"" + tollex::win::ModuleFileNameW() + L"\" crash"});
    if (!driven.Started())
        return 2;
    if (!driven.WaitForExit(60000))
        return 4; // killed as `driven` goes
    return 0;     // whatever the driven program's end
}
