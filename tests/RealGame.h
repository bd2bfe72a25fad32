#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "app/HeadlessGame.h"
#include "code/BuildSettings.h"
#include "platform/backend/sdl/PngPicture.h"

namespace tractor::testing {

/// The whole game, headless, on the real asset library of the build: what a player would
/// get, frame by frame.
class RealGame : public HeadlessGame {
public:
    RealGame(int screenWidth, int screenHeight, GameServices services = {})
        : HeadlessGame(screenWidth, screenHeight,
                       std::string(tractor::BuildSettings::BUILD_DIR) + "/assets") {
        loaded = boot(services, Start::preloader);
    }

    /// Draws the current frame and reads it back as a picture.
    std::optional<pf::PngPicture> shot(const std::string& name) {
        // ctest runs test cases as parallel processes: the file name must be this process's own.
        auto path = std::filesystem::temp_directory_path() /
                    ("tractor-shot-" + std::to_string(::getpid()) + "-" + name + ".png");
        if (!screenshot(path.string())) return std::nullopt;
        auto picture = pf::PngPicture::load(path.string());
        std::filesystem::remove(path);
        return picture;
    }

    bool loaded = false;
};

}  // namespace tractor::testing
