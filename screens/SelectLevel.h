#pragma once

#include <string>

#include "platform/display/Clip.h"
#include "platform/events/Event.h"

namespace tractor {

/// The level select: ten tiles level1..level10 in its container. Unlocked tiles lose their
/// padlock and start a race on their level when pressed; locked ones do nothing. The
/// screen's Play, moreg and social buttons are wired by the root.
class SelectLevel : public pf::Clip {
public:
    SelectLevel();

    /// Each tile on its level's frame with its padlock and marker; the unlocked ones made
    /// pressable.
    void modifyLevels();
    /// Click handler of the unlocked tiles: clears this screen and starts the tile's level.
    void buttonClicked(pf::Event& e);

    /// The level a tile's instance name stands for: the text after "level" ("level1" is
    /// 1, "level10" is 10); 0 for a name that holds no level.
    static int levelOf(const std::string& tileName);
};

}  // namespace tractor
