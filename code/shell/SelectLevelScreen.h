#pragma once

#include "code/shell/Screen.h"

namespace tractor {

/// The level select (its tiles are the SelectLevel symbol's own); play races the current
/// course of the board on show.
class SelectLevelScreen : public Screen {
public:
    using Screen::Screen;
    std::string symbol() const override { return "SelectLevel"; }

protected:
    void setup() override;
};

}  // namespace tractor
