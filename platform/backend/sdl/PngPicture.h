#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/backend/Renderer.h"

namespace pf {

/// The pixels of a picture file, for checking screenshots.
class PngPicture {
public:
    /// Any format SDL_image reads; nullopt when the file is missing or unreadable.
    static std::optional<PngPicture> load(const std::string& path);

    int width = 0;
    int height = 0;
    /// Row-major, width * height.
    std::vector<Color> pixels;

    /// Transparent black outside the picture.
    Color at(int x, int y) const;
};

}  // namespace pf
