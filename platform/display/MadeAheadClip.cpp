#include "platform/display/MadeAheadClip.h"

#include <algorithm>

#include "platform/display/Bitmap.h"
#include "platform/display/RenderContext.h"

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
    if (hiddenFrames_ == kWaitFrames) {
        // The worker makes the pictures of its pop-in's sizes while the pieces are readied.
        sized_.clear();
        sizedReady_ = 0;
        for (DisplayObject* piece : pieces) {
            const auto* bitmap = dynamic_cast<const Bitmap*>(piece);
            if (!bitmap || !bitmap->madeAtDrawnSize || bitmap->scaleX != bitmap->scaleY ||
                bitmap->rotation != 0)
                continue;
            for (double scale : showScales) {
                const std::string art = bitmap->drawnArtAt(scale);
                if (art != bitmap->art && std::find(sized_.begin(), sized_.end(), art) == sized_.end())
                    sized_.push_back(art);
            }
        }
        if (!sized_.empty()) ctx.prepareImages("shown later: " + name, sized_);
    }
    if (ready_ < pieces.size()) {
        if (pieces[ready_]->makeReadyPart(ctx)) ++ready_;
    } else if (sizedReady_ < sized_.size() && ctx.imageWaitless(sized_[sizedReady_])) {
        // Taken once the worker has made it: no frame waits for it.
        ctx.image(sized_[sizedReady_++]);
    }
}

}  // namespace pf
