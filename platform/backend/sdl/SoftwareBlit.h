#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/backend/Renderer.h"

namespace pf {

struct TexelRuns;

/// 32-bit pixels laid out as 0xAARRGGBB, rows pitch bytes apart.
struct PixelRows {
    std::uint32_t* pixels = nullptr;
    int width = 0;
    int height = 0;
    int pitch = 0;

    std::uint32_t* row(int y) const {
        return reinterpret_cast<std::uint32_t*>(reinterpret_cast<std::uint8_t*>(pixels) +
                                                std::ptrdiff_t(y) * pitch);
    }
};

/// A textured rectangle in screen pixels: the corner at the texture's (u0, v0), and the
/// edges running to (u1, v0) and to (u0, v1). Every corner has the one colour.
struct TexturedRect {
    double ax = 0, ay = 0;
    double ex = 0, ey = 0;
    double fx = 0, fy = 0;
    float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
    Color color;
};

/// The rectangle that four vertices in two triangles make, at any angle, mirrored or
/// not; nothing when they make something else (a skewed or partly shaded quad).
std::optional<TexturedRect> texturedRectOf(const std::vector<Vertex>& vertices,
                                           const std::vector<int>& indices);

/// Draws part of a picture of straight (not premultiplied) alpha onto dst, the way the
/// software renderer draws a filtered texture: sampled bilinearly, tinted by the colour,
/// and blended over what is there (dst alpha grows as under SDL's blend mode), or put
/// in place as it is when opaque. Pixels whose centres lie in the rectangle are drawn,
/// clipped to dst. A rectangle at the picture's own size on whole pixels is copied
/// texel for texel. With the picture's runs, its clear texels cost nothing and solid ones
/// are copied where that gives the same pixels; scalarOnly samples turned and scaled
/// pictures one pixel at a time everywhere, as on processors without SSE2. With the
/// picture's framed copy, the whole picture turned or scaled is sampled from it, the same
/// pixels without the clamping at the ends of each row.
void blitRect(const PixelRows& src, const TexturedRect& rect, const PixelRows& dst, bool opaque,
              const TexelRuns* runs = nullptr, bool scalarOnly = false, const PixelRows* framed = nullptr);

/// A picture with a frame of one texel all round that repeats its edge texels: a filtered
/// sample anywhere over the picture then reads texels without being clamped to it, and
/// comes out as the clamped sample of the picture itself.
struct FramedPicture {
    std::vector<std::uint32_t> texels;
    PixelRows rows;
};
FramedPicture framedCopyOf(const PixelRows& picture);

/// Draws a layer (pictures blended into clear pixels, which leaves each colour weighted by
/// its alpha) over dst: dst keeps what the layer's alpha leaves of it and the layer's colour
/// is added, which gives what blending those pictures over dst itself gives, give or take
/// the last bit of a channel. Only at the layer's own size, upright, on whole pixels and
/// untinted; false, drawing nothing, otherwise.
bool blitLayer(const PixelRows& src, const TexturedRect& rect, const PixelRows& dst, const TexelRuns& runs);

}  // namespace pf
