/*
 * Drives the level select through a headless game: a test boots on a hand-made save, taps clips by
 * their path and reads back which board is visible, which frame a clip stands on and which level
 * is raced. The fixture holds both the store and the game, and boot() has to come first, because
 * the lookups go through the game it makes. find() searches the present level select on each call,
 * so the helpers go on working after the screen has been opened again.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/HeadlessGame.h"
#include "app/ScriptRunner.h"
#include "code/BuildSettings.h"
#include "code/race/Race.h"
#include "code/state/StoredInt.h"
#include "platform/backend/headless/MemoryStore.h"
#include "platform/display/Clip.h"
#include "platform/display/TextField.h"

namespace tractor {
namespace {

/// The level select of the real game, on the build's art, with a save in memory: the first
/// season won, and the Harvest as far as a test puts it.
class HarvestBoard : public ::testing::Test {
protected:
    void TearDown() override {
        // Ends a race that a test left standing, while the game still exists. The checks go from
        // the outside in, since game is null until boot() has run.
        if (game && game->root && game->root->race()) game->root->resetLevel();
    }
    void boot(int harvestUnlocked, int harvestCurrent) {
        // No bestTime10 is stored, so the first season's last level counts as not won and these
        // values alone leave the Harvest closed.
        pf::StoreBatch batch{{"currentLevel", encodeStoredInt(10)},
                             {"selectableLevel", encodeStoredInt(10)},
                             {"currentCar", encodeStoredInt(3)},
                             {"selectableCar", encodeStoredInt(4)},
                             // Won levels 12 and 14: only an unlocked tile shows its time.
                             {"bestTime12", encodeStoredInt(50000)},
                             {"bestTime14", encodeStoredInt(47000)}};
        // A negative harvestUnlocked writes neither key, as in a save that knows nothing of the
        // Harvest; harvestCurrent is then ignored.
        if (harvestUnlocked >= 0) {
            batch["harvestUnlocked"] = encodeStoredInt(harvestUnlocked);
            batch["harvestCurrent"] = encodeStoredInt(harvestCurrent);
        }
        store.write(batch);
        game = std::make_unique<HeadlessGame>(1280, 720,
                                              std::string(tractor::BuildSettings::BUILD_DIR) + "/assets");
        GameServices services;
        services.store = &store;
        ASSERT_TRUE(game->boot(services, HeadlessGame::Start::title)) << game->error();
        openLevelSelect();
    }
    void openLevelSelect() {
        // Empties the root first, so that the new level select does not join the screens or the
        // race shown before it.
        Main::removeAllChilds(root());
        root().showLevelSelect();
        ASSERT_TRUE(root().selectLevelScreen());
    }
    Main& root() { return *game->root; }
    pf::DisplayObject* find(const std::string& path) {
        // Paths are dotted and start below the level select, as in "harvest.level12.stars". The
        // cast is to a reference, so a screen that is no Container throws instead of giving null.
        return dynamic_cast<pf::Container&>(*root().selectLevelScreen()).child(path);
    }
    pf::Clip* clip(const std::string& path) { return dynamic_cast<pf::Clip*>(find(path)); }
    // A missing field answers with its path, so a check for an empty text cannot pass merely
    // because the field is not there.
    std::string text(const std::string& path) {
        auto* t = dynamic_cast<pf::TextField*>(find(path));
        return t ? t->text : "<no " + path + ">";
    }
    void tap(const std::string& path) {
        pf::DisplayObject* o = find(path);
        ASSERT_NE(o, nullptr) << path;
        tapCentre(game->app, game->backend, *o);
    }
    // Asks about both boards, so a screen showing both or neither fails this and showsSpring()
    // alike.
    bool showsHarvest() { return !find("container")->visible && find("harvest")->visible; }
    bool showsSpring() { return find("container")->visible && !find("harvest")->visible; }

    // Declared before game and so destroyed after it: boot() hands the game this store's address.
    pf::MemoryStore store;
    std::unique_ptr<HeadlessGame> game;
};

TEST_F(HarvestBoard, ItsTabKeepsItsPadlockUntilTheFirstSeasonIsWon) {
    // A save from before the Harvest, with the first season's last level not won.
    boot(-1, 0);
    ASSERT_FALSE(root().progress().harvest.open());
    EXPECT_TRUE(showsSpring());
    // A tab stands on frame 1 when its board is shown, on 2 when it can be chosen and on 3 when it
    // is locked.
    EXPECT_EQ(clip("springTab")->currentFrame(), 1);
    EXPECT_EQ(clip("harvestTab")->currentFrame(), 3) << "locked";
    EXPECT_FALSE(clip("harvestTab")->buttonMode);
    tap("harvestTab");
    EXPECT_TRUE(showsSpring());
}

TEST_F(HarvestBoard, ShowsItsTilesPadlocksAndRecordsAndPlayRacesItsCurrentCourse) {
    boot(3, 2);
    EXPECT_TRUE(showsSpring()) << "a new run opens on the first season's board";
    tap("harvestTab");
    ASSERT_TRUE(showsHarvest());
    EXPECT_EQ(clip("springTab")->currentFrame(), 2);
    EXPECT_EQ(clip("harvestTab")->currentFrame(), 1);
    for (int n = 11; n <= 20; ++n) {
        const std::string tile = "harvest.level" + std::to_string(n);
        pf::Clip* t = clip(tile);
        ASSERT_NE(t, nullptr) << n;
        // Level 11 stands on frame 1 and level 20 on frame 10.
        EXPECT_EQ(t->currentFrame(), n - 10) << n;
        // Three unlocked courses reach up to level 10 + 3 = 13, so 14 to 20 keep the padlock and
        // take no clicks.
        EXPECT_EQ(clip(tile + ".lacat")->visible, n > 13) << n;
        EXPECT_EQ(t->buttonMode, n <= 13) << n;
        EXPECT_EQ(t->hasEventListener(pf::EventType::CLICK), n <= 13) << n;
        // Level 14 has a stored time as well but is locked, so 12 is the one tile with a time and
        // stars.
        EXPECT_EQ(text(tile + ".bestTime"), n == 12 ? "00:50:00" : "") << n;
        EXPECT_EQ(clip(tile + ".stars")->currentFrame() > 1, n == 12) << n;
    }
    tap("playSelectLvl");
    // Current course 2 is level 12; the first season's own level stays at 10.
    EXPECT_EQ(root().raceLevel(), 12);
    EXPECT_EQ(root().currentLevel(), 10);
}

TEST_F(HarvestBoard, ATileRacesItsCourseAndTheBoardOfTheSeasonRacedLastOpens) {
    boot(5, 1);
    tap("harvestTab");
    tap("harvest.level14");
    EXPECT_EQ(root().raceLevel(), 14);
    // Five courses are unlocked, so level 14 can be tapped, and it becomes the current course as
    // 14 - 10 = 4.
    EXPECT_EQ(root().progress().harvest.current(), 4);
    root().resetLevel();

    openLevelSelect();
    EXPECT_TRUE(showsHarvest());
    tap("springTab");
    EXPECT_TRUE(showsSpring());
    // Changing the tab only changes the board. This race is what makes the first season the one
    // raced last, so its board opens next time.
    tap("playSelectLvl");
    EXPECT_EQ(root().raceLevel(), 10);
    EXPECT_EQ(root().progress().harvest.current(), 4) << "the Harvest remembers its course";
    root().resetLevel();

    openLevelSelect();
    EXPECT_TRUE(showsSpring());
}

TEST_F(HarvestBoard, EachSeasonsLastWinShowsItsOwnCongratulations) {
    boot(-1, 0);
    // Stands in for a driven race: it puts a Race with a finish time on the root and sets the
    // result, from which showResults() goes on.
    const auto winLevel = [this](int level) {
        Main::removeAllChilds(root());
        root().race() = std::make_unique<Race>(level, std::make_shared<pf::Clip>(), game->app.library());
        root().race()->gameTime = 51230;
        root().result = "win";
        root().showResults();
    };
    winLevel(10);
    ASSERT_TRUE(root().congraScreen());
    EXPECT_EQ(root().congraScreen()->name, "Congratulations");
    auto* news =
        dynamic_cast<pf::Container&>(*root().congraScreen()).childAs<pf::TextField>("harvestOpen.title");
    ASSERT_NE(news, nullptr);
    EXPECT_EQ(news->text, "The Harvest is open!");
    EXPECT_TRUE(root().progress().harvest.open());

    // Only course 1 has been opened by now, so the closing screen is expected for the level won,
    // not for the number of courses unlocked.
    winLevel(20);
    ASSERT_TRUE(root().congraScreen());
    EXPECT_EQ(root().congraScreen()->name, "HarvestCongratulations");
    auto* again = dynamic_cast<pf::Container&>(*root().congraScreen()).child("playAgain");
    ASSERT_NE(again, nullptr);
    tapCentre(game->app, game->backend, *again);
    ASSERT_TRUE(root().numChildren() > 0);
    // The child added last lies on top, so it is the screen the player sees.
    EXPECT_EQ(root().getChildAt(root().numChildren() - 1)->name, "TitleScreen");
}

}  // namespace
}  // namespace tractor
