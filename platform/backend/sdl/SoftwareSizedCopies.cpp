#include "platform/backend/sdl/SoftwareSizedCopies.h"

#include <cmath>
#include <utility>

#include "platform/backend/sdl/SoftwarePixels.h"
#include "platform/backend/sdl/SoftwareTexelCopy.h"

namespace pf {

const SizedCopies::Copy* SizedCopies::at(const PixelRows& src, const TexturedRect& part, int width,
                                         int height) {
    if (width <= 0 || height <= 0 || width > kLargest || height > kLargest) return nullptr;
    const Key key{part.u0, part.v0, part.u1, part.v1, width, height};
    if (auto it = copies_.find(key); it != copies_.end()) return &it->second;
    // A bounded number: pictures drawn at ever new sizes start over now and then.
    if (copies_.size() >= kMostCopies) copies_.clear();
    Copy& copy = copies_[key];
    copy.texels.assign(std::size_t(width) * std::size_t(height), 0);
    copy.rows = {copy.texels.data(), width, height, width * 4};
    // The samples blitRect takes at the pixel centres of the picture laid on whole pixels,
    // put as they are (opaque: no blending), alpha and all.
    TexturedRect whole;
    whole.ex = width, whole.fy = height;
    whole.u0 = part.u0, whole.v0 = part.v0, whole.u1 = part.u1, whole.v1 = part.v1;
    whole.color = {255, 255, 255, 255};
    blitRect(src, whole, copy.rows, true);
    if (auto runs = texelRunsOf(copy.rows)) copy.runs = std::move(*runs);
    return &copy;
}

bool blitSizedCopy(SizedCopies& copies, const PixelRows& src, const TexturedRect& r, const PixelRows& dst) {
    // Upright and unmirrored, and not at the picture's own size (that is copied as it is).
    if (!(std::abs(r.ey) < 1e-3 * r.ex && std::abs(r.fx) < 1e-3 * r.fy && r.ex > 0 && r.fy > 0)) return false;
    const int w = int(std::lround(r.ex)), h = int(std::lround(r.fy));
    if (std::abs(r.ex - double(r.u1 - r.u0) * src.width) < 1 &&
        std::abs(r.fy - double(r.v1 - r.v0) * src.height) < 1)
        return false;
    const SizedCopies::Copy* copy = copies.at(src, r, w, h);
    if (!copy) return false;
    if (copy->runs.empty()) return true;
    const double cx = r.ax + r.ex / 2, cy = r.ay + r.fy / 2;
    copyTexels(copy->rows, 0, 0, w, h, dst, int(std::lround(cx - w / 2.0)), int(std::lround(cy - h / 2.0)),
               pixels::Shade(r.color, false), &copy->runs);
    return true;
}

}  // namespace pf
