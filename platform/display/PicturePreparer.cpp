#include "platform/display/PicturePreparer.h"

#include <utility>

namespace pf {

PicturePreparer::PicturePreparer(bool threaded, Prepare prepare)
    : prepare_(std::move(prepare)), queue_(threaded) {}

PicturePreparer::Id PicturePreparer::ask(std::string path, int width, int height) {
    return queue_.push(
        [this, path = std::move(path), width, height] { return prepare_(path, width, height); });
}

std::unique_ptr<PreparedPicture> PicturePreparer::take(Id id) {
    // Not begun: made here, at once, rather than after whatever is queued before it.
    if (auto job = queue_.takeBack(id)) return job();
    auto picture = queue_.wait(id);
    return picture ? std::move(*picture) : nullptr;
}

void PicturePreparer::cancel(Id id) {
    // One being made is let go by the worker when done.
    queue_.drop(id);
}

bool PicturePreparer::waitless(Id id) const {
    if (!queue_.threaded()) return true;
    const JobStage stage = queue_.stage(id);
    return stage == JobStage::none || stage == JobStage::finished;
}

std::size_t PicturePreparer::pending() const { return queue_.size(); }

}  // namespace pf
