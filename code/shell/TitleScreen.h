#pragma once

#include "code/shell/Screen.h"

namespace tractor {

/// The title: play, more games, and the ghost, settings and offers switches.
class TitleScreen : public Screen {
public:
    using Screen::Screen;
    std::string symbol() const override { return "TitleScreen"; }

protected:
    void setup() override;
};

}  // namespace tractor
