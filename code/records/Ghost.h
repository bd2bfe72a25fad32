#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace tractor {

/// Where one sprite of a tractor was drawn: level pixels and degrees.
struct GhostPose {
    double x = 0;
    double y = 0;
    double rotation = 0;
};

/// The chassis, the back wheel and the front wheel, in that order.
using GhostFrame = std::array<GhostPose, 3>;

/// A recorded run: the player's tractor frame by frame from the race's set-up to its
/// result. Replayed, it is drawn only: it has no body and touches nothing.
struct GhostRun {
    int car = 0;
    std::vector<GhostFrame> frames;

    /// Runs longer than this are not kept (two and a half minutes at 30 frames per second;
    /// no winning run comes near it). Bounds the saved size.
    static constexpr std::size_t kMaxFrames = 4500;
};

/// The saved form: a small header, the first frame in full, then each frame as its
/// difference from the one before (positions in 1/16 px, angles in 1/100 degree), so a
/// whole race takes about 18 bytes a frame. Replay is exact to the stored precision: the
/// differences add up without drift. Empty when the run cannot be stored (too long, no
/// frames, or a jump between frames too large for the form).
std::vector<std::uint8_t> encodeGhost(const GhostRun& run);

/// The run from its saved form; nullopt for anything that is not exactly such a form
/// (damaged, cut short, too long, an unknown tractor).
std::optional<GhostRun> decodeGhost(const std::vector<std::uint8_t>& bytes);

}  // namespace tractor
