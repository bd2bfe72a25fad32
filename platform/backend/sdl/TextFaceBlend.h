#pragma once

#include <SDL.h>

namespace pf {

/// Lays a text's face over its stroked outline at (x, y) of the outline, clipped to it, with
/// the sums SDL's alpha blit makes (so the text looks as it always has), several times
/// faster than the blit: the race clock's text is made anew nearly every frame. Both must be
/// 32-bit ARGB pictures; false, touching nothing, otherwise.
bool blendTextFace(const SDL_Surface& face, SDL_Surface& outline, int x, int y);

}  // namespace pf
