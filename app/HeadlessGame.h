#pragma once

#include <memory>
#include <string>
#include <vector>

#include "code/Main.h"
#include "platform/app/Application.h"
#include "platform/backend/headless/HeadlessAudio.h"
#include "platform/backend/headless/HeadlessBackend.h"

namespace tractor {

/// The whole game without a window, sound device or network: a headless backend of a
/// screen size, the application on it, a silent audio device keeping time on the
/// headless clock, the asset library and the root clip. The tests, the race simulator,
/// the benchmarks and the --script and --screenshot runs all start the game this way.
class HeadlessGame {
public:
    /// Where the game begins once booted.
    enum class Start {
        preloader,  ///< on its first frame, loading its art, as a player sees it
        title,      ///< on its title frame at once: the one-time set-up has run
    };

    /// Makes the backend and the application; the game itself comes with boot().
    /// `assetDir` holds library.xml, the PNGs and sounds/.
    HeadlessGame(int width, int height, const std::string& assetDir);
    ~HeadlessGame();
    HeadlessGame(const HeadlessGame&) = delete;
    HeadlessGame& operator=(const HeadlessGame&) = delete;

    /// Reads the library (the asset directory's, or these catalogue texts in order),
    /// hands the services to the application and the game and puts the root clip on the
    /// stage. False, with error() saying why, when the library cannot be read or has no
    /// root. The services must outlive this object.
    bool boot(const GameServices& services, Start start, const std::vector<std::string>& catalogues = {});
    const std::string& error() const { return error_; }

    /// Runs n frames, the headless clock advancing a frame's time before each; stops
    /// early once the game quits.
    void frames(int n);
    /// Draws the current frame and writes it as a PNG.
    bool screenshot(const std::string& path);

    pf::HeadlessBackend backend;
    /// Silent; every sound keeps time on the backend's clock and lasts as long as its file
    /// in the asset directory's sounds/ (HeadlessAudio::defaultLength where there is none).
    /// The game hears it only when boot's services name it.
    pf::HeadlessAudio audio;
    pf::Application app;
    std::shared_ptr<Main> root;

private:
    std::string error_;
};

}  // namespace tractor
