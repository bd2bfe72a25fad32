#include "code/hosts/LevelBoardScreen.h"
#include "code/courses/LevelStore.h"
#include "code/shell/Main.h"
#include "code/season/HarvestProgress.h"

namespace tractor {

void Main::showInstructions() {
    instructionScreen = addStage("Instructions");
    wireClick(instructionScreen, "playInstr", true);
    wireClick(instructionScreen, "moreg", true);
}

void Main::showSelect() {
    selectScreen = addStage("Select");
    wireClick(selectScreen, "playSelect", true);
    wireClick(selectScreen, "moreg", true);
}

void Main::showLevelSelect() {
    refreshCustomCourses();
    selectLevelScreen = addStage("SelectLevel");
    showTileRecords();
    wireClick(selectLevelScreen, "playSelectLvl", true);
    wireClick(selectLevelScreen, "moreg", true);
    const auto* board = dynamic_cast<const LevelBoardScreen*>(selectLevelScreen.get());
    prepareRacePictures(board && board->showsHarvest() ? harvest.currentLevel() : currentLevel);
}

void Main::buttonClick(pf::Event& e) {
    auto* button = dynamic_cast<pf::DisplayObject*>(e.currentTarget);
    if (!button) return;
    const std::string name = button->name;
    if (name == "playTitle") {
        wireClick(titleScreen, "ghostBtn", false, &Main::toggleGhost);
        wireClick(titleScreen, "offersBtn", false, &Main::toggleOffers);
        changeScreen(titleScreen, "playTitle");
        showInstructions();
    } else if (name == "playInstr") {
        addAds();
        changeScreen(instructionScreen, "playInstr");
        showSelect();
    } else if (name == "playSelect") {
        addAds();
        changeScreen(selectScreen, "playSelect");
        showLevelSelect();
    } else if (name == "playSelectLvl") {
        addAds();
        // The board on show says which season's current course Play races.
        const auto* board = dynamic_cast<const LevelBoardScreen*>(selectLevelScreen.get());
        double level = board && board->showsHarvest() ? harvest.currentLevel() : currentLevel;
        if (board && board->showsCustom()) {
            // The Custom board's Play races the first of the player's courses there is.
            level = 0;
            for (const CustomTile& t : customTiles_) {
                if (t.level != 0) {
                    level = t.level;
                    break;
                }
            }
            if (level == 0) return;
        }
        changeScreen(selectLevelScreen, "playSelectLvl");
        initiateGame(level);
    } else if (name == "restart") {
        addAds();
        changeScreen(lostScreen, "restart");
        initiateGame(raceLevel());
    } else if (name == "nextLevel") {
        addAds();
        changeScreen(winScreen, "nextLevel");
        if (goToGarage) {
            // The unlocked tractor is already the current one.
            goToGarage = false;
            showSelect();
            greetNewTractor();
        } else if (LevelStore::isCustom(static_cast<std::uint32_t>(raceLevel()))) {
            // A player's course leads on to the next on the Custom board, the last back to it.
            if (const double next = nextCustomLevel(raceLevel())) {
                initiateGame(next);
            } else {
                showLevelSelect();
            }
        } else {
            // The results moved the season's current level on to the next one.
            initiateGame(HarvestProgress::isHarvestLevel(raceLevel()) ? harvest.currentLevel() : currentLevel);
        }
    } else if (name == "playAgain") {
        changeScreen(congraScreen, "playAgain");
        if (soundOn) {
            // The title starts it again from here.
            silenceAll();
        }
        showTitle(false);
    } else if (name == "menuBtn") {
        app_.setFrameRate(30);
        pauzaOn = false;
        if (soundOn) playMusic();
        stopEngineSounds();
        resetLevel();
        showSelect();
    } else if (name == "resetb") {
        stopEngineSounds();
        resetLevel();
        initiateGame(raceLevel());
    } else if (name == "moreg") {
        // The screen stays as it is, its buttons still wired.
        openStoreLink();
    } else if (name == "yesBtn") {
        exitYes();
    } else if (name == "noBtn") {
        exitNo();
    }
}

pf::DisplayObject* Main::childOf(const std::shared_ptr<pf::DisplayObject>& screen, const std::string& path) const {
    auto* c = dynamic_cast<pf::Container*>(screen.get());
    return c ? c->child(path) : nullptr;
}

void Main::wireClick(const std::shared_ptr<pf::DisplayObject>& screen, const std::string& path, bool on,
                     void (Main::*handler)(pf::Event&)) {
    pf::DisplayObject* b = childOf(screen, path);
    if (!b) return;
    if (on) {
        b->addEventListener(pf::EventType::CLICK, this, handler);
    } else {
        b->removeEventListener(pf::EventType::CLICK, this, handler);
    }
}

void Main::changeScreen(const std::shared_ptr<pf::DisplayObject>& leaving, const std::string& playButton) {
    wireClick(leaving, playButton, false);
    wireClick(leaving, "moreg", false);
    removeAllChilds(*this);
}

}  // namespace tractor
