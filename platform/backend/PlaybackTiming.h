#pragma once

#include <algorithm>
#include <cmath>

namespace pf {

/// Where a playback stands, from the time it has been playing: both audio backends
/// count position by elapsed time rather than asking the device.
struct PlaybackTiming {
    /// All milliseconds.
    double length = 0;
    double startAt = 0;
    int loops = 1;
    double beganAt = 0;

    /// The part of the sound one loop plays.
    double span() const { return std::max(0.0, length - std::min(startAt, length)); }
    /// Every loop, end to end.
    double total() const { return span() * std::max(1, loops); }
    bool endedAt(double now) const { return now - beganAt >= total(); }
    double positionAt(double now) const {
        const double elapsed = std::max(0.0, now - beganAt);
        if (elapsed >= total() || span() <= 0) return length;
        return std::min(startAt, length) + std::fmod(elapsed, span());
    }
};

}  // namespace pf
