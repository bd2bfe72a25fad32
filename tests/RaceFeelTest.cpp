/*
 * Plays level 1 of the real game frame by frame and checks what the player sees, hears and feels:
 * particles, shake, sounds, vibration, life bar and place display. The fixture's start builds a
 * new game with a recording sound device, waits out the preloader and starts the race; a test then
 * holds controls or sets race flags, runs frames and reads the state of race, session, HUD and
 * audio. One test runs the race with and without effects and compares the traces, since effects
 * may follow the race but must not change it.
 */
#include <box2d/box2d.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "code/BuildSettings.h"
#include "code/race/BodyUserData.h"
#include "code/race/Bot.h"
#include "code/race/Race.h"
#include "code/race/Truck.h"
#include "code/race/Viewport.h"
#include "code/session/RaceEffects.h"
#include "code/session/RaceHud.h"
#include "code/shell/Main.h"
#include "platform/backend/headless/HeadlessAudio.h"
#include "platform/display/TextField.h"
#include "tests/RealGame.h"

namespace tractor::testing {
namespace {

/// The real game with a recording sound device, past its preloader and straight into a
/// race of level 1.
class RaceFeel : public ::testing::Test {
protected:
    void start(bool juice) {
        // A test may call start more than once. The old game was given a raw pointer to the old
        // audio device, so it has to go before that device is replaced.
        game.reset();
        audio = std::make_unique<pf::HeadlessAudio>(
            [this] { return game ? game->backend.nowMs() : 0.0; },
            std::string(tractor::BuildSettings::BUILD_DIR) + "/assets/sounds");
        GameServices services;
        services.audio = audio.get();
        game = std::make_unique<RealGame>(1920, 1080, services);
        ASSERT_TRUE(game->loaded);
        game->frames(345);
        // The setting has to be in place before initiateGame, because a race started without juice
        // has no effects object at all.
        root().settings().juice = juice;
        Main::removeAllChilds(root());
        root().initiateGame(1);
    }
    void TearDown() override {
        // There may be no game or no race here, for example when start broke off at its ASSERT, so
        // each step is checked first.
        if (game && game->root && game->root->race()) game->root->resetLevel();
    }
    Main& root() { return *game->root; }
    pf::Container& hud() { return dynamic_cast<pf::Container&>(*root().interfata()); }
    std::string hudText(const std::string& path) {
        auto* t = hud().childAs<pf::TextField>(path);
        // A missing field gives this marker, so it cannot be taken for a field with an empty text.
        return t ? t->text : "<none>";
    }
    // Read from the chassis body's user data, not from the truck's own life value. The wreck tests
    // run until it reaches 0.
    double chassisLife() { return BodyUserData::of(root().race()->masina->bodyB)->life; }

    std::unique_ptr<RealGame> game;
    std::unique_ptr<pf::HeadlessAudio> audio;
};

/// Where every tractor is, frame by frame, with the race's own state.
struct Trace {
    // One row per frame. The default comparison is exact, with no tolerance, so the two runs have
    // to agree in every number.
    std::vector<std::vector<double>> frames;
    bool operator==(const Trace&) const = default;
};

// Drives flat out, then pulls the front up until the tractor goes over on its back: dust,
// exhaust, a landing or two and a wreck, with and without the effects.
TEST_F(RaceFeel, EffectsDecideNothingAboutTheRace) {
    Trace traces[2];
    // Both runs get the same controls at the same frames. Index 0 holds the run with effects and
    // index 1 the run without.
    for (bool juice : {true, false}) {
        start(juice);
        Trace& trace = traces[juice ? 0 : 1];
        EXPECT_EQ(juice, root().session().effects != nullptr);
        root().controls().hold(Control::up, true);
        // Stops after 700 frames, or sooner if the race's Interfata leaves the stage. Both runs
        // must then stop at the same frame, or their traces differ in length.
        for (int f = 0; f < 700 && root().getChildByName("Interfata"); ++f) {
            if (f == 300) root().controls().hold(Control::left, true);
            game->frames(1);
            // A row has 32 numbers: these 5 for the race, then x, y and angle for 3 bodies of each
            // of 3 trucks, which makes 27.
            std::vector<double> row{root().race()->gameTime, root().race()->masina->life,
                                    double(root().race()->timeBeforEndScreen),
                                    double(root().race()->report.gameOver),
                                    root().race()->viewport ? double(root().race()->viewport->x) : 0};
            for (Truck* t : {static_cast<Truck*>(root().race()->masina.get()),
                             static_cast<Truck*>(root().race()->arrayBoti[0].get()),
                             static_cast<Truck*>(root().race()->arrayBoti[1].get())}) {
                for (b2Body* b : {t->bodyB, t->frontWheel, t->backWheel}) {
                    row.push_back(b->GetPosition().x);
                    row.push_back(b->GetPosition().y);
                    row.push_back(b->GetAngle());
                }
            }
            trace.frames.push_back(row);
        }
        root().resetKeys();
    }
    // More than 300 rows prove that the run lasted past frame 300, where the left control comes
    // in; otherwise the comparison would leave out the tipping over.
    ASSERT_GT(traces[0].frames.size(), 300u);
    EXPECT_TRUE(traces[0] == traces[1]);
}

TEST_F(RaceFeel, AWreckBurstsShakesCrunchesAndEmptiesTheLifeBarThenFreezesWhilePaused) {
    start(true);
    root().controls().hold(Control::up, true);
    int f = 0;
    // The limit of 900 frames ends the test if no wreck happens. The loop leaves off right after
    // the frame that brought life to 0, so shake and sound are checked while fresh.
    for (; f < 900 && chassisLife() > 0; ++f) {
        if (f == 300) root().controls().hold(Control::left, true);
        game->frames(1);
    }
    ASSERT_LE(chassisLife(), 0) << "the tractor never went over";
    const RaceEffects& fx = *root().session().effects;
    EXPECT_GT(fx.shakeFrames(), 0);
    EXPECT_GE(fx.particles().count(), 30u) << "smoke and sparks";
    EXPECT_EQ(audio->playing("Crunch").size(), 1u);
    EXPECT_TRUE(game->backend.vibrations().empty()) << "vibration is off until the player turns it on";

    // The flash is looked for 2 frames after the wreck and the empty bar 10 frames later, because
    // the bar runs down over some frames instead of jumping to 0.
    game->frames(2);
    auto* flash = hud().child("lifeBar.lifeFlash");
    ASSERT_NE(flash, nullptr);
    EXPECT_GT(flash->alpha, 0.5);
    game->frames(10);
    EXPECT_FALSE(hud().child("lifeBar.lifeFill")->visible) << "the bar has emptied";
    EXPECT_EQ(hudText("life"), "Life: 0") << "the life text stays";

    // Paused: every particle holds still where it is.
    pf::Event click(pf::EventType::CLICK);
    root().doPause(click);
    ASSERT_TRUE(root().pauzaOn());
    // Position and age of all particles go into one flat list, so the comparison also notices a
    // particle added or removed during the pause.
    std::vector<double> before;
    for (const pf::Particle& p : fx.particles().particles())
        before.insert(before.end(), {p.position.x, p.position.y, p.age});
    game->frames(15);
    std::vector<double> after;
    for (const pf::Particle& p : fx.particles().particles())
        after.insert(after.end(), {p.position.x, p.position.y, p.age});
    EXPECT_EQ(before, after);
}

TEST_F(RaceFeel, WithLessMotionAndVibrationOnAWreckBuzzesOnceWithoutShakeOrFlash) {
    start(true);
    Main::removeAllChilds(root());
    // The race from start is cleared away and a second one begun, so that reducedMotion and
    // vibration are already set when it starts.
    root().resetLevel();
    root().settings().reducedMotion = true;
    root().settings().vibration = true;
    root().initiateGame(1);
    root().controls().hold(Control::up, true);
    for (int f = 0; f < 900 && chassisLife() > 0; ++f) {
        if (f == 300) root().controls().hold(Control::left, true);
        game->frames(1);
    }
    ASSERT_LE(chassisLife(), 0) << "the tractor never went over";
    EXPECT_EQ(root().session().effects->shakeFrames(), 0);
    EXPECT_GE(root().session().effects->particles().count(), 30u) << "the smoke and sparks stay";
    game->frames(2);
    EXPECT_EQ(hud().child("lifeBar.lifeFlash")->alpha, 0) << "the life bar empties without its flash";
    // Comparing the whole list proves that there was one buzz of 300 and no second one.
    EXPECT_EQ(game->backend.vibrations(), std::vector<int>{300});
}

TEST_F(RaceFeel, TheHudReadsThePlaceAndTheCourseAndTheFinishHasItsMoment) {
    start(true);
    game->frames(160);  // the countdown, and the rivals away while the player waits
    EXPECT_EQ(hudText("position"), "3rd");
    auto* strip = hud().childAs<pf::Container>("progress");
    ASSERT_NE(strip, nullptr);
    // The strip shows the course from left to right, so a rival with a larger x is ahead of the
    // waiting player.
    EXPECT_GT(strip->child("rival1")->x, strip->child("player")->x);
    EXPECT_GT(strip->child("rival2")->x, strip->child("player")->x);

    root().controls().hold(Control::up, true);
    // pozitie stays at -1 until the player has finished, and then holds the place.
    for (int f = 0; f < 2400 && root().race()->pozitie == -1; ++f) game->frames(1);
    ASSERT_NE(root().race()->pozitie, -1) << "the player never finished";
    // One more frame lets the HUD take up the result before its texts are read.
    game->frames(1);
    const std::string place = RaceHud::placeName(root().race()->pozitie);
    EXPECT_EQ(hudText("position"), place);
    EXPECT_TRUE(hud().child("finishBanner")->visible);
    EXPECT_EQ(hudText("finishBanner.place"), place + " place");
    EXPECT_GE(root().session().effects->particles().count(), 60u) << "confetti";
    EXPECT_EQ(audio->playing("Horn").size(), 1u);
    EXPECT_DOUBLE_EQ(strip->child("player")->x, 226);

    // Once it has popped in, the banner stands at the size its pictures and texts are made
    // at, so each frame copies them instead of scaling them.
    game->frames(12);
    const pf::DisplayObject* banner = hud().child("finishBanner");
    EXPECT_DOUBLE_EQ(banner->scaleX, 1);
    EXPECT_DOUBLE_EQ(banner->scaleY, 1);
    EXPECT_DOUBLE_EQ(banner->alpha, 1);
}

// No course has a boost pickup; the flag the pickup would raise is raised by hand.
// At the start the rivals stand one over the other: the one covered is drawn darker but
// not see-through (only the ghost is), and it is lit again once it drives clear.
TEST_F(RaceFeel, ARivalCoveredByAnotherIsDarkenedNotFaded) {
    start(true);
    game->frames(30);
    // The first rival in the array is the covered one and the last stands over it. Darkening goes
    // into shade, so alpha stays at 1.
    const Truck& covered = *root().race()->arrayBoti.front();
    ASSERT_TRUE(covered.corpMasina);
    EXPECT_GT(covered.corpMasina->shade, 0.3);
    EXPECT_DOUBLE_EQ(covered.corpMasina->alpha, 1);
    const Truck& above = *root().race()->arrayBoti.back();
    EXPECT_DOUBLE_EQ(above.corpMasina->shade, 0);
}

TEST_F(RaceFeel, ABoostDrawsSpeedStreaksBehindTheTractorWhileItLasts) {
    start(true);
    root().controls().hold(Control::up, true);
    game->frames(200);
    // Streaks are told from dust and smoke by a stretch above 10. The count of 0 after 200 frames
    // of plain driving shows that nothing else reaches that.
    auto streaks = [&] {
        int n = 0;
        for (const pf::Particle& p : root().session().effects->particles().particles()) n += p.stretch > 10;
        return n;
    };
    EXPECT_EQ(streaks(), 0);
    BodyUserData::of(root().race()->masina->bodyB)->boost = true;
    game->frames(20);
    EXPECT_GE(streaks(), 10);
    for (const pf::Particle& p : root().session().effects->particles().particles()) {
        if (p.stretch > 10) {
            EXPECT_LT(p.velocity.x, 0) << "they fall behind";
        }
    }
    // The flag was raised by hand but is cleared by the race itself, within 120 frames in all, and
    // the last streaks have faded by then too.
    game->frames(100);  // the boost has run out
    EXPECT_FALSE(BodyUserData::of(root().race()->masina->bodyB)->boost);
    EXPECT_EQ(streaks(), 0);
}

// The courses hold no pickups: what the contact rules would report and raise is set by hand.
TEST_F(RaceFeel, APickupSparklesAndASlowedTractorSputtersDarkSmoke) {
    start(true);
    root().controls().hold(Control::up, true);
    game->frames(200);
    Race& race = *root().race();
    BodyUserData& chassis = *BodyUserData::of(race.masina->bodyB);
    // Takes any test on a particle and counts the ones that pass, each true adding 1.
    auto count = [&](auto pick) {
        int n = 0;
        for (const pf::Particle& p : root().session().effects->particles().particles()) n += pick(p);
        return n;
    };
    // Sparkles are known by their look and a blue value of 150, dark puffs by their look and a red
    // value of 40. If the effects change these colours, the tests here have to follow.
    auto sparkles = [](const pf::Particle& p) {
        return p.look == pf::ParticleLook::Chip && p.color.b == 150;
    };
    auto darkPuffs = [](const pf::Particle& p) {
        return p.look == pf::ParticleLook::Puff && p.color.r == 40;
    };
    EXPECT_EQ(count(sparkles), 0);
    // The event carries the chassis name to say who picked it up, and brings the sparkles on the
    // next frame. The slow flag is set apart from it, since that is what makes the smoke.
    race.report.events.push_back({RaceEvent::Kind::pickup, chassis.name(), "Slow"});
    chassis.slow = true;
    game->frames(1);
    EXPECT_GE(count(sparkles), 10);
    // At a puff every other frame, 20 frames give about 10, so asking for 5 leaves room for some
    // that have already faded.
    game->frames(20);
    EXPECT_GE(count(darkPuffs), 5) << "a puff every other frame while slowed";
}

TEST(RaceHudPlaces, NamesEachPlaceAsItIsSaid) {
    // The ending follows the last digit, except that 11 and 12 take th; 21 and 22 are back to st
    // and nd.
    const std::pair<int, const char*> cases[] = {{1, "1st"},   {2, "2nd"},   {3, "3rd"},   {4, "4th"},
                                                 {11, "11th"}, {12, "12th"}, {21, "21st"}, {22, "22nd"}};
    for (const auto& [place, name] : cases) EXPECT_EQ(RaceHud::placeName(place), name) << place;
}

TEST_F(RaceFeel, TheEngineNoteRisesWithTheWheelsOverTheDuckedVolumes) {
    start(true);
    game->frames(125);
    ASSERT_TRUE(root().race()->start);
    ASSERT_TRUE(root().sound().idleCh);
    // Relies on the idle sound being the last one started at this point. The rate is kept as the
    // measure for the end of the test.
    const double idleAtRest = audio->played().back()->rate();
    root().controls().hold(Control::up, true);
    game->frames(90);
    auto acc = audio->playing("acc");
    ASSERT_EQ(acc.size(), 1u);
    EXPECT_GT(acc[0]->rate(), 1.1) << "pitched up at speed";
    EXPECT_GT(acc[0]->gain(), 1.0);
    // Pitch and loudness at speed are set through rate and gain, apart from volume, which stays at
    // the game's 0.3.
    EXPECT_DOUBLE_EQ(acc[0]->volume(), 0.3) << "the volume the game set is left alone";
    EXPECT_DOUBLE_EQ(root().sound().idleCh->volume(), 0.01);
    EXPECT_LT(idleAtRest, 0.95);

    root().controls().hold(Control::up, false);
    // One frame after the control is let go the idle sound is back from 0.01 to 0.8, while its
    // rate is still above the one at rest.
    game->frames(1);
    EXPECT_DOUBLE_EQ(root().sound().idleCh->volume(), 0.8);
    EXPECT_GT(audio->playing("idleSound")[0]->rate(), idleAtRest) << "the wheels still turn";
}

}  // namespace
}  // namespace tractor::testing
