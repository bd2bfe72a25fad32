#pragma once

#include <algorithm>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>
#include <vector>

namespace pf {

/// Where a WorkerQueue's job has got: none for an id unknown, taken, taken back or dropped.
enum class JobStage { none, queued, running, finished };

/// Jobs run one at a time, oldest first, on a worker thread of the queue's own; each
/// job's result waits in the queue until the thread that wants it takes it. The thread,
/// its lock and its wake-ups live here alone, so the classes that hand work off (the
/// picture decoder and preparer, the drawing worker) hold none of their own.
///
/// A job is queued, then running, then finished. Until it begins it can be taken back, to
/// be run by the caller instead, or dropped, and then it never runs. Whatever a job writes
/// is seen by the thread that finds it finished (wait(), takeFinished(), stage()).
///
/// Unthreaded (a browser page without workers) nothing runs by itself: a job runs when
/// runQueued() or wait() runs it on the caller's thread, or when its caller takes it back.
/// Any thread may call the members; a job must not wait for its own queue.
template <class Result>
class WorkerQueue {
public:
    using Id = std::uint64_t;
    using Job = std::function<Result()>;
    using Stage = JobStage;

    explicit WorkerQueue(bool threaded) : threaded_(threaded) {}
    /// Lets go of the jobs not begun at once, then waits for the one running, if any.
    /// Results not taken go with the queue.
    ~WorkerQueue() {
        std::map<Id, Entry> notBegun;
        {
            std::lock_guard lock(mutex_);
            stopping_ = true;
            for (const Id id : queued_) notBegun.insert(entries_.extract(id));
            queued_.clear();
        }
        wake_.notify_all();
        notBegun.clear();
        if (worker_.joinable()) worker_.join();
    }
    WorkerQueue(const WorkerQueue&) = delete;
    WorkerQueue& operator=(const WorkerQueue&) = delete;

    /// Queues a job behind the others; ids count up from 1. Returns at once.
    Id push(Job job) {
        Id id = 0;
        {
            std::lock_guard lock(mutex_);
            id = nextId_++;
            entries_[id].job = std::move(job);
            queued_.push_back(id);
            // Started with the first job: a run that never hands one off has no extra thread.
            if (threaded_ && !worker_.joinable()) worker_ = std::thread([this] { work(); });
        }
        if (threaded_) wake_.notify_one();
        return id;
    }

    Stage stage(Id id) const {
        std::lock_guard lock(mutex_);
        const auto it = entries_.find(id);
        return it == entries_.end() ? Stage::none : it->second.stage;
    }

    /// A job not begun, out of the queue for the caller to run: empty if it has begun (or is
    /// unknown).
    Job takeBack(Id id) {
        Job job;
        std::lock_guard lock(mutex_);
        const auto it = entries_.find(id);
        if (it == entries_.end() || it->second.stage != Stage::queued) return job;
        unqueue(id);
        job = std::move(it->second.job);
        entries_.erase(it);
        return job;
    }

    /// Waits until the job has finished and takes its result. Nothing for an id unknown,
    /// already taken, or dropped before or while it ran. Unthreaded, a job not begun is run
    /// here, since nothing else would.
    std::optional<Result> wait(Id id) {
        std::unique_lock lock(mutex_);
        auto it = entries_.find(id);
        if (it == entries_.end()) return std::nullopt;
        if (!threaded_ && it->second.stage == Stage::queued) {
            unqueue(id);
            run(lock, id);
        }
        finished_.wait(lock, [&] {
            it = entries_.find(id);
            return it == entries_.end() || it->second.stage == Stage::finished;
        });
        if (it == entries_.end()) return std::nullopt;
        std::optional<Result> result = std::move(it->second.result);
        entries_.erase(it);
        return result;
    }

    /// Forgets a job: not begun, it never runs; running, its result is let go when it ends
    /// (on the thread that ran it); finished, its result is let go now. Unknown ids are
    /// ignored.
    void drop(Id id) {
        std::optional<Entry> gone;
        std::lock_guard lock(mutex_);
        auto it = entries_.find(id);
        if (it == entries_.end()) return;
        if (it->second.stage == Stage::queued) unqueue(id);
        gone.emplace(std::move(it->second));
        entries_.erase(it);
        // A wait on it ends.
        finished_.notify_all();
    }

    /// The results of every finished job not yet taken, oldest first, with their ids.
    std::vector<std::pair<Id, Result>> takeFinished() {
        std::vector<std::pair<Id, Result>> out;
        std::lock_guard lock(mutex_);
        for (auto it = entries_.begin(); it != entries_.end();) {
            if (it->second.stage != Stage::finished) {
                ++it;
                continue;
            }
            out.emplace_back(it->first, std::move(*it->second.result));
            it = entries_.erase(it);
        }
        return out;
    }

    /// Runs the jobs queued now, oldest first, on the caller's thread (the worker may take
    /// some of them meanwhile); jobs queued while it runs wait for the next call.
    void runQueued() {
        std::unique_lock lock(mutex_);
        const Id last = nextId_ - 1;
        while (!queued_.empty() && queued_.front() <= last) {
            const Id id = queued_.front();
            queued_.pop_front();
            run(lock, id);
        }
    }

    /// Jobs neither taken, taken back nor dropped, in any stage.
    std::size_t size() const {
        std::lock_guard lock(mutex_);
        return entries_.size();
    }
    bool threaded() const { return threaded_; }

private:
    struct Entry {
        Stage stage = Stage::queued;
        Job job;
        std::optional<Result> result;
    };

    void work() {
        std::unique_lock lock(mutex_);
        for (;;) {
            wake_.wait(lock, [this] { return stopping_ || !queued_.empty(); });
            if (stopping_) return;
            const Id id = queued_.front();
            queued_.pop_front();
            run(lock, id);
        }
    }

    /// Runs a job just taken off queued_: the lock is held on entry and on return, and let
    /// go while the job runs.
    void run(std::unique_lock<std::mutex>& lock, Id id) {
        auto it = entries_.find(id);
        it->second.stage = Stage::running;
        Job job = std::move(it->second.job);
        lock.unlock();
        {
            Result result = job();
            job = nullptr;
            lock.lock();
            it = entries_.find(id);
            if (it != entries_.end()) {
                it->second.result.emplace(std::move(result));
                it->second.stage = Stage::finished;
                finished_.notify_all();
                return;
            }
            lock.unlock();
        }  // Dropped meanwhile: the result is let go here, outside the lock.
        lock.lock();
    }

    /// Lock held; id is queued.
    void unqueue(Id id) { queued_.erase(std::lower_bound(queued_.begin(), queued_.end(), id)); }

    const bool threaded_;
    mutable std::mutex mutex_;
    /// The worker's: a job queued, or the queue going.
    std::condition_variable wake_;
    /// Waiters': a job finished or dropped.
    std::condition_variable finished_;
    Id nextId_ = 1;
    std::map<Id, Entry> entries_;
    /// The ids of the jobs not begun, oldest first (ids only grow, so it stays sorted).
    std::deque<Id> queued_;
    bool stopping_ = false;
    std::thread worker_;
};

}  // namespace pf
