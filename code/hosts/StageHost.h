#pragma once

#include "code/hosts/HostAbove.h"
#include "code/state/StageMetrics.h"
#include "platform/display/Container.h"
#include "platform/display/Stage.h"

namespace tractor {

/// What a clip shown in the game may read of the screen: the game's stage metrics, to
/// reach the edges of a wide screen.
class StageHost {
public:
    virtual ~StageHost() = default;
    virtual const StageMetrics& stageMetrics() const = 0;

    /// The game a clip is shown in: the host it sits under or, for a clip kept on the stage
    /// above the root (the promotion container), the host on its stage. nullptr on none.
    static const StageHost* of(const pf::DisplayObject& clip) {
        if (const StageHost* host = hostAbove<const StageHost>(clip)) return host;
        if (pf::Stage* stage = clip.stage()) {
            for (int i = 0; i < stage->numChildren(); ++i) {
                if (auto* host = dynamic_cast<const StageHost*>(stage->getChildAt(i))) return host;
            }
        }
        return nullptr;
    }
    /// The stage metrics of the game a clip is shown in; on no game, the stage as designed.
    static const StageMetrics& metricsOf(const pf::DisplayObject& clip) {
        static const StageMetrics designed;
        const StageHost* host = of(clip);
        return host ? host->stageMetrics() : designed;
    }
};

}  // namespace tractor
