#pragma once

#include <string>

#include "code/hosts/LevelBoardScreen.h"
#include "platform/display/Clip.h"
#include "platform/events/Event.h"

namespace tractor {

/// The level select: three boards, the first season's level1..level10 in its container,
/// the Harvest's level11..level20 in `harvest` and the player's own courses in `custom`
/// (ten tiles custom1..custom10 a page, customPrev and customNext turning the pages), one
/// shown at a time and chosen by the tabs springTab, harvestTab and customTab. Unlocked tiles lose their
/// padlock and start a race on their level when pressed; locked ones do nothing. The Harvest's tab stays
/// locked until the first season is won. The screen's Play, moreg and social buttons are
/// wired by the root.
class SelectLevel : public pf::Clip, public LevelBoardScreen {
public:
    SelectLevel();

    /// Each tile on its level's frame with its padlock and marker; the unlocked ones made
    /// pressable; the board the host last showed is shown.
    void modifyLevels();
    /// Click handler of the unlocked tiles: clears this screen and starts the tile's level.
    void buttonClicked(pf::Event& e);
    /// Click handlers of the two tabs.
    void springClicked(pf::Event& e);
    void harvestClicked(pf::Event& e);
    void customClicked(pf::Event& e);
    /// Shows one board and marks its tab as chosen; the Harvest's only once it is open.
    void showBoard(bool harvest);
    void showCustomBoard();
    /// The Harvest's board is the one shown (Play races the Harvest's current course).
    bool showsHarvest() const override;
    bool showsCustom() const override;
    void customCoursesChanged() override;

    /// The Custom board's page (from 0), its tiles showing the host's courses from
    /// page * kCustomTiles.
    void showCustomPage(int page);
    int customPage() const { return customPage_; }
    static constexpr int kCustomTiles = 10;

    /// The level a tile's instance name stands for: the text after "level" ("level1" is
    /// 1, "level10" is 10); 0 for a name that holds no level.
    static int levelOf(const std::string& tileName);

private:
    void customTileClicked(pf::Event& e);
    void customPrevClicked(pf::Event& e);
    void customNextClicked(pf::Event& e);
    int customPage_ = 0;
    /// Prepares the tiles of one board: `levels` levels from `first`, unlocked up to `unlocked`.
    void modifyBoard(const std::string& board, int first, int levels, int unlocked);
};

}  // namespace tractor
