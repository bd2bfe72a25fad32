/*
 * Records the poses of three sprites and later plays them back on three see-through copies.
 * Chassis, back wheel and front wheel keep the same index in the sprite arrays and in each frame,
 * which is what ties the two classes together. GhostCar keeps a reference to the level container,
 * so the container must outlive it.
 */
#include "code/records/GhostCar.h"

#include <string>
#include <utility>

namespace tractor {

GhostRecorder::GhostRecorder(int car, std::shared_ptr<pf::DisplayObject> chassis,
                             std::shared_ptr<pf::DisplayObject> back,
                             std::shared_ptr<pf::DisplayObject> front)
    : sprites_{std::move(chassis), std::move(back), std::move(front)} {
    run_.car = car;
}

void GhostRecorder::capture() {
    if (run_.frames.size() >= GhostRun::kMaxFrames) return;
    GhostFrame f;
    for (std::size_t i = 0; i < 3; ++i) {
        // A missing sprite leaves a zero pose, so the other parts keep their index.
        if (sprites_[i]) f[i] = {sprites_[i]->x, sprites_[i]->y, sprites_[i]->rotation};
    }
    run_.frames.push_back(f);
}

GhostRun GhostRecorder::take() {
    GhostRun out = std::move(run_);
    // A moved-from run has no guaranteed content, so it is replaced, keeping the car for the next
    // recording.
    run_ = GhostRun{};
    run_.car = out.car;
    return out;
}

GhostCar::GhostCar(GhostRun run, pf::Library& library, pf::Container& levelContainer)
    : run_(std::move(run)), container_(levelContainer) {
    const std::string tip = "Bot" + std::to_string(run_.car);
    const char* parts[3] = {"Corp", "WheelBack", "WheelFront"};
    for (std::size_t i = 0; i < 3; ++i) {
        std::shared_ptr<pf::DisplayObject> s = library.create(tip + parts[i]);
        // An empty container stands in for a missing picture, so show can use every sprite without
        // a null test.
        if (!s) s = std::make_shared<pf::Container>();
        s->name = "ghost";
        s->alpha = kAlpha;
        // The boost glow belongs to the tractor that took the boost.
        if (auto* c = dynamic_cast<pf::Container*>(s.get())) {
            if (auto* glow = c->getChildByName("effectboost")) glow->visible = false;
        }
        container_.addChild(s);
        sprites_[i] = std::move(s);
    }
    show(0);
}

GhostCar::~GhostCar() {
    for (auto& s : sprites_) {
        // A sprite that has since left this container is not removed from it again.
        if (s && s->parent() == &container_) container_.removeChild(s.get());
    }
}

void GhostCar::show(std::size_t frame) {
    if (run_.frames.empty()) return;
    // With 100 frames, asking for 250 shows frame 99. The empty test above keeps the subtraction
    // from wrapping.
    const GhostFrame& f = run_.frames[std::min(frame, run_.frames.size() - 1)];
    for (std::size_t i = 0; i < 3; ++i) {
        sprites_[i]->x = f[i].x;
        sprites_[i]->y = f[i].y;
        sprites_[i]->rotation = f[i].rotation;
    }
}

}  // namespace tractor
