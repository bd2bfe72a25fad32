#pragma once

#include "code/LevelStore.h"

namespace tractor::levelforms {

/// The three forms of record the courses are made of. Only the values that
/// differ from record to record are spelt out in the level lists.

/// The left wall: a near-upright plank, without sensor, f, d and rest.
inline LevelRecord wall(double x, double y, double width, double rotation) {
    LevelRecord r;
    r.x = x;
    r.y = y;
    r.width = width;
    r.height = 0.1;
    r.rotation = rotation;
    r.type = "rectangle";
    r.name = "terrain";
    r.bodyType = 0;
    r.showLast = true;
    return r;
}

/// A plank of the track, 0.2 m thick.
inline LevelRecord plank(double x, double y, double width, double rotation) {
    LevelRecord r;
    r.x = x;
    r.y = y;
    r.width = width;
    r.height = 0.1;
    r.rotation = rotation;
    r.type = "rectangle";
    r.name = "terrain";
    r.sensor = false;
    r.bodyType = 0;
    r.f = 1;
    r.d = 1;
    r.rest = 0;
    return r;
}

/// The finish gate: an upright sensor band; `width` is its half-height.
inline LevelRecord finish(double x, double y, double width, double height) {
    LevelRecord r;
    r.x = x;
    r.y = y;
    r.width = width;
    r.height = height;
    r.rotation = 0;
    r.type = "rectangle";
    r.name = "finish";
    r.sensor = true;
    r.bodyType = 0;
    r.f = 1;
    r.d = 1;
    r.rest = 0;
    return r;
}

}  // namespace tractor::levelforms
