#pragma once

#include "code/shell/Screen.h"

namespace tractor {

/// How to play; play leads to the garage.
class InstructionsScreen : public Screen {
public:
    using Screen::Screen;
    std::string symbol() const override { return "Instructions"; }

protected:
    void setup() override;
};

}  // namespace tractor
