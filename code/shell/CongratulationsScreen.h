#pragma once

#include <string>
#include <utility>

#include "code/shell/Screen.h"

namespace tractor {

/// A season's last course won ("Congratulations" or "HarvestCongratulations"): play again
/// goes back to the title without the start-up's one-time work.
class CongratulationsScreen : public Screen {
public:
    CongratulationsScreen(Main& root, std::string symbol) : Screen(root), symbol_(std::move(symbol)) {}
    std::string symbol() const override { return symbol_; }

protected:
    void setup() override;

private:
    std::string symbol_;
};

}  // namespace tractor
