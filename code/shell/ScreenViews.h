#pragma once

#include <memory>

#include "platform/display/DisplayObject.h"

namespace tractor {

/// The view of each screen by the name the game knows it by. A screen sets its own as it
/// is shown; the view stays after the screen has gone (the next one shown replaces it), so
/// what follows may still read it.
struct ScreenViews {
    std::shared_ptr<pf::DisplayObject> titleScreen;
    std::shared_ptr<pf::DisplayObject> instructionScreen;
    std::shared_ptr<pf::DisplayObject> selectScreen;
    std::shared_ptr<pf::DisplayObject> selectLevelScreen;
    std::shared_ptr<pf::DisplayObject> winScreen;
    std::shared_ptr<pf::DisplayObject> lostScreen;
    std::shared_ptr<pf::DisplayObject> congraScreen;
    std::shared_ptr<pf::DisplayObject> exitScreen;
};

}  // namespace tractor
