#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace web {

/// What the game's frames cost in the page, for the browser test to report: the time each
/// frame took to run (input, tick and draw) and the time from one frame's start to the
/// next, over the last kKept frames.
class FrameStats {
public:
    static constexpr std::size_t kKept = 900;

    /// A frame that started at startMs (page clock) and took workMs.
    void add(double startMs, double workMs);
    /// The frame just added put this screen on top: its first frame, the one that makes it.
    void screenShown(const std::string& name, double workMs);
    /// Frames after a screen's first that count as its start (a second of them).
    static constexpr std::size_t kStartFrames = 30;
    /// {"frames":N,"drawn":D,"workMeanMs":..,"workP95Ms":..,"workMaxMs":..,"intervalMeanMs":..,
    /// "intervalMaxMs":..,"firstWorkMaxMs":..,"firstWorkMaxAt":..}: drawn is the count of
    /// pictures drawn (given by the caller), firstWorkMaxMs the longest frame since the
    /// first and firstWorkMaxAt its number (from 1); then "firstFrames":{SCREEN:ms,..}, the
    /// longest first frame of each screen shown so far, and "nextFrames":{SCREEN:ms,..}, the
    /// longest of the kStartFrames frames after it (what it left to its next frames).
    std::string json(std::uint64_t drawn) const;

private:
    std::vector<double> work_;
    std::vector<double> interval_;
    std::size_t total_ = 0;
    std::map<std::string, double> firstFrames_;
    std::map<std::string, double> nextFrames_;
    std::string shown_;
    std::size_t sinceShown_ = 0;
    /// What the last frame added did to nextFrames_, undone when that frame turns out to be
    /// the next screen's first: whether it counted, and the longest before it (< 0: none).
    bool lastCounted_ = false;
    double longestBefore_ = -1;
    double longest_ = 0;
    std::size_t longestAt_ = 0;
    double lastStartMs_ = -1;
};

}  // namespace web
