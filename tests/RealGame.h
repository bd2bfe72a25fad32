#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include <unistd.h>

#include "code/GameClasses.h"
#include "code/Main.h"
#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/backend/sdl/PngPicture.h"

namespace tractor::testing {

/// The whole game, headless, on the real asset library of the build: what a player would
/// get, frame by frame.
class RealGame {
public:
    RealGame(int screenWidth, int screenHeight, GameServices services = {})
        : backend(screenWidth, screenHeight),
          app(backend, std::string(TRACTOR_BINARY_DIR) + "/assets", 1) {
        app.drawFrames = false;
        loaded = app.library().loadCatalogue();
        registerGameClasses(app, services);
        if (loaded) root = startGame(app);
    }

    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            backend.advanceFrame();
            app.runFrame();
        }
    }

    /// Draws the current frame and reads it back as a picture.
    std::optional<pf::PngPicture> shot(const std::string& name) {
        app.draw();
        // ctest runs test cases as parallel processes: the file name must be this process's own.
        auto path = std::filesystem::temp_directory_path() /
                    ("tractor-shot-" + std::to_string(::getpid()) + "-" + name + ".png");
        if (!backend.renderer().savePng(path.string())) return std::nullopt;
        auto picture = pf::PngPicture::load(path.string());
        std::filesystem::remove(path);
        return picture;
    }

    pf::HeadlessBackend backend;
    pf::Application app;
    bool loaded = false;
    std::shared_ptr<Main> root;
};

}  // namespace tractor::testing
