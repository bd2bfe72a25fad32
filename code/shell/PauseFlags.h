#pragma once

namespace tractor {

/// What holds the game still: the pause (by its button or by a loss of focus), the exit
/// popup over whatever is shown, and whether the application has the focus. They are set
/// in the menus as well as in races, so they belong to the game, not to a race.
struct PauseFlags {
    bool pauzaOn = false;
    bool exitScreenPop = false;
    bool stageFocus = true;
};

}  // namespace tractor
