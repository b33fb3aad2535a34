// A run's progress handed from its worker to the window: posted (kRunProgress) once until the
// window takes it, so that a fast run never fills the window's queue; and the run's end (kRunDone).
#pragma once

#include "retimer/engine/worker.h"
#include "retimer/ui/window_support.h"

#include <windows.h>

#include <utility>

namespace tollex::retimer::ui {

template <typename Progress> class RunHandOff {
public:
    // The first progress, not posted yet: on the window's thread before a run starts.
    void Start(Progress first = {}) {
        Lock lock(lock_);
        progress_ = std::move(first);
        posted_ = false;
    }
    // The progress changed by `change`, and posted to `window` unless it is already (or at
    // the next change should the post fail): on the worker.
    template <typename Change> void Report(HWND window, Change&& change) {
        Lock lock(lock_);
        change(progress_);
        if (!posted_)
            posted_ = ::PostMessageW(window, kRunProgress, 0, 0) != 0;
    }
    // The progress now, the next change posted again: on the window's thread at kRunProgress.
    Progress Take() {
        Lock lock(lock_);
        posted_ = false;
        return progress_;
    }
    // Posts the end: on the worker once its results are written, or where none could start.
    static void Done(HWND window) { ::PostMessageW(window, kRunDone, 0, 0); }

private:
    SRWLOCK lock_ = SRWLOCK_INIT;
    Progress progress_{};
    bool posted_ = false;
};

} // namespace tollex::retimer::ui
