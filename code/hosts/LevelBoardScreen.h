#pragma once

namespace tractor {

/// What the game may ask of the level select screen it shows: which season's board is up,
/// so that Play races that season's current course.
class LevelBoardScreen {
public:
    virtual ~LevelBoardScreen() = default;
    virtual bool showsHarvest() const = 0;
    /// The Custom board is up: Play races the first of the player's courses.
    virtual bool showsCustom() const { return false; }
    /// The player's courses changed while the screen is up: the Custom board shows them.
    virtual void customCoursesChanged() {}
};

}  // namespace tractor
