/*
 * Opens the level select on a booted game with a chosen number of unlocked levels, then checks
 * what the tiles show and what a press on them does. The fixture's open() boots the game and shows
 * the screen, so it has to run before the other helpers, which look things up on that screen. Tile
 * paths built by tile() serve both the lookups and the simulated presses.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "screens/SelectLevel.h"
#include "tests/CaseNames.h"
#include "tests/MenuHarness.h"

namespace tractor {
namespace {

using testing::MenuHarness;

class LevelSelect : public MenuHarness {
protected:
    void open(double selectableLevel) {
        start();
        // Set before the screen is shown, so the tiles are checked against a count that was in
        // place when it opened.
        root->selectableLevel() = selectableLevel;
        root->showLevelSelect();
        ASSERT_TRUE(root->selectLevelScreen());
    }
    static std::string tile(int n) { return "container.level" + std::to_string(n); }
    // Null if the path leads nowhere or to something that is not a clip, so tests assert it first.
    pf::Clip* tileClip(int n) const {
        return dynamic_cast<pf::Clip*>(find(root->selectLevelScreen(), tile(n)));
    }
    // The cast is to a reference: a screen that is not a container throws and fails the test
    // instead of counting as empty.
    int screenChildren() const {
        return dynamic_cast<pf::Container&>(*root->selectLevelScreen()).numChildren();
    }
};

// Takes only the parameter interface, because LevelSelect already brings in the test base class.
class LevelTiles : public LevelSelect, public ::testing::WithParamInterface<int> {};

TEST_P(LevelTiles, UnlockedTilesLoseThePadlockAndTakeClicks) {
    const int unlocked = GetParam();
    open(unlocked);
    for (int n = 1; n <= 10; ++n) {
        pf::Clip* t = tileClip(n);
        ASSERT_TRUE(t) << n;
        auto* lacat = dynamic_cast<pf::Clip*>(find(root->selectLevelScreen(), tile(n) + ".lacat"));
        ASSERT_TRUE(lacat) << n;
        EXPECT_EQ(t->currentFrame(), n);
        EXPECT_EQ(lacat->currentFrame(), n);
        EXPECT_EQ(lacat->visible, n > unlocked) << n;
        EXPECT_EQ(t->buttonMode, n <= unlocked) << n;
        EXPECT_EQ(t->hasEventListener(pf::EventType::CLICK), n <= unlocked) << n;
        EXPECT_FALSE(shown(root->selectLevelScreen(), tile(n) + ".current")) << n;
    }
}

// Both ends and a middle value: with 4, tiles 1 to 4 take clicks and 5 to 10 keep the padlock.
INSTANTIATE_TEST_SUITE_P(Unlocked, LevelTiles, ::testing::Values(1, 4, 10));

struct NameCase {
    const char* name;
    int level;
};

void PrintTo(const NameCase& c, std::ostream* os) { *os << '"' << c.name << "\" -> level " << c.level; }

class TileNames : public ::testing::TestWithParam<NameCase> {};

TEST_P(TileNames, LevelIsTheTextAfterLevel) {
    EXPECT_EQ(SelectLevel::levelOf(GetParam().name), GetParam().level);
}

// A name without a number after "level" gives 0, which is no tile's level.
INSTANTIATE_TEST_SUITE_P(Names, TileNames,
                         ::testing::Values(NameCase{"level1", 1}, NameCase{"level10", 10},
                                           NameCase{"level7", 7}, NameCase{"level", 0}, NameCase{"levelX", 0},
                                           NameCase{"lacat", 0}),
                         testnames::ByField<&NameCase::name>());

TEST_F(LevelSelect, ALockedTileDoesNothing) {
    open(1);
    press(root->selectLevelScreen(), tile(2));
    EXPECT_FALSE(root->race());
    EXPECT_EQ(root->currentLevel(), 1);
    EXPECT_TRUE(tileClip(2));
}

struct StartCase {
    int unlocked;
    int pressed;
};

void PrintTo(const StartCase& c, std::ostream* os) {
    *os << c.unlocked << " unlocked, tile " << c.pressed << " pressed";
}

class LevelStart : public LevelSelect, public ::testing::WithParamInterface<StartCase> {};

TEST_P(LevelStart, AnUnlockedTileRacesItsLevelOverTheEmptiedScreen) {
    open(GetParam().unlocked);
    press(root->selectLevelScreen(), tile(GetParam().pressed));
    EXPECT_TRUE(root->race());
    EXPECT_EQ(root->currentLevel(), GetParam().pressed);
    // The screen loses its own children but stays in the root under its name.
    EXPECT_EQ(screenChildren(), 0);
    EXPECT_EQ(root->getChildByName("SelectLevel"), root->selectLevelScreen().get());
    EXPECT_TRUE(root->getChildByName("Interfata"));
}

INSTANTIATE_TEST_SUITE_P(Tiles, LevelStart,
                         ::testing::Values(StartCase{1, 1}, StartCase{10, 10}, StartCase{7, 3}),
                         [](const auto& info) {
                             // Test names may hold only letters, digits and underscores: {7, 3}
                             // becomes Unlocked7_Tile3.
                             return "Unlocked" + std::to_string(info.param.unlocked) + "_Tile" +
                                    std::to_string(info.param.pressed);
                         });

}  // namespace
}  // namespace tractor
