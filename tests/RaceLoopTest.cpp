#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>

#include "code/BodyUserData.h"
#include "code/Bot.h"
#include "code/Main.h"
#include "code/Truck.h"
#include "screens/ScreenControl.h"
#include "screens/counter.h"
#include "tests/CaseNames.h"
#include "tests/RaceHarness.h"

namespace tractor {
namespace {

using testing::RaceHarness;

const std::string kSpike = "You hit a spike";
const std::string kWreck = "Your tractor is heavily damaged";

class RaceLoop : public RaceHarness {
protected:
    void race(double level = 1) {
        root->initiateGame(level);
        ASSERT_TRUE(root->masina);
        ASSERT_EQ(root->arrayBoti.size(), 2u);
    }
    bool resultShown() const { return onScreen("Win") || onScreen("Lost") || onScreen("Congratulations"); }
};

// The race-end decisions are driven during the countdown, when no control step refreshes
// the tractors' copies of life and finished, so the test sets them as the contact rules
// and control steps would have left them.
struct EndCase {
    const char* what;
    double life;
    int gameOverFrame;   // frame before which gameOver is raised; -1 never
    int levelPassFrame;  // likewise for levelPass
    int botsFinished;    // opponents whose finished copy is set...
    int botsFrame;       // ...before this frame
    int endFrame;        // frames run when the result screen appears
    const char* result;
    std::string mesaj;
};

void PrintTo(const EndCase& c, std::ostream* os) {
    *os << c.what << ": life " << c.life << ", gameOver before frame " << c.gameOverFrame
        << ", levelPass before " << c.levelPassFrame << ", " << c.botsFinished
        << " opponents finished before " << c.botsFrame << " -> " << c.result << " after " << c.endFrame << " frames";
    if (!c.mesaj.empty()) *os << ", \"" << c.mesaj << '"';
}

class RaceEndTable : public RaceLoop, public ::testing::WithParamInterface<EndCase> {};

TEST_P(RaceEndTable, DecidedWhenTheSharedCounterReachesZero) {
    const EndCase& c = GetParam();
    race();
    root->masina->life = c.life;
    int ran = 0;
    while (!resultShown() && ran < 200) {
        if (ran == c.gameOverFrame) Main::gameOver = true;
        if (ran == c.levelPassFrame) Main::levelPass = true;
        if (ran == c.botsFrame) {
            for (int i = 0; i < c.botsFinished; ++i) root->arrayBoti[i]->finished = true;
        }
        frames(1);
        ++ran;
    }
    EXPECT_EQ(ran, c.endFrame) << c.what;
    EXPECT_EQ(root->result, c.result) << c.what;
    EXPECT_TRUE(onScreen(std::string(c.result) == "win" ? "Win" : "Lost")) << c.what;
    if (std::string(c.result) == "lost") {
        EXPECT_EQ(root->mesaj, c.mesaj) << c.what;
        EXPECT_EQ(text(root->lostScreen, "mesaj"), c.mesaj) << c.what;
    }
    // Leaving the race stops the engine loops.
    EXPECT_FALSE(root->idleSndIsPlaying);
    EXPECT_FALSE(root->accIsPlaying);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RaceEndTable,
    ::testing::Values(
        EndCase{"spike", 50, 0, -1, 0, -1, 50, "lost", kSpike},
        EndCase{"wreck raises gameOver itself", 0, -1, -1, 0, -1, 50, "lost", kWreck},
        EndCase{"finished first", 50, -1, 0, 0, -1, 50, "win", ""},
        EndCase{"opponent in the same step", 50, -1, 0, 1, 0, 50, "lost",
                "You have to finish on first place. Your current position was 2."},
        EndCase{"both opponents ahead", 50, -1, 0, 2, 0, 50, "lost",
                "You have to finish on first place. Your current position was 3."},
        EndCase{"opponent during the wait does not count", 50, -1, 0, 2, 1, 50, "win", ""},
        EndCase{"finish and spike together: even counter, position decides", 50, 0, 0, 0, -1, 25, "win", ""},
        EndCase{"finish and spike together, opponent ahead", 50, 0, 0, 1, 0, 25, "lost",
                "You have to finish on first place. Your current position was 2."},
        EndCase{"spike a frame before the finish: odd counter", 50, 0, 1, 0, -1, 26, "lost", kSpike},
        EndCase{"wreck a frame before the finish", 0, -1, 1, 0, -1, 26, "lost", kWreck},
        // Parity is taken when both first run, whichever flag came first.
        EndCase{"finish a frame before the spike: odd counter too", 50, 1, 0, 0, -1, 26, "lost", kSpike}),
    testnames::ByField<&EndCase::what>());

TEST_F(RaceLoop, CountdownStartsTheRaceAtFrame121) {
    race();
    auto* count = root->interfata ? dynamic_cast<pf::Container*>(root->interfata.get())->childAs<counter>("counter")
                                  : nullptr;
    ASSERT_NE(count, nullptr);
    EXPECT_EQ(text(root->interfata, "time"), "Time: 00:00:00");
    frames(119);
    EXPECT_FALSE(root->start);
    EXPECT_EQ(text(root->interfata, "time"), "Time: 00:00:00");
    EXPECT_EQ(text(root->interfata, "life"), "Life: 50");
    EXPECT_EQ(text(root->interfata, "level"), "Level: 1");
    frames(1);
    EXPECT_TRUE(root->start);
    EXPECT_EQ(count->currentFrame(), counter::startFrame);
    frames(5);
    EXPECT_EQ(count->currentFrame(), counter::startFrame);
    EXPECT_FALSE(count->isPlaying());
}

TEST_F(RaceLoop, PauseAndRestartWorkOnlyAfterTheCountdown) {
    race();
    frames(10);
    const Truck* player = root->masina.get();
    press(root->interfata, "pauseBtn");
    EXPECT_FALSE(root->pauzaOn);
    press(root->interfata, "resetb");
    EXPECT_EQ(root->masina.get(), player);
    EXPECT_FALSE(root->start);
    frames(110);
    ASSERT_TRUE(root->start);
    press(root->interfata, "pauseBtn");
    EXPECT_TRUE(root->pauzaOn);
    EXPECT_TRUE(dynamic_cast<pf::Container*>(root->interfata.get())->child("chenarPauza")->visible);
    press(root->interfata, "chenarPauza.resumeBtn");
    EXPECT_FALSE(root->pauzaOn);
    EXPECT_FALSE(dynamic_cast<pf::Container*>(root->interfata.get())->child("chenarPauza")->visible);
}

TEST_F(RaceLoop, RestartingTheSameLevelStartsFromAFreshState) {
    race(4);
    frames(121);
    Main::isUp = Main::isLeft = true;
    Main::levelpoints = 7;
    Main::gameOver = true;
    frames(2);
    // Kept alive here: were it still subscribed, it would hear the touch below.
    const auto oldOverlay = std::dynamic_pointer_cast<ScreenControl>(root->screencontrol);
    ASSERT_NE(oldOverlay, nullptr);
    press(root->interfata, "resetb");
    EXPECT_EQ(Main::currentLevel, 4);
    EXPECT_FALSE(Main::gameOver || Main::levelPass || Main::isUp || Main::isLeft);
    EXPECT_EQ(Main::levelpoints, 0);
    EXPECT_EQ(root->timeBeforEndScreen, 50);
    EXPECT_EQ(root->pozitie, -1);
    EXPECT_FALSE(root->start);
    EXPECT_EQ(root->arrayBoti.size(), 2u);
    // Exactly one overlay hears touches: the new one.
    auto* overlay = dynamic_cast<ScreenControl*>(root->screencontrol.get());
    ASSERT_NE(overlay, oldOverlay.get());
    EXPECT_EQ(oldOverlay->parent(), nullptr);
    auto* acc = overlay->child("accPedal");
    const pf::Rect box = acc->getBounds(nullptr);
    app->stage().touch(true, 7, box.x + box.width / 2, box.y + box.height / 2);
    EXPECT_EQ(overlay->touchIDA, 7);
    EXPECT_EQ(oldOverlay->touchIDA, 0);
    EXPECT_EQ(root->numChildren(), 3);  // level container, overlay, HUD
}

TEST_F(RaceLoop, MenuButtonLeavesForTheGarage) {
    race();
    frames(121);
    press(root->interfata, "pauseBtn");
    ASSERT_TRUE(root->pauzaOn);
    press(root->interfata, "chenarPauza.menuBtn");
    EXPECT_FALSE(root->pauzaOn);
    EXPECT_EQ(app->frameRate(), 30);
    EXPECT_EQ(topScreen(), "Select");
    EXPECT_EQ(root->numChildren(), 1);
    EXPECT_EQ(root->_world->GetBodyCount(), 0);
}

// The first frames already show the race where it is: the camera's first look finds the
// sprites on their bodies, not at the level's origin.
TEST_F(RaceLoop, SetUpPlacesTheSpritesBeforeTheCameraLooks) {
    race();
    for (b2Body* body : Main::dinamicObjects) {
        auto* data = BodyUserData::of(body);
        if (!data) continue;
        EXPECT_DOUBLE_EQ(data->display->x, body->GetPosition().x * 30.0) << data->name();
        EXPECT_DOUBLE_EQ(data->display->y, body->GetPosition().y * 30.0) << data->name();
    }
    const double x = root->levelContainer->x, y = root->levelContainer->y;
    frames(3);
    // The tractors only settle in three frames: the view moves by a few pixels at most.
    EXPECT_NEAR(root->levelContainer->x, x, 5);
    EXPECT_NEAR(root->levelContainer->y, y, 5);
}

TEST_F(RaceLoop, SpritesFollowTheirBodiesAndWheelsGetTheirHundredth) {
    race();
    frames(3);
    int wheels = 0;
    for (b2Body* body : Main::dinamicObjects) {
        auto* data = BodyUserData::of(body);
        if (!data) continue;
        EXPECT_DOUBLE_EQ(data->display->x, body->GetPosition().x * 30.0);
        EXPECT_DOUBLE_EQ(data->display->y, body->GetPosition().y * 30.0);
        const double degrees = static_cast<double>(body->GetAngle()) * 180 / pf::kPi;
        if (data->name() == "Roata") {
            ++wheels;
            EXPECT_DOUBLE_EQ(data->display->rotation, degrees + 0.01);
        } else {
            EXPECT_DOUBLE_EQ(data->display->rotation, degrees);
        }
    }
    EXPECT_EQ(wheels, 6);
}

}  // namespace
}  // namespace tractor
