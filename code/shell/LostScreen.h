#pragma once

#include "code/shell/Screen.h"

namespace tractor {

/// A lost race: restart races the same course again.
class LostScreen : public Screen {
public:
    using Screen::Screen;
    std::string symbol() const override { return "Lost"; }

protected:
    void setup() override;
};

}  // namespace tractor
