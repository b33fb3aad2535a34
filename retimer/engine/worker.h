// A thread that runs one job and is joined by its owner, the lock its data takes, and turns that
// threads take one after another.
#pragma once

#include "win32/exclusive_lock.h"
#include "win32/unique_handle.h"

#include <windows.h>

#include <cstddef>
#include <functional>
#include <memory>

namespace tollex::retimer {

class Worker {
public:
    Worker() = default;
    Worker(const Worker&) = delete;
    Worker& operator=(const Worker&) = delete;
    ~Worker() { Join(); }

    // Starts `job`; false if no thread can be made (it never runs).
    bool Start(std::function<void()> job);
    void Join();
    // True once the job is over (or none was started); waits at most `milliseconds`.
    bool WaitFor(DWORD milliseconds) const;
    bool Started() const { return thread_.valid(); }

private:
    static DWORD WINAPI Main(void* job);
    std::unique_ptr<std::function<void()>> job_;
    win::UniqueKernelHandle thread_;
};

using Lock = win::ExclusiveLock;

// Turns numbered 0, 1, 2, ...: Await(n) returns once the turns before n have been passed.
class TakingTurns {
public:
    void Await(std::size_t turn);
    void Pass();

private:
    SRWLOCK lock_ = SRWLOCK_INIT;
    CONDITION_VARIABLE changed_ = CONDITION_VARIABLE_INIT;
    std::size_t now_ = 0;
};

} // namespace tollex::retimer
