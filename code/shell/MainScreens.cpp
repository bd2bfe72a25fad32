#include <cstdint>

#include "code/courses/LevelStore.h"
#include "code/hosts/LevelBoardScreen.h"
#include "code/season/HarvestProgress.h"
#include "code/shell/InstructionsScreen.h"
#include "code/shell/Main.h"
#include "code/shell/SelectLevelScreen.h"
#include "code/shell/SelectScreen.h"
#include "code/shell/TractorGreeting.h"

namespace tractor {

// Each screen wires its own buttons (TitleScreen.cpp, ...) and asks the screen stack for
// what they lead to; these are the steps the changes carry out.

void Main::showInstructions() { screens_.show(std::make_unique<InstructionsScreen>(*this)); }

void Main::showSelect() { screens_.show(std::make_unique<SelectScreen>(*this)); }

void Main::showLevelSelect() {
    refreshCustomCourses();
    screens_.show(std::make_unique<SelectLevelScreen>(*this));
    showTileRecords();
    askWorldRecords();
    const auto* board = dynamic_cast<const LevelBoardScreen*>(selectLevelScreen().get());
    prepareRacePictures(board && board->showsHarvest() ? harvest().currentLevel() : currentLevel());
}

double Main::boardLevel() const {
    // The board on show says which season's current course Play races.
    const auto* board = dynamic_cast<const LevelBoardScreen*>(views_.selectLevelScreen.get());
    if (board && board->showsCustom()) {
        // The Custom board's Play races the first of the player's courses there is.
        for (const CustomTile& t : customTiles_) {
            if (t.level != 0) return t.level;
        }
        return 0;
    }
    const double level =
        board && board->showsHarvest() ? progress_.harvest.currentLevel() : progress_.currentLevel;
    // A course whose file was refused is not raced: the board stays.
    return LevelStore::course(static_cast<std::uint32_t>(level)) ? level : 0;
}

void Main::startLevel(double level) {
    // The emptied board stays on the root until the race's teardown clears it.
    screens_.change([this, level] { initiateGame(level); }, false);
}

void Main::nextFromWin() {
    if (goToGarage) {
        // The unlocked tractor is already the current one.
        goToGarage = false;
        showSelect();
        greeting_->greetNewTractor();
    } else if (LevelStore::isCustom(static_cast<std::uint32_t>(raceLevel()))) {
        // A player's course leads on to the next on the Custom board, the last back to it.
        if (const double next = nextCustomLevel(raceLevel())) {
            initiateGame(next);
        } else {
            showLevelSelect();
        }
    } else {
        // The results moved the season's current level on to the next one.
        initiateGame(HarvestProgress::isHarvestLevel(raceLevel()) ? harvest().currentLevel()
                                                                  : currentLevel());
    }
}

void Main::menuFromPause() {
    app_.setFrameRate(30);
    pauzaOn() = false;
    if (soundOn()) sound_->playMusic();
    sound_->stopEngineSounds();
    resetLevel();
    showSelect();
}

void Main::restartRace() {
    sound_->stopEngineSounds();
    resetLevel();
    initiateGame(raceLevel());
}

pf::DisplayObject* Main::childOf(const std::shared_ptr<pf::DisplayObject>& screen,
                                 const std::string& path) const {
    auto* c = dynamic_cast<pf::Container*>(screen.get());
    return c ? c->child(path) : nullptr;
}

}  // namespace tractor
