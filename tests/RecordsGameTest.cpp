#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "app/HeadlessGame.h"
#include "app/ReferenceDriver.h"
#include "app/ScriptRunner.h"
#include "code/BuildSettings.h"
#include "code/race/BodyUserData.h"
#include "code/race/Race.h"
#include "code/race/Truck.h"
#include "code/records/GhostCar.h"
#include "platform/backend/headless/MemoryStore.h"
#include "platform/display/Clip.h"
#include "platform/display/TextField.h"

namespace tractor {
namespace {

/// The real game on the build's art and courses, on its title with a store in memory.
class RecordsGame : public ::testing::Test {
protected:
    void SetUp() override { boot(); }
    void TearDown() override {
        if (game && game->root && game->root->race()) game->root->resetLevel();
    }
    void boot() {
        game = std::make_unique<HeadlessGame>(1280, 720,
                                              std::string(tractor::BuildSettings::BUILD_DIR) + "/assets");
        GameServices services;
        services.store = &store;
        ASSERT_TRUE(game->boot(services, HeadlessGame::Start::title)) << game->error();
    }
    Main& root() { return *game->root; }

    std::string top() {
        return root().numChildren() ? root().getChildAt(root().numChildren() - 1)->name : "";
    }

    /// Races `level` with the reference driver to its result screen. `onFrame` runs after
    /// every frame of the race.
    template <class F>
    void race(int level, F onFrame, int holdBrakeFrames = 0) {
        // The same tractor every time: a win of level 2 unlocks the next one and makes it current.
        root().currentCar() = 0;
        Main::removeAllChilds(root());
        root().initiateGame(level);
        ReferenceDriver driver;
        for (int f = 0; f < 30 * 300 && top() == "Interfata"; ++f) {
            if (f < 120 + holdBrakeFrames && f >= 120 && holdBrakeFrames > 0) {
                root().resetKeys();
                root().controls().hold(Control::down, true);
            } else {
                driver.drive(root());
            }
            game->frames(1);
            if (top() == "Interfata") onFrame();
        }
        root().resetKeys();
    }
    void race(int level, int holdBrakeFrames = 0) {
        race(
            level, [] {}, holdBrakeFrames);
    }

    std::string winText(const std::string& path) {
        auto* t = root().winScreen()
                      ? dynamic_cast<pf::Container&>(*root().winScreen()).childAs<pf::TextField>(path)
                      : nullptr;
        return t ? t->text : "<no " + path + ">";
    }
    int winStars() {
        auto* c = dynamic_cast<pf::Container&>(*root().winScreen()).childAs<pf::Clip>("stars");
        return c ? c->currentFrame() : -1;
    }

    pf::MemoryStore store;
    std::unique_ptr<HeadlessGame> game;
};

TEST_F(RecordsGame, ABestTimeIsKeptBeatenOnlyByAFasterRunAndSurvivesARestart) {
    race(1);
    ASSERT_EQ(top(), "Win");
    const std::string time = winText("time");
    EXPECT_EQ(winText("bestTime"), "Best: " + time);
    EXPECT_EQ(winText("record"), "") << "a first win has no earlier best to beat";
    EXPECT_EQ(winText("medal"), "Gold medal!") << "the reference driver earns gold";
    EXPECT_EQ(winStars(), 3);
    const auto best = root().records.bestTime(1);
    ASSERT_TRUE(best);

    // The same deterministic run again: the same best, no record.
    race(1);
    ASSERT_EQ(top(), "Win");
    EXPECT_EQ(winText("time"), time);
    EXPECT_EQ(winText("record"), "");

    // Slowed by a second and a half on the brake: the old best stands.
    race(1, 45);
    ASSERT_EQ(top(), "Win");
    EXPECT_NE(winText("time"), time);
    EXPECT_EQ(winText("bestTime"), "Best: " + time);
    EXPECT_EQ(winText("record"), "");
    EXPECT_EQ(root().records.bestTime(1), best);

    // A restart loads the best time and its run from the store.
    game.reset();
    boot();
    EXPECT_EQ(root().records.bestTime(1), best);
    ASSERT_TRUE(root().records.ghost(1));
    EXPECT_GT(root().records.ghost(1)->frames.size(), 1000u);
}

TEST_F(RecordsGame, AFasterRunIsANewRecord) {
    race(1, 45);
    ASSERT_EQ(top(), "Win");
    const std::string slow = winText("time");
    race(1);
    ASSERT_EQ(top(), "Win");
    EXPECT_EQ(winText("record"), "New record!");
    EXPECT_EQ(winText("bestTime"), "Best: " + winText("time"));
    EXPECT_NE(winText("time"), slow);
}

// Both runs are the same deterministic race, so the ghost drawn from the first must lie on
// the player's tractor in every frame of the second.
TEST_F(RecordsGame, TheGhostOfTheBestRunDrivesItFrameForFrame) {
    race(2);
    ASSERT_EQ(top(), "Win");
    int frames = 0;
    double worst = 0;
    race(2, [&] {
        ASSERT_TRUE(root().session().ghostCar);
        const Truck& t = *root().race()->masina;
        const b2Body* bodies[3] = {t.bodyB, t.backWheel, t.frontWheel};
        for (std::size_t i = 0; i < 3; ++i) {
            const auto& ghost = *root().session().ghostCar->sprite(i);
            const auto& real = *BodyUserData::of(bodies[i])->display;
            worst = std::max(worst, std::hypot(ghost.x - real.x, ghost.y - real.y));
            EXPECT_LT(std::fabs(std::remainder(ghost.rotation - real.rotation, 360.0)), 0.01)
                << "frame " << frames;
            EXPECT_NEAR(ghost.alpha, GhostCar::kAlpha, 1e-9);
        }
        ++frames;
    });
    EXPECT_GT(frames, 1000);
    EXPECT_LT(worst, 1.0) << "pixels apart at the worst frame";
}

TEST_F(RecordsGame, TheGhostSwitchOnTheTitleIsSavedAndKeepsTheGhostAway) {
    race(1);
    ASSERT_EQ(top(), "Win");
    Main::removeAllChilds(root());
    root().showTitle(false);
    auto* sw = dynamic_cast<pf::Container&>(*root().titleScreen()).childAs<pf::Clip>("ghostBtn");
    ASSERT_NE(sw, nullptr);
    EXPECT_EQ(sw->currentFrame(), 1);
    tapCentre(game->app, game->backend, *sw);
    EXPECT_EQ(sw->currentFrame(), 2);
    EXPECT_FALSE(root().records.ghostOn);

    game.reset();
    boot();
    EXPECT_FALSE(root().records.ghostOn);
    Main::removeAllChilds(root());
    root().initiateGame(1);
    EXPECT_FALSE(root().session().ghostCar);
}

// The greeting of a tractor just won plays over the garage; it blocks nothing: a tap
// finishes it at once and does what it was aimed at (Play, an arrow, or nothing at all).
TEST_F(RecordsGame, TheGarageGreetsAnUnlockedTractorAndATapFinishesItAndActs) {
    struct Case {
        const char* tap;  // a button of the garage, or "" for an empty spot
        const char* screenAfter;
        int carAfter;  // -1: the garage is gone
    };
    const Case cases[] = {{"playSelect", "SelectLevel", -1}, {"prevBtn", "Select", 0}, {"", "Select", 1}};
    for (const Case& c : cases) {
        game.reset();
        game = std::make_unique<HeadlessGame>(1280, 720,
                                              std::string(tractor::BuildSettings::BUILD_DIR) + "/assets");
        // Each from a first play, so the win unlocks the tractor every time.
        pf::MemoryStore fresh;
        GameServices services;
        services.store = &fresh;
        services.audio = &game->audio;
        ASSERT_TRUE(game->boot(services, HeadlessGame::Start::title)) << game->error();
        root().selectableLevel() = 2;
        race(2);
        ASSERT_EQ(top(), "Win");
        ASSERT_TRUE(root().goToGarage);
        tapCentre(game->app, game->backend,
                  *dynamic_cast<pf::Container&>(*root().winScreen()).child("nextLevel"));
        game->frames(1);
        ASSERT_EQ(top(), "Select");
        auto garage = std::dynamic_pointer_cast<pf::Container>(root().selectScreen());
        ASSERT_TRUE(garage);
        EXPECT_TRUE(garage->child("newTractor")->visible) << c.tap;
        EXPECT_EQ(game->audio.playing("Unlock").size(), 1u);
        // Play and the arrows are there and pressable while it plays.
        EXPECT_TRUE(garage->child("playSelect")->visible);
        EXPECT_FALSE(garage->child("playDisabled")->visible);
        game->frames(3);
        ASSERT_TRUE(garage->child("newTractor")->visible) << "still greeting";
        if (*c.tap) {
            tapCentre(game->app, game->backend, *garage->child(c.tap));
        } else {
            // The empty sky above the garage's board.
            const pf::Point at = game->app.stage().screenMatrix(1280, 720).apply({600, 20});
            game->app.handleInput({pf::InputEvent::Kind::MouseDown, at.x, at.y});
            game->app.handleInput({pf::InputEvent::Kind::MouseUp, at.x, at.y});
        }
        game->frames(1);
        EXPECT_FALSE(garage->child("newTractor")->visible) << c.tap << ": finished at once";
        EXPECT_EQ(top(), c.screenAfter) << c.tap;
        if (c.carAfter >= 0) {
            EXPECT_EQ(root().currentCar(), c.carAfter) << c.tap;
        }
        game.reset();
    }
}

}  // namespace
}  // namespace tractor
