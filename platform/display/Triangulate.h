#pragma once

#include <vector>

#include "platform/display/Geometry.h"

namespace pf {

/// Triangles covering a simple polygon given by its outline (either winding), as indexes
/// into the outline, three per triangle. Convex outlines become a fan; concave ones are cut
/// ear by ear. Fewer than three points give nothing.
std::vector<int> triangulate(const std::vector<Point>& outline);

}  // namespace pf
