#pragma once

#include <SDL.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "platform/backend/Renderer.h"

namespace pf {

class SdlTexture;
struct PixelRows;

/// The game's own drawing of geometry onto pixels in memory, within clip when given (what
/// the software renderer does for a picture or a target kept as pixels). False when the
/// picture's pixels are not ones it reads. Touches nothing but the pixels: safe on any
/// thread while nothing else draws where it draws. With keepCopies it may also make and
/// keep copies of the picture at the sizes it is drawn at (particles), which only the
/// drawing thread may.
bool drawOnto(const PixelRows& onto, const PixelRect* clip, SdlTexture* texture,
              const std::vector<Vertex>& vertices, const std::vector<int>& indices, bool keepCopies = false);

/// Clears and geometry meant for a target of pixels, written down on the drawing thread
/// and played on another. Each note keeps the picture it draws from, and the target,
/// alive until the notes are destroyed.
class SdlDrawingNotes : public DrawingNotes {
public:
    explicit SdlDrawingNotes(SdlTexture* target);
    SdlTexture* target() const { return target_; }
    /// A fill of the target (its clip's part) with a pixel value of its format.
    void clear(const std::optional<PixelRect>& clip, std::uint32_t pixel);
    void draw(SdlTexture* texture, const std::vector<Vertex>& vertices, const std::vector<int>& indices,
              const std::optional<PixelRect>& clip);
    std::size_t size() const { return notes_.size(); }
    void play() override;

private:
    struct Note {
        std::optional<PixelRect> clip;
        bool fill = false;
        std::uint32_t pixel = 0;
        SdlTexture* texture = nullptr;
        std::shared_ptr<Texture> keep;
        std::vector<Vertex> vertices;
        std::vector<int> indices;
    };
    SdlTexture* target_;
    std::shared_ptr<Texture> keepTarget_;
    std::vector<Note> notes_;
};

}  // namespace pf
