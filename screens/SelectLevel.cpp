#include "screens/SelectLevel.h"

#include <charconv>
#include <string>

#include "code/hosts/LevelSelectHost.h"
#include "code/season/HarvestProgress.h"

namespace tractor {

SelectLevel::SelectLevel() {
    addFrameScript(1, [this] { modifyLevels(); });
}

void SelectLevel::modifyLevels() {
    const LevelSelectHost* host = LevelSelectHost::of(*this);
    if (!host) return;
    const Progress& progress = host->progress();
    const int levels = static_cast<int>(progress.totalLevels);
    modifyBoard("container", 1, levels, static_cast<int>(progress.selectableLevel));
    const int harvestUnlocked = progress.harvest.unlockedLevel();
    modifyBoard("harvest", HarvestProgress::kFirstLevel, HarvestProgress::kCourses, harvestUnlocked);
    if (auto* tab = childAs<pf::Clip>("springTab")) {
        tab->buttonMode = true;
        tab->addEventListener(pf::EventType::CLICK, this, &SelectLevel::springClicked);
    }
    if (auto* tab = childAs<pf::Clip>("harvestTab")) {
        // A closed season's tab keeps its padlock and takes no clicks.
        tab->buttonMode = harvestUnlocked > 0;
        if (harvestUnlocked > 0) tab->addEventListener(pf::EventType::CLICK, this, &SelectLevel::harvestClicked);
    }
    showBoard(progress.harvest.playing());
}

void SelectLevel::modifyBoard(const std::string& board, int first, int levels, int unlocked) {
    auto* container = childAs<pf::Container>(board);
    if (!container) return;
    for (int k = 1; k <= levels; ++k) {
        const int n = first + k - 1;
        auto* tile = container->childAs<pf::Clip>("level" + std::to_string(n));
        if (!tile) continue;
        tile->gotoAndStop(k);
        if (auto* lacat = tile->childAs<pf::Clip>("lacat")) lacat->gotoAndStop(k);
        if (auto* current = tile->child("current")) current->visible = false;
        // Only the unlocked tiles are pressable and show the hand.
        const bool isUnlocked = n <= unlocked;
        tile->buttonMode = isUnlocked;
        if (!isUnlocked) continue;
        if (auto* lacat = tile->child("lacat")) lacat->visible = false;
        tile->addEventListener(pf::EventType::CLICK, this, &SelectLevel::buttonClicked);
    }
}

void SelectLevel::showBoard(bool harvest) {
    const LevelSelectHost* host = LevelSelectHost::of(*this);
    const bool open = host && host->progress().harvest.open();
    harvest = harvest && open;
    if (auto* board = child("container")) board->visible = !harvest;
    if (auto* board = child("harvest")) board->visible = harvest;
    if (auto* tab = childAs<pf::Clip>("springTab")) tab->gotoAndStop(harvest ? 2 : 1);
    if (auto* tab = childAs<pf::Clip>("harvestTab")) tab->gotoAndStop(!open ? 3 : harvest ? 1 : 2);
}

bool SelectLevel::showsHarvest() const {
    const auto* board = child("harvest");
    return board && board->visible;
}

void SelectLevel::springClicked(pf::Event&) { showBoard(false); }

void SelectLevel::harvestClicked(pf::Event&) { showBoard(true); }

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
