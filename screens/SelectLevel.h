#pragma once

#include <string>

#include "code/hosts/LevelBoardScreen.h"
#include "platform/display/Clip.h"
#include "platform/events/Event.h"

namespace tractor {

/// The level select: two boards of ten tiles, the first season's level1..level10 in its
/// container and the Harvest's level11..level20 in `harvest`, one shown at a time and
/// chosen by the tabs springTab and harvestTab. Unlocked tiles lose their padlock and start
/// a race on their level when pressed; locked ones do nothing. The Harvest's tab stays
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
    /// Shows one board and marks its tab as chosen; the Harvest's only once it is open.
    void showBoard(bool harvest);
    /// The Harvest's board is the one shown (Play races the Harvest's current course).
    bool showsHarvest() const override;

    /// The level a tile's instance name stands for: the text after "level" ("level1" is
    /// 1, "level10" is 10); 0 for a name that holds no level.
    static int levelOf(const std::string& tileName);

private:
    /// Prepares the tiles of one board: `levels` levels from `first`, unlocked up to `unlocked`.
    void modifyBoard(const std::string& board, int first, int levels, int unlocked);
};

}  // namespace tractor
