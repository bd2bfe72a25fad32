#pragma once

#include <cstddef>
#include <istream>
#include <map>
#include <string>
#include <vector>

namespace tractor {

/// The player's keys.ini: other keys for the four pedals and pause, one "control = KEY"
/// line each, e.g. "accelerate = W". Controls: accelerate, brake, lift (the front),
/// tip (the front down), pause. Keys: a letter, a digit, F1 to F12, UP, DOWN, LEFT, RIGHT,
/// SPACE, ENTER, TAB, SHIFT, CONTROL, BACKSPACE. Blank lines and lines starting with # are
/// skipped. A control given a key no longer answers to its usual key.
struct KeysFile {
    /// Key code pressed -> key code the game hears; 0 means the key does nothing.
    std::map<int, int> keyMap;
    /// One message per bad line, naming its line number; bad lines are left out.
    std::vector<std::string> problems;

    /// The largest keys.ini read; five lines take some hundred bytes.
    static constexpr std::size_t kMaxFileBytes = 64 << 10;

    static KeysFile read(std::istream& in);
    /// The file at path: nothing when it is missing; when it is not a small regular file
    /// (a pipe, a device, a folder, too large) nothing either, with one problem saying so.
    static KeysFile load(const std::string& path);
    /// The usual key of each control (the game's own codes).
    static const std::map<std::string, int>& controls();
};

}  // namespace tractor
