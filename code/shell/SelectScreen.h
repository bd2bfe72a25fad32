#pragma once

#include "code/shell/Screen.h"

namespace tractor {

/// The garage (its browsing is the Select symbol's own); play leads to the level select.
class SelectScreen : public Screen {
public:
    using Screen::Screen;
    std::string symbol() const override { return "Select"; }

protected:
    void setup() override;
};

}  // namespace tractor
