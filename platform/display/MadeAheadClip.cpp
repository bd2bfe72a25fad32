#include "platform/display/MadeAheadClip.h"

namespace pf {

namespace {

/// What is drawn under a container, in drawing order, containers left out.
void collectPieces(const Container& c, std::vector<DisplayObject*>& out) {
    for (int i = 0; i < c.numChildren(); ++i) {
        DisplayObject* child = c.getChildAt(i);
        if (const Container* inner = child->asContainer()) {
            collectPieces(*inner, out);
        } else {
            out.push_back(child);
        }
    }
}

}  // namespace

void MadeAheadClip::render(RenderContext& ctx, const Matrix& parentMatrix, double parentAlpha) {
    if (visible) {
        Clip::render(ctx, parentMatrix, parentAlpha);
        return;
    }
    if (++hiddenFrames_ < kWaitFrames) return;
    std::vector<DisplayObject*> pieces;
    collectPieces(*this, pieces);
    if (ready_ < pieces.size() && pieces[ready_]->makeReadyPart(ctx)) ++ready_;
}

}  // namespace pf
