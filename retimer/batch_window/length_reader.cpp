/*
 * Runs queued jobs one after another on a single worker and keeps the results until the owner
 * takes them. busy_ is set under the lock before the worker starts and cleared under it as the
 * worker leaves, so two readers never overlap. Tasks and reads run outside the lock, so Add and
 * Take need not wait for a slow file.
 */
#include "retimer/batch_window/length_reader.h"

namespace tollex::retimer::batch_window {

void LengthReader::Add(std::vector<Job> jobs) {
    {
        Lock lock(lock_);
        if (stop_)
            return;
        for (Job& job : jobs)
            jobs_.push_back(std::move(job));
    }
    StartWorker();
}

void LengthReader::StartWorker() {
    {
        Lock lock(lock_);
        if (busy_ || stop_ || paused_ || jobs_.empty())
            return;
        busy_ = true;
    }
    worker_.Join(); // a finished reader
    const bool started = worker_.Start([this] {
        for (;;) {
            Job job;
            {
                Lock lock(lock_);
                if (stop_ || paused_ || jobs_.empty()) {
                    busy_ = false;
                    return;
                }
                job = std::move(jobs_.front());
                jobs_.pop_front();
            }
            if (job.task) {
                job.task();
                continue;
            }
            Result result{job.id, read_(job.path)};
            Lock lock(lock_);
            if (stop_) {
                busy_ = false;
                return;
            }
            results_.push_back(std::move(result));
            // Three results before a Take() mean one call; if notify_ returned false, the next
            // result tries again.
            if (!notified_ && notify_)
                notified_ = notify_();
        }
    });
    if (!started) {
        Lock lock(lock_);
        busy_ = false;
    }
}

void LengthReader::Pause() {
    {
        Lock lock(lock_);
        paused_ = true;
    }
    // Joined after the lock is released, because the worker needs it to see paused_ and leave.
    worker_.Join();
}

void LengthReader::Resume() {
    {
        Lock lock(lock_);
        paused_ = false;
    }
    StartWorker();
}

std::vector<LengthReader::Result> LengthReader::Take() {
    std::vector<Result> results;
    Lock lock(lock_);
    results.swap(results_);
    notified_ = false;
    return results;
}

bool LengthReader::Pending() {
    Lock lock(lock_);
    return busy_ || !jobs_.empty() || !results_.empty();
}

void LengthReader::Stop() {
    {
        Lock lock(lock_);
        stop_ = true;
        jobs_.clear();
    }
    worker_.Join();
}

} // namespace tollex::retimer::batch_window
