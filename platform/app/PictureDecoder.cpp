#include "platform/app/PictureDecoder.h"

#include <utility>

namespace pf {

PictureDecoder::PictureDecoder(bool threaded, Decode decode) : decode_(std::move(decode)), queue_(threaded) {}

PictureDecoder::Id PictureDecoder::decode(std::string bytes, PictureLimits limits, Done done) {
    const Id id = queue_.push([this, bytes = std::move(bytes), limits] { return decode_(bytes, limits); });
    dones_[id] = std::move(done);
    return id;
}

void PictureDecoder::cancel(Id id) {
    // So the picture is not decoded if it has not begun, and let go if it has.
    if (dones_.erase(id)) queue_.drop(id);
}

void PictureDecoder::deliver() {
    if (!queue_.threaded()) queue_.runQueued();
    for (auto& [id, picture] : queue_.takeFinished()) {
        auto it = dones_.find(id);
        if (it == dones_.end()) continue;
        // A completion may ask for or cancel other pictures: take it out first.
        Done done = std::move(it->second);
        dones_.erase(it);
        done(picture);
    }
}

}  // namespace pf
