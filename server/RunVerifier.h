#pragma once

#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace pf {
class Library;
}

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
/// call from several threads at once: at most `racesAtOnce` races run together, each with
/// a copy of the asset library of its own; a caller past that waits for a free one. The
/// HTTP server may hold many more connections than that, most of them idle.
class RunVerifier {
public:
    /// `assetDir` holds the game's library.xml (the tractors are assembled from it).
    /// Runs of the browser build are raced by `web` (none: they are refused).
    /// `racesAtOnce` 0: one per processor.
    explicit RunVerifier(std::string assetDir, const WebRacer* web = nullptr, int racesAtOnce = 0);
    ~RunVerifier();
    RunVerifier(const RunVerifier&) = delete;
    RunVerifier& operator=(const RunVerifier&) = delete;

    /// Whether the asset library can be read (checked once at start-up).
    bool ready() const;
    Verdict verify(const RunClaim& claim) const;
    int racesAtOnce() const { return racesAtOnce_; }

private:
    class Lease;
    Verdict verifyWeb(const RunClaim& claim, int level, const tractor::RunControls& controls) const;
    Verdict verifyNative(const RunClaim& claim, int level, const tractor::RunControls& controls) const;

    std::string assetDir_;
    const WebRacer* web_ = nullptr;
    int racesAtOnce_ = 1;
    // The libraries no race is using now; `made_` of them exist in all.
    mutable std::mutex mutex_;
    mutable std::condition_variable freed_;
    mutable std::vector<std::unique_ptr<pf::Library>> idle_;
    mutable int made_ = 0;
    mutable int racing_ = 0;
};

}  // namespace records
