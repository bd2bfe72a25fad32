#pragma once

#include <memory>

#include "platform/display/DisplayObject.h"

namespace tractor {

/// The cross-promotion container: made once at start-up and kept on the stage above the
/// root clip for the whole run, so screen changes leave it; the mini ads find the panel in it.
struct PromoPanel {
    static inline std::shared_ptr<pf::DisplayObject> bigAdContainer;
};

}  // namespace tractor
