#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/backend/PictureDecoding.h"
#include "platform/backend/sdl/LinearScaler.h"
#include "platform/backend/sdl/SdlTexture.h"

namespace pf {

/// Makes a picture's pixels as the SDL renderer keeps them (SdlPreparedPicture) from its
/// rows as they are decoded: each row turned into ARGB8888 and its see-through pixels bled
/// (bleedEdgeRow) once the row below has come, then resampled to the size drawn. The
/// decoded picture is never held whole: rows of the size drawn go straight into the
/// pixels kept, and a picture resampled keeps a few of its rows at a time.
class SizedPictureRows final : public PictureRows {
public:
    /// The size to make (either 0: the picture's own).
    SizedPictureRows(int width, int height) : width_(width), height_(height) {}

    bool start(int width, int height) override;
    std::uint8_t* rowFor(int y) override;
    void rowDone(int y) override;

    /// The pixels once every row has come; nullptr before, or when out of memory.
    SurfacePtr take();

private:
    /// Source rows kept while resampling: the one being decoded, the one above it waiting
    /// for it to be bled, and the one above that, which the bleeding looks at and which an
    /// output row still to be made may mix with the next.
    static constexpr int kKeptRows = 3;
    std::uint32_t* sourceRow(int y);
    /// Source rows up to `last` are bled: the output rows they complete are made.
    void rowsReady(int last);

    int width_, height_;
    int fromWidth_ = 0, fromHeight_ = 0;
    SurfacePtr made_;
    std::vector<std::uint32_t> kept_;
    std::optional<LinearScaler> scaler_;
    int nextOut_ = 0;
    int ready_ = -1;
};

}  // namespace pf
