#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/app/Application.h"
#include "platform/backend/headless/HeadlessAudio.h"
#include "platform/backend/headless/HeadlessBackend.h"

namespace tractor {

/// The platform half of a headless game: a headless backend of a screen size, the
/// application on it, a silent audio device keeping time on the headless clock and the
/// asset library. No game classes and no root clip: HeadlessGame puts the whole game on
/// it, the race simulator one race, a test the one clip it looks at.
class HeadlessPlatform {
public:
    /// `assetDir` holds library.xml, the PNGs and sounds/. Frames are drawn only when a
    /// picture is asked for, into a width x height picture in memory
    /// (HeadlessPlatformPictures.cpp: a program that never draws need not link it).
    HeadlessPlatform(int width, int height, const std::string& assetDir, std::uint64_t randomSeed = 1);
    /// The same with the given renderer (a pf::NullRenderer where nothing is ever drawn)
    /// and decoder of pictures from the network (empty: none is ever decoded).
    HeadlessPlatform(int width, int height, const std::string& assetDir,
                     std::unique_ptr<pf::Renderer> renderer, pf::PictureDecode decode,
                     std::uint64_t randomSeed = 1);
    HeadlessPlatform(const HeadlessPlatform&) = delete;
    HeadlessPlatform& operator=(const HeadlessPlatform&) = delete;

    /// Reads the library: the asset directory's, or these catalogue texts in order. False,
    /// with error() saying why, when it cannot be read.
    bool readLibrary(const std::vector<std::string>& catalogues = {});
    const std::string& error() const { return error_; }

    /// Runs n frames, the headless clock advancing a frame's time before each; stops
    /// early once the game quits.
    void frames(int n);
    /// From now on every frame is drawn too, with a window's budget for drawing the course
    /// ahead: a run that takes the memory and time playing takes.
    void drawEveryFrame();
    /// Draws the current frame and writes it as a PNG.
    bool screenshot(const std::string& path);

    pf::HeadlessBackend backend;
    /// Silent; every sound keeps time on the backend's clock and lasts as long as its file
    /// in the asset directory's sounds/ (HeadlessAudio::defaultLength where there is none).
    /// The game hears it only when its services name it.
    pf::HeadlessAudio audio;
    pf::Application app;

protected:
    std::string error_;
    bool drawEveryFrame_ = false;
};

}  // namespace tractor
