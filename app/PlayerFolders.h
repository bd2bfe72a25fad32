#pragma once

#include <functional>
#include <string>
#include <vector>

namespace tractor {

/// Where the game keeps the player's things, as the desktop's base directories have it:
/// the saved progress in $XDG_DATA_HOME/tractor-race (~/.local/share/tractor-race), the
/// settings (window.ini, keys.ini, gamecontrollerdb.txt) in $XDG_CONFIG_HOME/tractor-race
/// (~/.config/tractor-race). A relative XDG_DATA_HOME or XDG_CONFIG_HOME is not used, as
/// the base directory rules say: it would name a different folder from every working
/// directory. --data-dir DIR keeps both in DIR.
struct PlayerFolders {
    /// Empty when there is none (no HOME and no usable XDG variable).
    std::string data;
    std::string config;

    /// The settings files, which earlier versions kept in the data folder.
    static const std::vector<std::string>& settingsFiles();

    /// The folders for an environment read through getenv (a function, so tests can give
    /// their own).
    static PlayerFolders fromEnvironment(const std::function<const char*(const char*)>& getenv);
    /// Progress and settings both in dir.
    static PlayerFolders inOne(const std::string& dir);

    /// Moves each settings file that is in the data folder and not yet in the config
    /// folder there, making the config folder when one moves; a file in both places stays
    /// where it is, and the config folder's counts. Returns a line for each file moved or
    /// that could not be.
    std::vector<std::string> moveSettingsFromData() const;
    /// Makes the config folder when it is missing; false (and why) when it cannot.
    bool makeConfig(std::string& why) const;
};

}  // namespace tractor
