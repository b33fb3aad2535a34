// A thread that runs one job and is joined by its owner, and the lock its data takes.
#pragma once

#include "exclusive_lock.h"
#include "unique_handle.h"

#include <windows.h>

#include <functional>
#include <memory>

namespace tollex::retimer {

class Worker {
public:
    Worker() = default;
    Worker(const Worker&) = delete;
    Worker& operator=(const Worker&) = delete;
    ~Worker() { Join(); }

    // False when the thread cannot be made; the job then never runs.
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

} // namespace tollex::retimer
