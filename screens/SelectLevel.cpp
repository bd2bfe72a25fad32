#include "screens/SelectLevel.h"

#include <charconv>
#include <string>

#include "code/LevelSelectHost.h"

namespace tractor {

SelectLevel::SelectLevel() {
    addFrameScript(1, [this] { modifyLevels(); });
}

void SelectLevel::modifyLevels() {
    auto* container = childAs<pf::Container>("container");
    const LevelSelectHost* host = LevelSelectHost::of(*this);
    if (!container || !host) return;
    const Progress& progress = host->progress();
    const int levels = static_cast<int>(progress.totalLevels);
    for (int n = 1; n <= levels; ++n) {
        auto* tile = container->childAs<pf::Clip>("level" + std::to_string(n));
        if (!tile) continue;
        tile->gotoAndStop(n);
        if (auto* lacat = tile->childAs<pf::Clip>("lacat")) lacat->gotoAndStop(n);
        if (auto* current = tile->child("current")) current->visible = false;
        // Only the unlocked tiles are pressable and show the hand.
        const bool unlocked = n <= progress.selectableLevel;
        tile->buttonMode = unlocked;
        if (!unlocked) continue;
        if (auto* lacat = tile->child("lacat")) lacat->visible = false;
        tile->addEventListener(pf::EventType::CLICK, this, &SelectLevel::buttonClicked);
    }
}

void SelectLevel::buttonClicked(pf::Event& e) {
    auto* tile = dynamic_cast<pf::DisplayObject*>(e.currentTarget);
    if (!tile) return;
    const int level = levelOf(tile->name);
    if (level < 1) return;
    LevelSelectHost* host = LevelSelectHost::of(*this);
    if (!host) return;
    // The emptied screen (removeAllChilds) stays on the root until the race's teardown clears it.
    while (numChildren() > 0) removeChildAt(0);
    host->initiateGame(level);
}

int SelectLevel::levelOf(const std::string& tileName) {
    if (tileName.size() <= 5 || tileName.compare(0, 5, "level") != 0) return 0;
    const std::string digits = tileName.substr(5, 2);
    int level = 0;
    const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), level);
    if (ec != std::errc() || end != digits.data() + digits.size()) return 0;
    return level;
}

}  // namespace tractor
