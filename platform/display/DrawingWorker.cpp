/*
 * Runs batches of drawing notes through a queue, one at a time; give() finishes the previous batch
 * before it replaces it, even when handed null.
 */
#include "platform/display/DrawingWorker.h"

#include <utility>

namespace pf {

DrawingWorker::DrawingWorker(bool threaded) : queue_(threaded) {}

DrawingWorker::~DrawingWorker() { finish(); }

void DrawingWorker::give(std::unique_ptr<DrawingNotes> notes) {
    finish();
    if (!notes) return;
    batch_ = std::move(notes);
    // The job only borrows the batch, so batch_ must outlive it.
    playing_ = queue_.push([batch = batch_.get()] {
        batch->play();
        return true;
    });
    if (!queue_.threaded()) queue_.runQueued();
}

bool DrawingWorker::played() const { return !batch_ || queue_.stage(playing_) == JobStage::finished; }

void DrawingWorker::finish() {
    if (!batch_) return;
    queue_.wait(playing_);
    batch_.reset();
}

}  // namespace pf
