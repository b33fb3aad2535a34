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
    // On the window's thread before a run starts: its first progress, not posted yet.
    void Start(Progress first = {}) {
        Lock lock(lock_);
        progress_ = std::move(first);
        posted_ = false;
    }
    // On the worker: the progress changed by `change`, and posted to `window` unless it is
    // already (or posted at the next change should the post fail).
    template <typename Change> void Report(HWND window, Change&& change) {
        Lock lock(lock_);
        change(progress_);
        if (!posted_)
            posted_ = ::PostMessageW(window, kRunProgress, 0, 0) != 0;
    }
    // On the window's thread at kRunProgress: the progress now; the next change is posted again.
    Progress Take() {
        Lock lock(lock_);
        posted_ = false;
        return progress_;
    }
    // The run is over: on the worker once its results are written, or where none could start.
    static void Done(HWND window) { ::PostMessageW(window, kRunDone, 0, 0); }

private:
    SRWLOCK lock_ = SRWLOCK_INIT;
    Progress progress_{};
    bool posted_ = false;
};

} // namespace tollex::retimer::ui
