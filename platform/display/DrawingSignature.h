#pragma once

#include <cstddef>

#include "platform/display/DisplayObject.h"

namespace pf {

/// Folds everything that decides how o draws (placement, visibility, frame, text, art,
/// everything under it) into h, so that a changed drawing changes h; false when o, or
/// something under it, draws in a way that cannot be followed like this (caches and
/// particles of their own).
bool signDrawing(const DisplayObject& o, std::size_t& h);

}  // namespace pf
