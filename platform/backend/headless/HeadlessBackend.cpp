/*
 * Keeps a clock that moves only forward and a queue of injected events, in place of a real window.
 */
#include "platform/backend/headless/HeadlessBackend.h"

#include <algorithm>
#include <utility>

namespace pf {

// A screen size of zero or less becomes 1.
HeadlessBackend::HeadlessBackend(int screenWidth, int screenHeight, std::unique_ptr<Renderer> renderer)
    : width_(std::max(1, screenWidth)), height_(std::max(1, screenHeight)), renderer_(std::move(renderer)) {}

HeadlessBackend::~HeadlessBackend() = default;

std::vector<InputEvent> HeadlessBackend::pollEvents() {
    std::vector<InputEvent> out;
    // Swapping empties the queue as it is handed over, so no event is returned twice.
    out.swap(pending_);
    return out;
}

void HeadlessBackend::waitUntil(double ms) { now_ = std::max(now_, ms); }

void HeadlessBackend::advance(double ms) {
    if (ms > 0) now_ += ms;
}

}  // namespace pf
