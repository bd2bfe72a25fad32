/*
 * Decodes pictures ahead on one worker thread and hands each over once. A job enters the map in
 * ask(), goes from queued to working to done in work(), and leaves through take() or cancel(). One
 * mutex guards the map and the job states, and is released while a picture is being made.
 */
#include "platform/display/PicturePreparer.h"

#include <utility>

namespace pf {

PicturePreparer::PicturePreparer(bool threaded, Prepare prepare)
    : threaded_(threaded), prepare_(std::move(prepare)) {}

PicturePreparer::~PicturePreparer() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // Set under the lock, so the worker cannot miss it between testing its condition and going
        // to sleep.
        stopping_ = true;
    }
    wake_.notify_all();
    if (worker_.joinable()) worker_.join();
}

PicturePreparer::Id PicturePreparer::ask(std::string path, int width, int height) {
    const Id id = nextId_++;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        Job& job = jobs_[id];
        job.path = std::move(path);
        job.width = width;
        job.height = height;
    }
    if (threaded_) {
        // Started with the first request: a run that never asks ahead has no extra thread.
        if (!worker_.joinable()) worker_ = std::thread([this] { work(); });
        wake_.notify_one();
    }
    return id;
}

std::unique_ptr<PreparedPicture> PicturePreparer::take(Id id) {
    std::unique_lock<std::mutex> lock(mutex_);
    auto it = jobs_.find(id);
    if (it == jobs_.end()) return nullptr;
    if (it->second.state == Job::State::queued) {
        // Not begun: made here, at once, rather than after whatever is queued before it.
        Job job = std::move(it->second);
        // Erased before unlocking, so the worker cannot pick up the same job.
        jobs_.erase(it);
        lock.unlock();
        return prepare_(job.path, job.width, job.height);
    }
    // Other jobs coming and going leave this map iterator valid; cancelling this same id during
    // the wait would not.
    finished_.wait(lock, [&] { return it->second.state == Job::State::done; });
    auto picture = std::move(it->second.picture);
    jobs_.erase(it);
    return picture;
}

void PicturePreparer::cancel(Id id) {
    // Declared before the lock, so it is destroyed after it: the pixels are freed with the mutex
    // already released.
    std::unique_ptr<PreparedPicture> freed;
    std::lock_guard<std::mutex> lock(mutex_);
    auto it = jobs_.find(id);
    if (it == jobs_.end()) return;
    // The worker finds a request it is on gone when done, and frees what it made.
    freed = std::move(it->second.picture);
    jobs_.erase(it);
}

bool PicturePreparer::waitless(Id id) const {
    if (!threaded_) return true;
    std::lock_guard<std::mutex> lock(mutex_);
    const auto it = jobs_.find(id);
    return it == jobs_.end() || it->second.state == Job::State::done;
}

std::size_t PicturePreparer::pending() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return jobs_.size();
}

void PicturePreparer::work() {
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
        auto next = jobs_.end();
        wake_.wait(lock, [&] {
            if (stopping_) return true;
            // Leaves next on the oldest queued job for the code after the wait.
            for (next = jobs_.begin(); next != jobs_.end(); ++next)
                if (next->second.state == Job::State::queued) return true;
            return false;
        });
        // Comes before next is used, since on stopping it may point at no job.
        if (stopping_) return;
        const Id id = next->first;
        next->second.state = Job::State::working;
        // Copied, because cancel() may erase the job while the lock is released.
        const std::string path = next->second.path;
        const int width = next->second.width, height = next->second.height;
        lock.unlock();
        auto picture = prepare_(path, width, height);
        lock.lock();
        // Looked up afresh: the old iterator may be gone by now.
        auto it = jobs_.find(id);
        if (it == jobs_.end()) {
            // Cancelled meanwhile: freed outside the lock.
            lock.unlock();
            picture.reset();
            lock.lock();
            continue;
        }
        it->second.picture = std::move(picture);
        it->second.state = Job::State::done;
        finished_.notify_all();
    }
}

}  // namespace pf
