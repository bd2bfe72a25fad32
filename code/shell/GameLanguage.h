#pragma once

#include <string>
#include <vector>

#include "code/shell/GameServices.h"
#include "code/state/Settings.h"
#include "platform/library/Library.h"

namespace tractor {

/// The language the game shows, of those `installed`: the command line's if it asked for
/// one, else the player's choice, else the first of the system's languages it has, else
/// English.
std::string gameLanguage(const GameServices& services, const Settings& settings,
                         const std::vector<std::string>& installed);

/// Every screen made from now on in `language`. A catalogue that cannot be read leaves
/// English, said once on stderr: the game still plays.
void showLanguage(pf::Library& library, const std::string& language);

}  // namespace tractor
