#pragma once

#include <cstddef>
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
    /// {"frames":N,"workMeanMs":..,"workP95Ms":..,"workMaxMs":..,"intervalMeanMs":..,"intervalMaxMs":..}
    std::string json() const;

private:
    std::vector<double> work_;
    std::vector<double> interval_;
    std::size_t total_ = 0;
    double lastStartMs_ = -1;
};

}  // namespace web
