#pragma once

#include <optional>
#include <string>
#include <vector>

namespace tractor {

/// A corner of a polygon record, in metres with y pointing down.
struct CoursePoint {
    double x = 0;
    double y = 0;
};

/// One record of a course, in metres with y pointing down.
/// A "rectangle": `width` and `height` are half-extents; the builder turns the box by
/// `rotation` + pi/2, so `width` runs along the main axis (a level plank has `rotation`
/// -pi/2). A "polygon": a convex piece of ground whose corners are `points`; its x, y,
/// width, height and rotation are not used.
struct LevelRecord {
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;
    double rotation = 0;
    std::string type;
    std::string name;
    std::optional<bool> sensor;
    int bodyType = 0;
    std::optional<double> f;
    std::optional<double> d;
    std::optional<double> rest;
    std::optional<bool> showLast;
    std::vector<CoursePoint> points;
    /// The library symbol that draws a pickup when it is not the pickup's own.
    std::string picture;
};

/// Where the chassis origin of the player's tractor is put at the start of a
/// race, in level pixels (30 per metre). It lies about 1.5 m above the top of
/// the start plank, about 5 m right of the left wall; the opponents start 4 m
/// and 5 m further right, still on the flat start area. The level art places
/// its `carPosition` marker here.
struct StartPoint {
    double x = 0;
    double y = 0;
};

}  // namespace tractor
