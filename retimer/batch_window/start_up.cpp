/*
 * Runs the two start-up jobs on their own workers and hands over their results under one lock. A
 * worker computes outside the lock, then stores its result and posts its message while holding it.
 * A result stored before Notify sets a window posts nothing, so the owner has to ask for it with
 * TakeListed or SendToThere.
 */
#include "retimer/batch_window/start_up.h"

namespace tollex::retimer::batch_window {

namespace {

constexpr DWORD kListRunningWait = 100;
constexpr DWORD kListingWait = 250;
constexpr DWORD kSendToCheckWait = 1000;

} // namespace

// The workers write to this object's fields, so both must end before those are destroyed.
StartUp::~StartUp() {
    listWorker_.Join();
    checkWorker_.Join();
}

void StartUp::StartListing(std::function<FileTable()> list) {
    listing_ = listWorker_.Start([this, list = std::move(list)] {
        ::SetEvent(listRunning_.get());
        FileTable files = list();
        Lock lock(lock_);
        listed_ = std::move(files);
        listedReady_ = true;
        if (notify_)
            ::PostMessageW(notify_, listedMessage_, 0, 0);
    });
    // Without the event there is nothing to wait on, and the listing simply goes on.
    if (listing_ && listRunning_)
        ::WaitForSingleObject(listRunning_.get(), kListRunningWait);
}

void StartUp::StartSendToCheck(std::function<bool()> there) {
    checking_ = checkWorker_.Start([this, there = std::move(there)] {
        const bool answer = there();
        Lock lock(lock_);
        sendToThere_ = answer;
        if (notify_)
            ::PostMessageW(notify_, checkedMessage_, 0, 0);
    });
}

void StartUp::WaitBeforeShowing() {
    listWorker_.WaitFor(kListingWait);
    checkWorker_.WaitFor(kSendToCheckWait);
}

void StartUp::Notify(HWND window, UINT listed, UINT checked) {
    Lock lock(lock_);
    notify_ = window;
    listedMessage_ = listed;
    checkedMessage_ = checked;
}

std::optional<FileTable> StartUp::TakeListed() {
    std::optional<FileTable> files;
    {
        Lock lock(lock_);
        if (!listedReady_)
            return std::nullopt;
        files = std::move(listed_);
        listedReady_ = false;
    }
    // The flag was set in the worker's last locked step, so this waits only for its thread to
    // finish.
    listWorker_.Join();
    return files;
}

std::optional<bool> StartUp::SendToThere() {
    std::optional<bool> there;
    {
        Lock lock(lock_);
        there = sendToThere_;
    }
    if (there)
        checkWorker_.Join();
    return there;
}

} // namespace tollex::retimer::batch_window
