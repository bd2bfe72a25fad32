#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/HeadlessPlatform.h"
#include "code/shell/Main.h"

namespace tractor {

/// The whole game without a window, sound device or network: the headless platform, the
/// game's classes and the root clip. The tests, the benchmarks and the --script and
/// --screenshot runs all start the game this way.
class HeadlessGame : public HeadlessPlatform {
public:
    /// Where the game begins once booted.
    enum class Start {
        preloader,  ///< on its first frame, loading its art, as a player sees it
        title,      ///< on its title frame at once: the one-time set-up has run
        unloaded,   ///< on its first frame with no art loading: the caller reports the load
    };

    /// Makes the backend and the application; the game itself comes with boot().
    HeadlessGame(int width, int height, const std::string& assetDir, std::uint64_t randomSeed = 1);
    /// The same drawing with the given renderer (a window's, for a bench that presents) and
    /// decoder of pictures from the network.
    HeadlessGame(int width, int height, const std::string& assetDir, std::unique_ptr<pf::Renderer> renderer,
                 pf::PictureDecode decode, std::uint64_t randomSeed = 1);
    ~HeadlessGame();

    /// Reads the library (the asset directory's, or these catalogue texts in order), hands
    /// the services' sound device and network to the application and tells the library the
    /// game's classes, so that screens and clips can be made without a root. The services
    /// must outlive this object.
    bool prepare(const GameServices& services, const std::vector<std::string>& catalogues = {});
    /// Only the last step of prepare(): the game's classes, made with these services.
    void registerClasses(const GameServices& services);
    /// prepare(), then the root clip on the stage. False, with error() saying why, when the
    /// library cannot be read or has no root.
    bool boot(const GameServices& services, Start start, const std::vector<std::string>& catalogues = {});

    std::shared_ptr<Main> root;
};

}  // namespace tractor
