#include "platform/backend/headless/HeadlessBackend.h"

#include <algorithm>

#include "platform/backend/sdl/OffscreenRenderer.h"

namespace pf {

HeadlessBackend::HeadlessBackend(int screenWidth, int screenHeight)
    : width_(std::max(1, screenWidth)),
      height_(std::max(1, screenHeight)),
      renderer_(makeOffscreenRenderer(width_, height_)) {}

HeadlessBackend::~HeadlessBackend() = default;

std::vector<InputEvent> HeadlessBackend::pollEvents() {
    std::vector<InputEvent> out;
    out.swap(pending_);
    return out;
}

void HeadlessBackend::waitUntil(double ms) { now_ = std::max(now_, ms); }

void HeadlessBackend::advance(double ms) {
    if (ms > 0) now_ += ms;
}

}  // namespace pf
