/*
 * Translates between the element names of course files and full level records. makeRecord fills in
 * what a kind fixes, and kindOfRecord goes back by rebuilding the record and looking for a kind
 * that leaves it unchanged.
 */
#include "code/courses/CourseKinds.h"

namespace tractor::coursekinds {

namespace {

// Compares exactly, without tolerance, so that no small difference is lost by choosing a kind.
bool sameRecord(const LevelRecord& a, const LevelRecord& b) {
    auto samePoints = [&] {
        if (a.points.size() != b.points.size()) return false;
        for (std::size_t i = 0; i < a.points.size(); ++i) {
            if (a.points[i].x != b.points[i].x || a.points[i].y != b.points[i].y) return false;
        }
        return true;
    };
    return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height &&
           a.rotation == b.rotation && a.type == b.type && a.name == b.name && a.sensor == b.sensor &&
           a.bodyType == b.bodyType && a.f == b.f && a.d == b.d && a.rest == b.rest &&
           a.showLast == b.showLast && a.picture == b.picture && samePoints();
}

}  // namespace

const Kind* kindOfElement(std::string_view element) {
    for (const Kind& kind : kKinds) {
        if (kind.element == element) return &kind;
    }
    return nullptr;
}

LevelRecord makeRecord(const Kind& kind, LevelRecord r) {
    if (kind.shape == Shape::any) return r;
    r.type = kind.shape == Shape::polygon ? "polygon" : "rectangle";
    r.name = std::string(kind.tag);
    r.bodyType = 0;
    switch (kind.shape) {
        case Shape::pickup:
            r.height = r.width;
            break;
        case Shape::crate:
            r.width = r.height = 0.5;
            r.rotation = 0;
            break;
        case Shape::polygon:
            r.x = r.y = r.width = r.height = r.rotation = 0;
            break;
        default:
            break;
    }
    // A wall leaves its surface values and sensor flag unset, where the other fixed kinds write
    // them out.
    if (kind.element == "wall") {
        r.showLast = true;
        r.sensor.reset();
        r.f.reset();
        r.d.reset();
        r.rest.reset();
        return r;
    }
    r.showLast.reset();
    r.sensor = kind.shape == Shape::pickup || kind.element == "finish" || kind.element == "spikes";
    r.f = 1;
    r.d = 1;
    r.rest = 0;
    return r;
}

const Kind& kindOfRecord(const LevelRecord& record) {
    for (const Kind& kind : kKinds) {
        if (kind.shape == Shape::any || kind.tag != record.name) continue;
        // makeRecord leaves the picture alone, so the comparison below could not notice one on a
        // kind other than a pickup.
        if (!record.picture.empty() && kind.shape != Shape::pickup) continue;
        if (sameRecord(makeRecord(kind, record), record)) return kind;
    }
    // The last entry of the table is the fallback, so its position matters. A record with f at 0.5
    // ends here, because fixed kinds set f to 1 or clear it.
    return kKinds[std::size(kKinds) - 1];
}

}  // namespace tractor::coursekinds
