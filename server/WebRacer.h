#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace records {

/// What the browser build's race made of a run.
struct WebRace {
    bool won = false;
    /// The frame that showed the result (0: none did).
    std::size_t endFrame = 0;
};

/// Races runs of the browser build with the browser build's own race code: its rerace tool,
/// built with Emscripten, run by Node.js as a program of its own (arguments handed over as
/// a list, never through a shell). The browser build's sines differ from the desktop's in
/// their last bits, and a race grows that into another race, so its runs are raced by it.
class WebRacer {
public:
    /// `script` is the browser build's rerace.js; `assetDir` the game's assets.
    WebRacer(std::string node, std::string script, std::string assetDir);

    bool ready() const;
    /// nullopt when the race could not be run at all.
    std::optional<WebRace> race(int level, int car, const std::vector<std::uint8_t>& controls) const;

private:
    std::string node_;
    std::string script_;
    std::string assetDir_;
};

}  // namespace records
