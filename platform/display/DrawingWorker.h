#pragma once

#include <memory>

#include "platform/backend/Renderer.h"
#include "platform/threads/WorkerQueue.h"

namespace pf {

/// Plays drawing notes on a thread of its own, one batch at a time: a cache drawing ahead
/// of the view only writes down what it draws, and the frame goes on.
///
/// Unthreaded (a browser page without workers), give() plays the notes at once.
class DrawingWorker {
public:
    explicit DrawingWorker(bool threaded);
    /// Waits for the batch being played, if any.
    ~DrawingWorker();
    DrawingWorker(const DrawingWorker&) = delete;
    DrawingWorker& operator=(const DrawingWorker&) = delete;

    /// A batch was given and not yet finished.
    bool busy() const { return batch_ != nullptr; }
    /// Starts playing a batch; the one before must be finished.
    void give(std::unique_ptr<DrawingNotes> notes);
    /// Whether the batch given has been played (true when there is none).
    bool played() const;
    /// Waits until the batch given has been played, and lets it go on this thread.
    void finish();

private:
    /// The notes keep pictures alive, and pictures are let go on the drawing thread: the
    /// batch stays here while the worker plays it.
    std::unique_ptr<DrawingNotes> batch_;
    WorkerQueue<bool>::Id playing_ = 0;
    WorkerQueue<bool> queue_;
};

}  // namespace pf
