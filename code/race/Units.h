#pragma once

namespace tractor {

/// Pixels of the level per metre of the world: where sprites follow bodies and where the
/// level's art is read as physics.
inline constexpr double kPixelsPerMetre = 30;

}  // namespace tractor
