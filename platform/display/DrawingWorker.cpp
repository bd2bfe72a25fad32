#include "platform/display/DrawingWorker.h"

namespace pf {

DrawingWorker::DrawingWorker(bool threaded) : threaded_(threaded) {}

DrawingWorker::~DrawingWorker() {
    finish();
    if (worker_.joinable()) {
        {
            std::lock_guard lock(mutex_);
            stopping_ = true;
        }
        wake_.notify_one();
        worker_.join();
    }
}

void DrawingWorker::give(std::unique_ptr<DrawingNotes> notes) {
    finish();
    if (!notes) return;
    batch_ = std::move(notes);
    if (!threaded_) {
        batch_->play();
        played_ = true;
        return;
    }
    // Started with the first batch: a run that never draws ahead has no extra thread.
    if (!worker_.joinable()) worker_ = std::thread([this] { work(); });
    {
        std::lock_guard lock(mutex_);
        waiting_ = true, played_ = false;
    }
    wake_.notify_one();
}

bool DrawingWorker::played() const {
    if (!batch_) return true;
    std::lock_guard lock(mutex_);
    return played_;
}

void DrawingWorker::finish() {
    if (!batch_) return;
    {
        std::unique_lock lock(mutex_);
        done_.wait(lock, [this] { return played_; });
    }
    // The notes keep pictures alive, and pictures are let go on the drawing thread.
    batch_.reset();
}

void DrawingWorker::work() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return waiting_ || stopping_; });
        if (stopping_) return;
        waiting_ = false;
        DrawingNotes* batch = batch_.get();
        lock.unlock();
        batch->play();
        lock.lock();
        played_ = true;
        done_.notify_all();
    }
}

}  // namespace pf
