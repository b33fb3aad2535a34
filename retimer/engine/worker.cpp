#include "retimer/engine/worker.h"

namespace tollex::retimer {

DWORD WINAPI Worker::Main(void* job) {
    (*static_cast<std::function<void()>*>(job))();
    return 0;
}

bool Worker::Start(std::function<void()> job) {
    Join();
    job_ = std::make_unique<std::function<void()>>(std::move(job));
    thread_.reset(::CreateThread(nullptr, 0, &Worker::Main, job_.get(), 0, nullptr));
    return thread_.valid();
}

bool Worker::WaitFor(DWORD milliseconds) const {
    return !thread_ || ::WaitForSingleObject(thread_.get(), milliseconds) == WAIT_OBJECT_0;
}

void Worker::Join() {
    if (thread_)
        ::WaitForSingleObject(thread_.get(), INFINITE);
    thread_.reset();
    job_.reset();
}

void TakingTurns::Await(std::size_t turn) {
    Lock held(lock_);
    while (now_ != turn)
        ::SleepConditionVariableSRW(&changed_, &lock_, INFINITE, 0);
}

void TakingTurns::Pass() {
    {
        Lock held(lock_);
        ++now_;
    }
    ::WakeAllConditionVariable(&changed_);
}

} // namespace tollex::retimer
