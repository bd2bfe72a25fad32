#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "code/hosts/HostAbove.h"
#include "code/state/Progress.h"
#include "platform/display/Container.h"

namespace tractor {

/// One tile of the Custom board: a course of the player's courses folder or of a pack.
struct CustomTile {
    std::string label;        ///< the course's name (its file's when refused)
    std::uint32_t level = 0;  ///< the number it is raced under; 0: unavailable
    std::string problem;      ///< why it is unavailable (file, line and record)
    int starFrame = 1;        ///< the tile's stars clip: 1 none (not won), 2..4 one to three
    std::string best;         ///< the best time as the tile shows it; empty before a win
};

/// What the level select screen may read and do in the game it is shown in: see which
/// levels of each season are unlocked and race one.
class LevelSelectHost {
public:
    virtual ~LevelSelectHost() = default;
    /// Sets up and starts a race of the level (1-10, or a Harvest course 11-20).
    virtual void initiateGame(double level) = 0;
    /// Asks for a race of the level, set up once the tap that chose it is over.
    virtual void startLevel(double level) = 0;
    virtual const Progress& progress() const = 0;
    /// The player's courses, as the Custom board lists them.
    virtual const std::vector<CustomTile>& customTiles() const = 0;
    /// The last race was one of the player's courses: the Custom board opens first.
    virtual bool racedCustom() const = 0;
    /// Whether the device lets the player pick a course file (the browser build does),
    /// and the picker opened.
    virtual bool canOpenCourseFile() const = 0;
    virtual void openCourseFile() = 0;

    /// The host a screen sits under, or nullptr when it is on none.
    static LevelSelectHost* of(const pf::DisplayObject& screen) { return hostAbove<LevelSelectHost>(screen); }
};

}  // namespace tractor
