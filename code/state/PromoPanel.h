#pragma once

#include "platform/display/Container.h"
#include "platform/display/Stage.h"

namespace tractor {

/// The cross-promotion container: made once at start-up by the game's root (its
/// bigAdContainer) and kept on the stage above the root clip for the whole run, so screen
/// changes leave it. The mini ads find the panel in it by its name on their own stage.
struct PromoPanel {
    /// The library symbol, and the name the container carries on the stage.
    static constexpr const char* name = "mobileBigAd";

    /// The promotion container on the stage `clip` is shown on, or nullptr.
    static pf::Container* on(const pf::DisplayObject& clip) {
        pf::Stage* stage = clip.stage();
        return stage ? dynamic_cast<pf::Container*>(stage->getChildByName(name)) : nullptr;
    }
};

}  // namespace tractor
