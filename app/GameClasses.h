#pragma once

#include <memory>

#include "code/shell/Main.h"

namespace tractor {

/// Tells the library which game classes stand behind the symbols that have a set-up of
/// their own (the root clip, the loading screen, ...).
void registerGameClasses(pf::Application& app, const GameServices& services);

/// Creates the root clip from the library and puts it on the stage, which runs its first
/// frame (the preloader). nullptr when the library has no root symbol.
std::shared_ptr<Main> startGame(pf::Application& app);

}  // namespace tractor
