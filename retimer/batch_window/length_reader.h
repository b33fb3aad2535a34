// Reads recordings' lengths on a worker thread: jobs in, results out, under one lock. The
// owner is told (on the worker) when results are waiting, once until it takes them. Reading a
// length puts back the last access it moved, so it is paused while a run writes files.
#pragma once

#include "retimer/logic/plan.h"
#include "retimer/engine/worker.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <vector>

namespace tollex::retimer::batch_window {

class LengthReader {
public:
    using Read = std::function<retime::Length(const std::wstring& path)>;
    // Called on the worker, under the reader's lock; true when the owner will come to Take().
    using Notify = std::function<bool()>;
    struct Job {
        std::uint32_t id;
        std::wstring path;
        // Run on the worker in the length's place, in the jobs' order, with no result: work on
        // the lengths read before it (the clock check).
        std::function<void()> task = nullptr;
    };
    struct Result {
        std::uint32_t id;
        retime::Length length;
    };

    LengthReader(Read read, Notify notify) : read_(std::move(read)), notify_(std::move(notify)) {}
    LengthReader(const LengthReader&) = delete;
    LengthReader& operator=(const LengthReader&) = delete;
    ~LengthReader() { Stop(); }

    // Queues the jobs; the worker starts when it is not running.
    void Add(std::vector<Job> jobs);
    // The results read since the last call.
    std::vector<Result> Take();
    // Jobs queued or being read, or results not taken.
    bool Pending();
    // Stops: no job starts after it; the one in hand is finished and dropped.
    void Stop();
    // Pauses: returns once no length is being read, none read until Resume(); jobs wait.
    void Pause();
    void Resume();

private:
    void StartWorker();

    Read read_;
    Notify notify_;
    SRWLOCK lock_ = SRWLOCK_INIT;
    std::deque<Job> jobs_;
    std::vector<Result> results_;
    bool busy_ = false;
    bool stop_ = false;
    bool paused_ = false;
    bool notified_ = false;
    Worker worker_;
};

} // namespace tollex::retimer::batch_window
