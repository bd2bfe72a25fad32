#include "app/HeadlessGame.h"

#include <filesystem>

#include "code/GameClasses.h"

namespace tractor {

namespace {

/// The sounds the build wrote, whose lengths the headless audio keeps; without them every
/// sound lasts HeadlessAudio::defaultLength.
std::string soundDirOf(const std::string& assetDir) {
    std::error_code ec;
    const std::string dir = assetDir + "/sounds";
    return std::filesystem::is_directory(dir, ec) ? dir : "";
}

}  // namespace

HeadlessGame::HeadlessGame(int width, int height, const std::string& assetDir)
    : backend(width, height),
      audio([b = &backend] { return b->nowMs(); }, soundDirOf(assetDir)),
      app(backend, assetDir, 1) {
    // Frames are drawn only when a picture is asked for.
    app.drawFrames = false;
}

HeadlessGame::~HeadlessGame() = default;

bool HeadlessGame::boot(const GameServices& services, Start start, const std::vector<std::string>& catalogues) {
    bool read = true;
    if (catalogues.empty()) {
        read = app.library().loadCatalogue();
    } else {
        for (const std::string& text : catalogues) read = read && app.library().loadCatalogueText(text);
    }
    if (!read) {
        error_ = "cannot read the asset library in " + app.library().assetDir();
        return false;
    }
    app.setAudio(services.audio);
    app.setHttp(services.http);
    registerGameClasses(app, services);
    if (start == Start::preloader) {
        root = startGame(app);
    } else {
        root = app.library().createAs<Main>("Main");
        if (root) {
            app.stage().addChild(root);
            root->gotoAndStop(3);
        }
    }
    if (!root) error_ = "the asset library has no root clip";
    return root != nullptr;
}

void HeadlessGame::frames(int n) {
    for (int i = 0; i < n && !app.quitting(); ++i) {
        backend.advanceFrame();
        app.runFrame();
    }
}

bool HeadlessGame::screenshot(const std::string& path) {
    app.draw();
    return backend.renderer().savePng(path);
}

}  // namespace tractor
