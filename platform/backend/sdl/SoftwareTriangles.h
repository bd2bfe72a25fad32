#pragma once

#include <vector>

#include "platform/backend/Renderer.h"
#include "platform/backend/sdl/SoftwareBlit.h"

namespace pf {

class SizedCopies;

/// Triangles (indices in threes, or the vertices in threes when there are none) filled with
/// their corners' colours shaded across, and a texture's filtered texels tinted by them
/// when one is given; blended over dst, or put in place where every corner is opaque and
/// there is no texture. A pixel is drawn when its centre is inside; triangles that share an
/// edge meet without a gap and without a pixel drawn twice. Only the pixels within `within`
/// are drawn when it is given, each as it would be without it.
void fillTriangles(const PixelRows& dst, const std::vector<Vertex>& vertices, const std::vector<int>& indices,
                   const PixelRows* texture, const PixelRect* within = nullptr);

/// Textured triangles that come as quads, four vertices and six indices among them each
/// (particles), drawn quad by quad in their order: a rectangle through blitRect (or, given
/// the picture's sized copies, an upright one from its copy at its size), any other quad as
/// its two triangles; every vertex moved by (-dx, -dy) first. False, drawing nothing, when
/// the triangles are not laid out so.
bool drawQuads(const PixelRows& src, const std::vector<Vertex>& vertices, const std::vector<int>& indices,
               const PixelRows& dst, bool opaque, int dx, int dy, const TexelRuns* runs = nullptr,
               SizedCopies* copies = nullptr);

}  // namespace pf
