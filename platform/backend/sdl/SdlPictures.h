#pragma once

#include <SDL.h>

#include <cstdint>

#include "platform/backend/Renderer.h"
#include "platform/backend/sdl/SdlTexture.h"

namespace pf {

/// A picture file's pixels as the SDL renderer keeps them: ARGB8888, see-through pixels
/// given their neighbours' colour, at the size drawn.
struct SdlPreparedPicture : PreparedPicture {
    SurfacePtr pixels;
};

/// Gives fully transparent pixels the average colour of their visible neighbours. Linear
/// filtering mixes a visible edge pixel with its transparent neighbour; exported art
/// leaves those black, which would draw a dark fringe around every scaled picture.
void bleedEdgeColours(SDL_Surface* s);
/// The same for one row of ARGB8888 pixels between its neighbours (nullptr past an edge).
/// Only fully transparent pixels change, and they stay so: rows bled already are as good
/// neighbours as rows not yet bled.
void bleedEdgeRow(const std::uint32_t* above, std::uint32_t* row, const std::uint32_t* below, int width);

/// A decoded picture (any pixel format; not taken over) as ARGB8888 with its edges bled,
/// resampled to width x height when both are given and differ from its own size. Touches
/// no renderer: safe on any thread. nullptr when out of memory.
SurfacePtr readyPixels(SDL_Surface* decoded, int width, int height);

}  // namespace pf
