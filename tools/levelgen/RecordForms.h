#pragma once

#include "code/courses/LevelStore.h"

namespace tractor::levelforms {

/// The forms of record the courses are made of. Only the values that
/// differ from record to record are spelt out in the level lists.

/// What every record of the courses shares: a rectangle, bodyType 0.
inline LevelRecord rectangle(const char* name, double x, double y, double width, double height,
                             double rotation) {
    LevelRecord r;
    r.x = x;
    r.y = y;
    r.width = width;
    r.height = height;
    r.rotation = rotation;
    r.type = "rectangle";
    r.name = name;
    r.bodyType = 0;
    return r;
}

/// Every record but each level's first carries the (ignored) surface values.
inline LevelRecord withSurface(LevelRecord r, bool sensor) {
    r.sensor = sensor;
    r.f = 1;
    r.d = 1;
    r.rest = 0;
    return r;
}

/// The left wall: a near-upright plank, without sensor, f, d and rest.
inline LevelRecord wall(double x, double y, double width, double rotation) {
    LevelRecord r = rectangle("terrain", x, y, width, 0.1, rotation);
    r.showLast = true;
    return r;
}

/// A plank of the track, 0.2 m thick.
inline LevelRecord plank(double x, double y, double width, double rotation) {
    return withSurface(rectangle("terrain", x, y, width, 0.1, rotation), false);
}

/// The finish gate: an upright sensor band; `width` is its half-height.
inline LevelRecord finish(double x, double y, double width, double height) {
    return withSurface(rectangle("finish", x, y, width, height, 0), true);
}

/// The Harvest courses' records beside the planks. Pickups ("Key", "Boost", "Slow",
/// "Mina") are sensors the tractor passes through; `half` is their half-size.
inline LevelRecord pickup(const char* name, double x, double y, double half) {
    return withSurface(rectangle(name, x, y, half, half, 0), true);
}

/// A row of spikes lying along the ground, laid like a plank: `width` is its half-length.
inline LevelRecord spikes(double x, double y, double width, double rotation) {
    return withSurface(rectangle("death", x, y, width, 0.12, rotation), true);
}

/// A breakable crate: a 1 m square centred on (x, y) whatever the other figures.
inline LevelRecord crate(double x, double y) {
    return withSurface(rectangle("Box", x, y, 0.5, 0.5, 0), false);
}

/// A loose board: a dynamic plank that slides where it is pushed.
inline LevelRecord loose(double x, double y, double width, double rotation) {
    return withSurface(rectangle("d", x, y, width, 0.1, rotation), false);
}

}  // namespace tractor::levelforms
