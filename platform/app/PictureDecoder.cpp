/*
 * Queues encoded pictures, decodes them on one worker thread or inside deliver(), and returns the
 * results through deliver(). A job moves from jobs_ to results_ while its completion waits in
 * dones_ under the same id, where deliver() joins the two. The mutex guards jobs_, results_,
 * cancelled_ and stopping_; dones_ is used without it, so decode(), cancel() and deliver() belong
 * on one thread.
 */
#include "platform/app/PictureDecoder.h"

namespace pf {

PictureDecoder::PictureDecoder(bool threaded, Decode decode)
    : threaded_(threaded), decode_(std::move(decode)) {}

PictureDecoder::~PictureDecoder() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // Set under the lock, so the worker cannot miss it between testing its wait condition and
        // going to sleep.
        stopping_ = true;
        jobs_.clear();
    }
    wake_.notify_all();
    if (worker_.joinable()) worker_.join();
}

PictureDecoder::Id PictureDecoder::decode(std::string bytes, PictureLimits limits, Done done) {
    const Id id = nextId_++;
    dones_[id] = std::move(done);
    {
        std::lock_guard<std::mutex> lock(mutex_);
        jobs_.push_back({id, std::move(bytes), limits});
    }
    if (threaded_) {
        // Started with the first picture: a run that never fetches one has no extra thread.
        if (!worker_.joinable()) worker_ = std::thread([this] { work(); });
        wake_.notify_one();
    }
    return id;
}

void PictureDecoder::cancel(Id id) {
    if (dones_.erase(id) == 0 || !threaded_) return;
    // So the worker skips it if it has not begun it.
    std::lock_guard<std::mutex> lock(mutex_);
    cancelled_.insert(id);
}

void PictureDecoder::work() {
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
        if (stopping_) return;
        Job job = std::move(jobs_.front());
        jobs_.pop_front();
        if (cancelled_.erase(job.id)) continue;
        lock.unlock();
        // Decoded with the lock released, or decode() and deliver() would block the game's thread
        // for the whole picture.
        auto picture = decode_(job.bytes, job.limits);
        lock.lock();
        results_.emplace_back(job.id, std::move(picture));
    }
}

void PictureDecoder::deliver() {
    std::deque<std::pair<Id, std::optional<DecodedPicture>>> ready;
    if (threaded_) {
        std::lock_guard<std::mutex> lock(mutex_);
        ready.swap(results_);
    } else {
        std::deque<Job> jobs;
        {
            std::lock_guard<std::mutex> lock(mutex_);
            jobs.swap(jobs_);
        }
        for (Job& job : jobs)
            if (dones_.count(job.id)) ready.emplace_back(job.id, decode_(job.bytes, job.limits));
    }
    for (auto& [id, picture] : ready) {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            // Clears the mark of a picture cancelled after the worker took it, which work() no
            // longer looks for.
            cancelled_.erase(id);
        }
        auto it = dones_.find(id);
        if (it == dones_.end()) continue;
        // A completion may ask for or cancel other pictures: take it out first.
        Done done = std::move(it->second);
        dones_.erase(it);
        done(picture);
    }
}

}  // namespace pf
