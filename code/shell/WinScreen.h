#pragma once

#include "code/shell/Screen.h"

namespace tractor {

/// A won race: next leads to the garage after an unlock, else to the next race.
class WinScreen : public Screen {
public:
    using Screen::Screen;
    std::string symbol() const override { return "Win"; }

protected:
    void setup() override;
};

}  // namespace tractor
