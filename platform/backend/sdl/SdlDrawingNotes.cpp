/*
 * Records fills and geometry as a list of notes on one thread and replays them later, in the order
 * written, straight into the target's pixel memory. The constructor holds the target and each note
 * holds its own picture, so both outlive the wait.
 */
#include "platform/backend/sdl/SdlDrawingNotes.h"

#include <algorithm>

#include "platform/backend/sdl/SdlTexture.h"
#include "platform/backend/sdl/SoftwareBlit.h"

namespace pf {

SdlDrawingNotes::SdlDrawingNotes(SdlTexture* target)
    : target_(target), keepTarget_(target->weak_from_this().lock()) {}

void SdlDrawingNotes::clear(const std::optional<PixelRect>& clip, std::uint32_t pixel) {
    Note n;
    n.clip = clip;
    n.fill = true;
    n.pixel = pixel;
    notes_.push_back(std::move(n));
}

// Copies the vertices and indices, so the caller may reuse its buffers before play() runs.
void SdlDrawingNotes::draw(SdlTexture* texture, const std::vector<Vertex>& vertices,
                           const std::vector<int>& indices, const std::optional<PixelRect>& clip) {
    Note n;
    n.clip = clip;
    n.texture = texture;
    if (texture) n.keep = texture->weak_from_this().lock();
    n.vertices = vertices;
    n.indices = indices;
    notes_.push_back(std::move(n));
}

void SdlDrawingNotes::play() {
    PixelRows onto;
    if (!rowsOf(target_->pixels(), onto)) return;
    for (const Note& n : notes_) {
        if (!n.fill) {
            drawOnto(onto, n.clip ? &*n.clip : nullptr, n.texture, n.vertices, n.indices);
            continue;
        }
        // What SDL_FillRect does to a 32-bit surface, without touching the surface itself.
        int x0 = 0, y0 = 0, x1 = onto.width, y1 = onto.height;
        // Both ends are clamped and the end never falls below the start: x -10 with width 30 fills
        // columns 0 to 19, and a clip wholly outside fills nothing.
        if (n.clip) {
            x0 = std::clamp(n.clip->x, 0, onto.width), y0 = std::clamp(n.clip->y, 0, onto.height);
            x1 = std::clamp(n.clip->x + n.clip->width, x0, onto.width);
            y1 = std::clamp(n.clip->y + n.clip->height, y0, onto.height);
        }
        for (int y = y0; y < y1; ++y) std::fill(onto.row(y) + x0, onto.row(y) + x1, n.pixel);
    }
}

}  // namespace pf
