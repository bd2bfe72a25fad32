#pragma once

#include <string>

namespace tractor {

/// How the player left the window: full screen or not, and the size of the window when it
/// is not full screen. Kept in window.ini in the player's data folder.
struct WindowMemory {
    bool fullscreen = true;
    int width = 1280;
    int height = 720;

    /// What dir/window.ini says; the defaults for anything missing or unreadable.
    static WindowMemory load(const std::string& dir);
    /// False when the file cannot be written.
    bool save(const std::string& dir) const;
};

}  // namespace tractor
