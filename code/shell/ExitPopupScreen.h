#pragma once

#include "code/shell/Screen.h"

namespace tractor {

/// Asked over any screen by the Back key: yes quits, no goes back to the screen below.
class ExitPopupScreen : public Screen {
public:
    using Screen::Screen;
    std::string symbol() const override { return "ExitPopup"; }

protected:
    void setup() override;
};

}  // namespace tractor
