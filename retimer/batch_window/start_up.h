// The batch window's start, on two workers: the files it was started with, listed and put in
// order while the window is made, and whether the SendTo shortcut is there (the shell and COM
// take a while to load, and nothing else of the start needs them). The window waits for both
// a little before it is shown, so that it is normally drawn once with its rows; what comes
// later it is told by a posted message.
#pragma once

#include "retimer/batch_window/model/file_table.h"
#include "win32/unique_handle.h"
#include "retimer/engine/worker.h"

#include <windows.h>

#include <functional>
#include <optional>

namespace tollex::retimer::batch_window {

class StartUp {
public:
    StartUp() = default;
    StartUp(const StartUp&) = delete;
    StartUp& operator=(const StartUp&) = delete;
    ~StartUp();

    // Lists on a worker. Returns once the worker runs (100 ms at most): a new thread runs only
    // once the loader lets it, and loading a DLL holds the loader for as long as that takes,
    // so it is let start before anything is loaded.
    void StartListing(std::function<FileTable()> list);
    void StartSendToCheck(std::function<bool()> there);
    // Whether each worker could be made (it may be over by now); without one the window does
    // its job itself.
    bool Listing() const { return listing_; }
    bool Checking() const { return checking_; }

    // Waits a while for the two: for the listing 250 ms at most, then for the check 1 s at most.
    void WaitBeforeShowing();
    // Has a done worker post `listed` or `checked` to `window` from now on; null stops that
    // (the window is going).
    void Notify(HWND window, UINT listed, UINT checked);

    // The files, once listed; taken once.
    std::optional<FileTable> TakeListed();
    // Whether the shortcut is there, once known.
    std::optional<bool> SendToThere();

private:
    SRWLOCK lock_ = SRWLOCK_INIT; // the fields below, which the workers set
    FileTable listed_;
    bool listedReady_ = false;
    std::optional<bool> sendToThere_;
    HWND notify_ = nullptr;
    UINT listedMessage_ = 0, checkedMessage_ = 0;

    bool listing_ = false, checking_ = false;
    Worker listWorker_;
    win::UniqueKernelHandle listRunning_{::CreateEventW(nullptr, TRUE, FALSE, nullptr)};
    Worker checkWorker_;
};

} // namespace tollex::retimer::batch_window
