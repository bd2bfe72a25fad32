#include "screens/counter.h"

#include "code/hosts/CountdownHost.h"

namespace tractor {

counter::counter() {
    addFrameScript(startFrame, [this] {
        stop();
        if (CountdownHost* host = CountdownHost::of(*this)) host->startRace();
    });
}

void counter::render(pf::RenderContext& ctx, const pf::Matrix& parentMatrix, double parentAlpha) {
    pf::Clip::render(ctx, parentMatrix, parentAlpha);
    // The next number pops in at one and a half times its size: its picture is decoded in a
    // quiet frame of this number's, mid-way, instead of on top of that draw.
    const int frame = currentFrame();
    if (!visible || frame % numberFrames != readyAt) return;
    for (int next = frame + 1; next <= frame + numberFrames; ++next) {
        for (pf::DisplayObject* shown : contentFrom(next)) shown->makeReady(ctx);
    }
}

}  // namespace tractor
