#pragma once

#include <string>
#include <string_view>

namespace pf {
class Store;
}

namespace tractor {

/// How the player left the window: full screen or not, and the size of the window when it
/// is not full screen. Kept in window.ini in the player's folder.
struct WindowMemory {
    bool fullscreen = true;
    int width = 1280;
    int height = 720;

    /// The largest window.ini read; a real one takes some 40 bytes.
    static constexpr std::size_t kMaxFileBytes = 4096;

    /// What dir/window.ini says; the defaults for anything missing or unreadable. A file
    /// that is not a small regular one is skipped, with a line on stderr.
    static WindowMemory load(const std::string& dir);
    /// The values of a window.ini's text; the defaults for anything missing or damaged.
    static WindowMemory parse(std::string_view text);
    /// Replaces dir/window.ini as the progress is replaced. False when it cannot be
    /// written, or when this run does not save (the store says so: another copy of the game
    /// saves, and its window is the one to remember).
    bool save(const std::string& dir, const pf::Store* store = nullptr) const;
};

}  // namespace tractor
