/*
 * Passes work from callers to one worker thread through a single slot. One mutex guards the slot,
 * the flags and the last result. One condition variable serves both directions: it wakes the
 * worker for new work and waiters for a finished save.
 */
#include "platform/backend/store/SaveQueue.h"

#include <utility>

namespace pf {

// thread_ is declared last, so everything run() touches is already built when it starts.
SaveQueue::SaveQueue() : thread_([this] { run(); }) {}

SaveQueue::~SaveQueue() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
    }
    changed_.notify_all();
    thread_.join();
}

void SaveQueue::post(Save save) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        waiting_ = std::move(save);
    }
    changed_.notify_all();
}

bool SaveQueue::wait() {
    std::unique_lock<std::mutex> lock(mutex_);
    changed_.wait(lock, [this] { return !running_ && !waiting_; });
    return lastResult_;
}

int SaveQueue::finished() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return finished_;
}

void SaveQueue::run() {
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
        changed_.wait(lock, [this] { return waiting_ || stopping_; });
        // Stopping still runs what waits: quitting keeps the last save.
        if (!waiting_) return;
        Save save = std::move(*waiting_);
        waiting_.reset();
        running_ = true;
        // Unlocked, so post() can refill the slot meanwhile; running_ keeps wait() blocked.
        lock.unlock();
        const bool ok = save();
        lock.lock();
        running_ = false;
        lastResult_ = ok;
        ++finished_;
        changed_.notify_all();
    }
}

}  // namespace pf
