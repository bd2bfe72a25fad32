#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "code/race/BodyUserData.h"
#include "code/race/Bot.h"
#include "code/race/Race.h"
#include "code/race/Truck.h"
#include "code/shell/Main.h"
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
        ASSERT_TRUE(root->race()->masina);
        ASSERT_EQ(root->race()->arrayBoti.size(), 2u);
    }
    bool resultShown() const { return onScreen("Win") || onScreen("Lost") || onScreen("Congratulations"); }
};

// The race-end decisions, from the flags the contact rules raise: gameOver (a spike),
// levelPass with the player's chassis finished (the finish line), an opponent's chassis
// finished, the player's chassis life. The tractors learn of their chassis' state only
// through their own control step, as in a real race.
struct EndCase {
    const char* what;
    int countdownLeft;   // frames of the countdown still to run when the table starts
    double life;         // the player's chassis' life at the start
    int gameOverFrame;   // frame before which gameOver is raised; -1 never
    int levelPassFrame;  // likewise for the player's finish
    int botsFinished;    // opponents whose chassis finishes...
    int botsFrame;       // ...before this frame
    int endFrame;        // frames run when the result screen appears
    const char* result;
    std::string mesaj;
};

void PrintTo(const EndCase& c, std::ostream* os) {
    *os << c.what << ": " << c.countdownLeft << " countdown frames left, life " << c.life
        << ", gameOver before frame " << c.gameOverFrame << ", levelPass before " << c.levelPassFrame << ", "
        << c.botsFinished << " opponents finished before " << c.botsFrame << " -> " << c.result << " after "
        << c.endFrame << " frames";
    if (!c.mesaj.empty()) *os << ", \"" << c.mesaj << '"';
}

class RaceEndTable : public RaceLoop, public ::testing::WithParamInterface<EndCase> {};

TEST_P(RaceEndTable, DecidedWhenTheSharedCounterReachesZero) {
    const EndCase& c = GetParam();
    race();
    frames(counter::startFrame - 1 - c.countdownLeft);
    BodyUserData::of(root->race()->masina->bodyB)->life = c.life;
    int ran = 0;
    while (!resultShown() && ran < 250) {
        if (ran == c.gameOverFrame) root->race()->report.gameOver = true;
        if (ran == c.levelPassFrame) {
            root->race()->report.levelPass = true;
            BodyUserData::of(root->race()->masina->bodyB)->finished = true;
        }
        if (ran == c.botsFrame) {
            for (int i = 0; i < c.botsFinished; ++i)
                BodyUserData::of(root->race()->arrayBoti[i]->bodyB)->finished = true;
        }
        frames(1);
        ++ran;
    }
    EXPECT_EQ(ran, c.endFrame) << c.what;
    EXPECT_EQ(root->result, c.result) << c.what;
    EXPECT_TRUE(onScreen(std::string(c.result) == "win" ? "Win" : "Lost")) << c.what;
    if (std::string(c.result) == "lost") {
        EXPECT_EQ(root->race()->mesaj, c.mesaj) << c.what;
        EXPECT_EQ(text(root->lostScreen(), "mesaj"), c.mesaj) << c.what;
    }
    // Leaving the race stops the engine loops.
    EXPECT_FALSE(root->sound().idleSndIsPlaying);
    EXPECT_FALSE(root->sound().accIsPlaying);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RaceEndTable,
    ::testing::Values(
        EndCase{"spike", 0, 50, 0, -1, 0, -1, 50, "lost", kSpike},
        EndCase{"wreck raises gameOver itself", 0, 0, -1, -1, 0, -1, 50, "lost", kWreck},
        // Life is read only by the control step: the wreck counts from the countdown's last
        // frame, the 30th here, and ends the race 50 frames on, with the wreck's message.
        EndCase{"chassis on the ground during the countdown", 30, 0, -1, -1, 0, -1, 79, "lost", kWreck},
        EndCase{"finished first", 0, 50, -1, 0, 0, -1, 50, "win", ""},
        EndCase{"opponent in the same step", 0, 50, -1, 0, 1, 0, 50, "lost",
                "You have to finish on first place. Your current position was 2."},
        EndCase{"opponent a frame before", 0, 50, -1, 1, 1, 0, 51, "lost",
                "You have to finish on first place. Your current position was 2."},
        EndCase{"both opponents ahead", 0, 50, -1, 0, 2, 0, 50, "lost",
                "You have to finish on first place. Your current position was 3."},
        EndCase{"opponent during the wait does not count", 0, 50, -1, 0, 2, 1, 50, "win", ""},
        EndCase{"finish and spike together: even counter, position decides", 0, 50, 0, 0, 0, -1, 25, "win",
                ""},
        EndCase{"finish and spike together, opponent ahead", 0, 50, 0, 0, 1, 0, 25, "lost",
                "You have to finish on first place. Your current position was 2."},
        EndCase{"spike a frame before the finish: odd counter", 0, 50, 0, 1, 0, -1, 26, "lost", kSpike},
        EndCase{"wreck a frame before the finish", 0, 0, -1, 1, 0, -1, 26, "lost", kWreck},
        // Parity is taken when both first run, whichever flag came first.
        EndCase{"finish a frame before the spike: odd counter too", 0, 50, 1, 0, 0, -1, 26, "lost", kSpike}),
    testnames::ByField<&EndCase::what>());

// A tractor whose chassis has finished, or the player's once wrecked, is driven in the frame
// its control step reads that and then no more; the others drive on.
struct ControlEndCase {
    const char* what;
    int tractor;  // 0: the player, 1 and 2: the opponents
    bool wreck;   // the chassis' life drops to 0 instead of it finishing
};

void PrintTo(const ControlEndCase& c, std::ostream* os) { *os << c.what; }

class ControlEndTable : public RaceLoop, public ::testing::WithParamInterface<ControlEndCase> {};

TEST_P(ControlEndTable, NoMoreControlAfterTheFrameThatReadsIt) {
    const ControlEndCase& c = GetParam();
    race();
    std::vector<Truck*> tractors = {root->race()->masina.get(), root->race()->arrayBoti[0].get(),
                                    root->race()->arrayBoti[1].get()};
    frames(counter::startFrame - 1);
    root->controls().hold(Control::up, true);
    frames(5);
    BodyUserData* chassis = BodyUserData::of(tractors[static_cast<std::size_t>(c.tractor)]->bodyB);
    if (c.wreck) {
        chassis->life = 0;
    } else {
        chassis->finished = true;
    }
    std::vector<double> before;
    for (const Truck* t : tractors) before.push_back(t->wheelSpeed);
    frames(1);
    for (std::size_t i = 0; i < tractors.size(); ++i) {
        EXPECT_GT(tractors[i]->wheelSpeed, before[i])
            << "tractor " << i << " is driven in the frame that reads it";
        before[i] = tractors[i]->wheelSpeed;
    }
    frames(5);
    for (std::size_t i = 0; i < tractors.size(); ++i) {
        if (static_cast<int>(i) == c.tractor) {
            EXPECT_EQ(tractors[i]->wheelSpeed, before[i]) << "tractor " << i << " is no longer driven";
        } else {
            EXPECT_GT(tractors[i]->wheelSpeed, before[i]) << "tractor " << i << " drives on";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Tractors, ControlEndTable,
                         ::testing::Values(ControlEndCase{"playerFinished", 0, false},
                                           ControlEndCase{"playerWrecked", 0, true},
                                           ControlEndCase{"firstOpponentFinished", 1, false},
                                           ControlEndCase{"secondOpponentFinished", 2, false}),
                         [](const auto& info) { return std::string(info.param.what); });

// Each race's clock starts from 0 when its countdown ends, a restarted race's too, and the
// HUD shows the running time.
TEST_F(RaceLoop, EveryRaceClockStartsFromZeroAndTheHudShowsItRunning) {
    race();
    for (int run = 0; run < 2; ++run) {
        frames(counter::startFrame - 1);
        ASSERT_TRUE(root->race()->start) << "race " << run;
        EXPECT_EQ(root->race()->gameTime, 0) << "race " << run;
        EXPECT_EQ(text(root->interfata(), "time"), "Time: 00:00:00") << "race " << run;
        frames(30);
        EXPECT_NEAR(root->race()->gameTime, 1000, 34) << "race " << run;
        EXPECT_EQ(text(root->interfata(), "time"), "Time: " + Main::raceTime(root->race()->gameTime))
            << "race " << run;
        press(root->interfata(), "resetb");
    }
}

// The touch overlay stands on the bottom edge with its pedals inside the visible area, and
// the level starts at the visible area's left edge.
TEST_F(RaceLoop, OverlayOnTheBottomEdgeAndTheLevelFromTheLeftEdge) {
    race();
    EXPECT_EQ(root->screencontrol()->y, Main::STAGEHEIGHT);
    EXPECT_EQ(root->levelContainer()->x, root->STAGEOFFSETTO0()) << "no sideways scroll at this start";
    EXPECT_EQ(root->levelContainer()->scaleX, 1.2);
    const double left = root->STAGEOFFSETTO0(), right = left + root->STAGEWIDTHScale();
    for (const char* pedal : {"accPedal", "backPedal", "upPedal", "downPedal"}) {
        const pf::Rect r =
            dynamic_cast<pf::Container*>(root->screencontrol().get())->child(pedal)->getBounds(nullptr);
        EXPECT_GE(r.x, left) << pedal;
        EXPECT_LE(r.x + r.width, right) << pedal;
        EXPECT_LE(r.y + r.height, Main::STAGEHEIGHT) << pedal;
        EXPECT_GT(r.y, Main::STAGEHEIGHT / 2.0) << pedal << " in the lower half";
    }
}

TEST_F(RaceLoop, CountdownStartsTheRaceAtFrame121) {
    race();
    auto* count = root->interfata()
                      ? dynamic_cast<pf::Container*>(root->interfata().get())->childAs<counter>("counter")
                      : nullptr;
    ASSERT_NE(count, nullptr);
    EXPECT_EQ(text(root->interfata(), "time"), "Time: 00:00:00");
    frames(119);
    EXPECT_FALSE(root->race()->start);
    EXPECT_EQ(text(root->interfata(), "time"), "Time: 00:00:00");
    EXPECT_EQ(text(root->interfata(), "life"), "Life: 50");
    EXPECT_EQ(text(root->interfata(), "level"), "Level: 1");
    frames(1);
    EXPECT_TRUE(root->race()->start);
    EXPECT_EQ(count->currentFrame(), counter::startFrame);
    frames(5);
    EXPECT_EQ(count->currentFrame(), counter::startFrame);
    EXPECT_FALSE(count->isPlaying());
}

TEST_F(RaceLoop, PauseAndRestartWorkOnlyAfterTheCountdown) {
    race();
    frames(10);
    const Truck* player = root->race()->masina.get();
    press(root->interfata(), "pauseBtn");
    EXPECT_FALSE(root->pauzaOn());
    press(root->interfata(), "resetb");
    EXPECT_EQ(root->race()->masina.get(), player);
    EXPECT_FALSE(root->race()->start);
    frames(110);
    ASSERT_TRUE(root->race()->start);
    press(root->interfata(), "pauseBtn");
    EXPECT_TRUE(root->pauzaOn());
    EXPECT_TRUE(dynamic_cast<pf::Container*>(root->interfata().get())->child("chenarPauza")->visible);
    press(root->interfata(), "chenarPauza.resumeBtn");
    EXPECT_FALSE(root->pauzaOn());
    EXPECT_FALSE(dynamic_cast<pf::Container*>(root->interfata().get())->child("chenarPauza")->visible);
}

TEST_F(RaceLoop, RestartingTheSameLevelStartsFromAFreshState) {
    race(4);
    frames(121);
    root->controls().drive(true, false, true, false);
    root->race()->report.levelpoints = 7;
    root->race()->report.gameOver = true;
    frames(2);
    // Kept alive here: were it still subscribed, it would hear the touch below.
    const auto oldOverlay = std::dynamic_pointer_cast<ScreenControl>(root->screencontrol());
    ASSERT_NE(oldOverlay, nullptr);
    press(root->interfata(), "resetb");
    EXPECT_EQ(root->currentLevel(), 4);
    EXPECT_FALSE(root->race()->report.gameOver || root->race()->report.levelPass || root->isUp() ||
                 root->isLeft());
    EXPECT_EQ(root->race()->report.levelpoints, 0);
    EXPECT_EQ(root->race()->timeBeforEndScreen, 50);
    EXPECT_EQ(root->race()->pozitie, -1);
    EXPECT_FALSE(root->race()->start);
    EXPECT_EQ(root->race()->arrayBoti.size(), 2u);
    // Exactly one overlay hears touches: the new one.
    auto* overlay = dynamic_cast<ScreenControl*>(root->screencontrol().get());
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
    press(root->interfata(), "pauseBtn");
    ASSERT_TRUE(root->pauzaOn());
    press(root->interfata(), "chenarPauza.menuBtn");
    EXPECT_FALSE(root->pauzaOn());
    EXPECT_EQ(app->frameRate(), 30);
    EXPECT_EQ(topScreen(), "Select");
    EXPECT_EQ(root->numChildren(), 1);
    EXPECT_EQ(root->race()->_world->GetBodyCount(), 0);
}

// The first frames already show the race where it is: the camera's first look finds the
// sprites on their bodies, not at the level's origin.
TEST_F(RaceLoop, SetUpPlacesTheSpritesBeforeTheCameraLooks) {
    race();
    for (b2Body* body : root->race()->bodies.dinamicObjects) {
        auto* data = BodyUserData::of(body);
        if (!data) continue;
        EXPECT_DOUBLE_EQ(data->display->x, body->GetPosition().x * 30.0) << data->name();
        EXPECT_DOUBLE_EQ(data->display->y, body->GetPosition().y * 30.0) << data->name();
    }
    const double x = root->levelContainer()->x, y = root->levelContainer()->y;
    frames(3);
    // The tractors only settle in three frames: the view moves by a few pixels at most.
    EXPECT_NEAR(root->levelContainer()->x, x, 5);
    EXPECT_NEAR(root->levelContainer()->y, y, 5);
}

TEST_F(RaceLoop, SpritesFollowTheirBodiesAndWheelsGetTheirHundredth) {
    race();
    frames(3);
    int wheels = 0;
    for (b2Body* body : root->race()->bodies.dinamicObjects) {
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
