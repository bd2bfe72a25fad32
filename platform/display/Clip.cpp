#include "platform/display/Clip.h"

#include <algorithm>
#include <climits>

namespace pf {

// Frame scripts run on every arrival at a frame: playing on, wrapping round, and every
// goto, including a goto to the frame the clip already stands on (a clip told to show its
// frame k again does what showing frame k means). Only a script that sends its own clip to
// its own frame is not run again from inside itself.
//
// Frame content keeps the order of declaration: content entering its frames goes just above
// the nearest earlier-declared content that is present, or to the bottom when there is
// none, so children added by code stay above the timeline's own.

Clip::Clip() = default;

void Clip::setTotalFrames(int n) {
    totalFrames_ = std::max(1, n);
    if (currentFrame_ > totalFrames_) {
        const int old = currentFrame_;
        currentFrame_ = totalFrames_;
        syncFrameContent(old, currentFrame_);
    }
}

void Clip::gotoAndStop(int frame) {
    stop();
    enterFrame(std::clamp(frame, 1, totalFrames_));
}

void Clip::gotoAndPlay(int frame) {
    play();
    enterFrame(std::clamp(frame, 1, totalFrames_));
}

void Clip::nextFrame() {
    stop();
    if (currentFrame_ < totalFrames_) enterFrame(currentFrame_ + 1);
}

void Clip::prevFrame() {
    stop();
    if (currentFrame_ > 1) enterFrame(currentFrame_ - 1);
}

void Clip::addFrameScript(int frame, std::function<void()> script) {
    if (frame < 1) return;
    if (!script) {
        scripts_.erase(frame);
        return;
    }
    totalFrames_ = std::max(totalFrames_, frame);
    scripts_[frame] = std::move(script);
}

void Clip::addFrameContent(int from, int to, DisplayObjectPtr content) {
    if (!content || to < from) return;
    if (to != INT_MAX) totalFrames_ = std::max(totalFrames_, to);
    frameContent_.push_back({from, to, std::move(content)});
    if (currentFrame_ >= from && currentFrame_ <= to) insertFrameContent(frameContent_.size() - 1);
}

std::vector<DisplayObject*> Clip::contentFrom(int frame) const {
    std::vector<DisplayObject*> out;
    for (const FrameContent& c : frameContent_)
        if (c.from == frame) out.push_back(c.object.get());
    return out;
}

void Clip::advance() {
    if (!playing_ || totalFrames_ <= 1) return;
    enterFrame(currentFrame_ >= totalFrames_ ? 1 : currentFrame_ + 1);
}

void Clip::collectArt(std::vector<std::string>& out, bool all) const {
    Container::collectArt(out, all);
    if (!all) return;
    for (const FrameContent& f : frameContent_)
        if (f.object->parent() != this) f.object->collectArt(out, all);
}

void Clip::addedToStage() {
    const bool wasOnStage = isOnStage();
    auto keep = weak_from_this().lock();
    Container::addedToStage();
    if (wasOnStage || firstFrameRun_ || !stage()) return;
    firstFrameRun_ = true;
    runScript(currentFrame_);
}

void Clip::enterFrame(int frame) {
    // A script may drop the last reference to this clip (by taking it off its parent).
    auto keep = weak_from_this().lock();
    const int old = currentFrame_;
    currentFrame_ = frame;
    firstFrameRun_ = true;
    syncFrameContent(old, frame);
    runScript(frame);
}

void Clip::runScript(int frame) {
    if (frame == runningScript_) return;
    auto it = scripts_.find(frame);
    if (it == scripts_.end()) return;
    // A copy: the script may replace or remove itself.
    const std::function<void()> script = it->second;
    const int outer = runningScript_;
    runningScript_ = frame;
    std::weak_ptr<bool> alive = aliveToken();
    script();
    if (!alive.expired()) runningScript_ = outer;
}

void Clip::syncFrameContent(int fromFrame, int toFrame) {
    if (fromFrame == toFrame) return;
    // Indexes rather than iterators: stage listeners of the content may declare more.
    const std::size_t count = frameContent_.size();
    for (std::size_t i = 0; i < count && i < frameContent_.size(); ++i) {
        const FrameContent item = frameContent_[i];
        const bool was = fromFrame >= item.from && fromFrame <= item.to;
        const bool now = toFrame >= item.from && toFrame <= item.to;
        if (was && !now && item.object->parent() == this) {
            removeChild(item.object.get());
        } else if (!was && now && item.object->parent() != this) {
            insertFrameContent(i);
        }
    }
}

void Clip::insertFrameContent(std::size_t item) {
    int index = 0;
    for (std::size_t j = item; j-- > 0;) {
        const int at = getChildIndex(frameContent_[j].object.get());
        if (at >= 0) {
            index = at + 1;
            break;
        }
    }
    addChildAt(frameContent_[item].object, index);
}

}  // namespace pf
