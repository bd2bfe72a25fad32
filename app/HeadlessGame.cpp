/*
 * Starts the game on the headless platform. boot() first runs prepare(), which reads the library,
 * connects sound and network and registers the classes, and then creates the root clip and puts it
 * on the stage.
 */
#include "app/HeadlessGame.h"

#include <utility>

#include "app/GameClasses.h"

namespace tractor {

HeadlessGame::HeadlessGame(int width, int height, const std::string& assetDir, std::uint64_t randomSeed)
    : HeadlessPlatform(width, height, assetDir, randomSeed) {}

HeadlessGame::HeadlessGame(int width, int height, const std::string& assetDir,
                           std::unique_ptr<pf::Renderer> renderer, pf::PictureDecode decode,
                           std::uint64_t randomSeed)
    : HeadlessPlatform(width, height, assetDir, std::move(renderer), std::move(decode), randomSeed) {}

HeadlessGame::~HeadlessGame() = default;

bool HeadlessGame::prepare(const GameServices& services, const std::vector<std::string>& catalogues) {
    // Stops before anything is connected; readLibrary() has left its reason in error().
    if (!readLibrary(catalogues)) return false;
    app.setAudio(services.audio);
    app.setHttp(services.http);
    registerClasses(services);
    return true;
}

void HeadlessGame::registerClasses(const GameServices& services) { registerGameClasses(app, services); }

bool HeadlessGame::boot(const GameServices& services, Start start,
                        const std::vector<std::string>& catalogues) {
    if (!prepare(services, catalogues)) return false;
    if (start == Start::preloader) {
        root = startGame(app);
    } else {
        // Unlike startGame(), this path asks for no art to be loaded.
        root = app.library().createAs<Main>("Main");
        if (root) {
            app.stage().addChild(root);
            // Comes after addChild(), so the root is already on the stage when it jumps to its
            // title frame.
            if (start == Start::title) root->gotoAndStop(3);
        }
    }
    if (!root) error_ = "the asset library has no root clip";
    return root != nullptr;
}

}  // namespace tractor
