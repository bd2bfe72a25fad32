#pragma once

#include <memory>

#include "code/records/Ghost.h"
#include "platform/display/Container.h"
#include "platform/library/Library.h"

namespace tractor {

/// Takes down where the player's tractor is drawn, once a frame.
class GhostRecorder {
public:
    /// `chassis`, `back` and `front` are the player's sprites, kept alive while recording.
    GhostRecorder(int car, std::shared_ptr<pf::DisplayObject> chassis,
                  std::shared_ptr<pf::DisplayObject> back, std::shared_ptr<pf::DisplayObject> front);
    /// Adds this frame's poses (nothing past the longest run kept).
    void capture();
    /// The run so far; the recorder is left empty.
    GhostRun take();

private:
    GhostRun run_;
    std::shared_ptr<pf::DisplayObject> sprites_[3];
};

/// A recorded run drawn in the race: the tractor's own pictures, see-through, moved
/// frame by frame. It has no body, so nothing in the race can meet it.
class GhostCar {
public:
    static constexpr double kAlpha = 0.42;

    /// The sprites go into `levelContainer` above what is already there.
    GhostCar(GhostRun run, pf::Library& library, pf::Container& levelContainer);
    ~GhostCar();
    GhostCar(const GhostCar&) = delete;
    GhostCar& operator=(const GhostCar&) = delete;

    /// Shows the pose of `frame`; past the run's end it stays where the run ended.
    void show(std::size_t frame);

    /// The chassis, back wheel and front wheel sprites.
    const std::shared_ptr<pf::DisplayObject>& sprite(std::size_t i) const { return sprites_[i]; }

private:
    GhostRun run_;
    pf::Container& container_;
    std::shared_ptr<pf::DisplayObject> sprites_[3];
};

}  // namespace tractor
