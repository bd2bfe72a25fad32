#pragma once

#include <string>
#include <vector>

#include "code/hosts/HostAbove.h"
#include "code/state/Settings.h"

namespace tractor {

/// What the settings panel may read and do in the game it is shown in: the player's
/// switches, the languages there are, and a change taking effect and being kept.
class SettingsHost {
public:
    virtual ~SettingsHost() = default;
    virtual Settings& settings() = 0;
    /// The languages the game can be shown in, "en" first.
    virtual std::vector<std::string> languages() const = 0;
    /// The language shown now.
    virtual std::string languageShown() const = 0;
    /// A switch or the language changed: the game follows it at once and keeps it.
    virtual void settingsChanged() = 0;

    static SettingsHost* of(const pf::DisplayObject& screen) { return hostAbove<SettingsHost>(screen); }
};

}  // namespace tractor
