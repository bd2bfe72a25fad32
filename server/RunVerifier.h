#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace tractor {
struct RunControls;
}

namespace records {

class WebRacer;

/// What a device claims of a run it sends.
struct RunClaim {
    std::string course;
    int tractor = 0;
    std::string version;
    /// Frames of the run, from the race's set-up to the frame that showed the win.
    std::int64_t frames = 0;
    /// The race clock of the win, whole milliseconds at 30 frames a second.
    std::int64_t timeMs = 0;
    /// The controls in their compact form.
    std::vector<std::uint8_t> controls;
    /// The build family that raced it: "native" (desktop, phones) or "web" (the browser).
    std::string build = "native";
};

struct Verdict {
    bool accepted = false;
    /// Why a run was refused, in words a player can be shown.
    std::string reason;
};

/// Races a claimed run again with the game's own race code and accepts it only when that
/// race is won, ends exactly at the run's last frame and shows the claimed time. Safe to
/// call from several threads at once: each thread reads its own copy of the asset library.
class RunVerifier {
public:
    /// `assetDir` holds the game's library.xml (the tractors are assembled from it).
    explicit RunVerifier(std::string assetDir) : assetDir_(std::move(assetDir)) {}
    /// Runs of the browser build are raced by `web` (none: they are refused).
    RunVerifier(std::string assetDir, const WebRacer* web) : assetDir_(std::move(assetDir)), web_(web) {}

    /// Whether the asset library can be read (checked once at start-up).
    bool ready() const;
    Verdict verify(const RunClaim& claim) const;

private:
    Verdict verifyWeb(const RunClaim& claim, int level, const tractor::RunControls& controls) const;

    std::string assetDir_;
    const WebRacer* web_ = nullptr;
};

}  // namespace records
