/*
 * Runs the application on a headless backend whose clock moves only as frames() advances it, so a
 * run does not wait for real time. Drawing is separate from running: a frame is drawn on request
 * by screenshot(), or after each step once drawEveryFrame() was called.
 */
#include "app/HeadlessPlatform.h"

#include <filesystem>
#include <utility>

namespace tractor {

namespace {

/// The sounds the build wrote, whose lengths the headless audio keeps; without them every
/// sound lasts HeadlessAudio::defaultLength.
std::string soundDirOf(const std::string& assetDir) {
    // With an error code, a path that cannot be examined counts as no directory instead of
    // throwing.
    std::error_code ec;
    const std::string dir = assetDir + "/sounds";
    return std::filesystem::is_directory(dir, ec) ? dir : "";
}

}  // namespace

// audio keeps a pointer to backend and app is built on it, so backend must stay declared before
// both.
HeadlessPlatform::HeadlessPlatform(int width, int height, const std::string& assetDir,
                                   std::unique_ptr<pf::Renderer> renderer, pf::PictureDecode decode,
                                   std::uint64_t randomSeed)
    : backend(width, height, std::move(renderer)),
      audio([b = &backend] { return b->nowMs(); }, soundDirOf(assetDir)),
      app(backend, assetDir, randomSeed, std::move(decode)) {
    app.drawFrames = false;
}

bool HeadlessPlatform::readLibrary(const std::vector<std::string>& catalogues) {
    bool read = true;
    if (catalogues.empty()) {
        read = app.library().loadCatalogue();
    } else {
        // After the first text that fails, the rest are not loaded.
        for (const std::string& text : catalogues) read = read && app.library().loadCatalogueText(text);
    }
    if (!read) error_ = "cannot read the asset library in " + app.library().assetDir();
    return read;
}

void HeadlessPlatform::frames(int n) {
    for (int i = 0; i < n && !app.quitting(); ++i) {
        backend.advanceFrame();
        app.runFrame();
        if (drawEveryFrame_) app.draw();
    }
}

void HeadlessPlatform::drawEveryFrame() {
    drawEveryFrame_ = true;
    app.renderContext().setTileBudgetMs(pf::Application::kTileBudgetMs);
}

bool HeadlessPlatform::screenshot(const std::string& path) {
    app.draw();
    return backend.renderer().savePng(path);
}

}  // namespace tractor
