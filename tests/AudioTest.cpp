/*
 * Drives a whole game through a headless audio device that keeps a record of its playbacks, and
 * checks when the music, the idle loop, the accelerating loop and the boost sound start, stop,
 * resume and change volume. The fixture looks channels up by symbol in that record, so a test can
 * hold a channel from before a button press and see afterwards whether it was stopped. Tests press
 * buttons or hold controls, step frames so that the game can react, then compare the channels with
 * the flags and the stored music position in root->sound(). Those flags and the channels are
 * separate state, and several tests rely on the two disagreeing while sound is off.
 */
#include <box2d/box2d.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "code/race/BodyUserData.h"
#include "code/race/Race.h"
#include "code/shell/CongratulationsScreen.h"
#include "code/shell/Main.h"
#include "platform/backend/headless/HeadlessAudio.h"
#include "tests/CaseNames.h"
#include "tests/RaceHarness.h"

namespace tractor {
namespace {

using pf::HeadlessChannel;

// --- The game's sound -------------------------------------------------------------------

class GameSound : public testing::RaceHarness {
protected:
    /// Every playback of a symbol so far, oldest first.
    std::vector<std::shared_ptr<HeadlessChannel>> plays(const std::string& symbol) const {
        // Stopped channels stay in played(), so the size of this list counts starts, not what can
        // be heard now.
        std::vector<std::shared_ptr<HeadlessChannel>> out;
        for (const auto& c : audio->played())
            if (c->symbol() == symbol) out.push_back(c);
        return out;
    }
    // Gives null when the symbol was never played; expectLoop turns that into a failure before it
    // reads the channel.
    std::shared_ptr<HeadlessChannel> last(const std::string& symbol) const {
        auto all = plays(symbol);
        return all.empty() ? nullptr : all.back();
    }
    // Counts channels still playing now, where plays() also counts those that have ended.
    std::size_t heard(const std::string& symbol) const { return audio->playing(symbol).size(); }

    // An engine loop starts at 10 and has 99999 repeats, unlike the music, which has 0.
    // ASSERT_TRUE leaves only this helper, so the calling test goes on after a null channel.
    static void expectLoop(const std::shared_ptr<HeadlessChannel>& c, double volume) {
        ASSERT_TRUE(c);
        EXPECT_TRUE(c->playing()) << c->symbol();
        EXPECT_DOUBLE_EQ(c->timing().startAt, 10) << c->symbol();
        EXPECT_EQ(c->timing().loops, 99999) << c->symbol();
        EXPECT_DOUBLE_EQ(c->volume(), volume) << c->symbol();
    }
    // The tests read this clip's frame 1 as sound on and frame 2 as sound off.
    pf::Clip* soundButton() const {
        return dynamic_cast<pf::Container*>(root->interfata().get())->childAs<pf::Clip>("soundBtn");
    }
    // 121 frames after a race is set up its start flag must be true. Tests that need a running
    // race go through here, while those about the countdown call initiateGame themselves.
    void pastCountdown() {
        root->initiateGame(1);
        frames(121);
        ASSERT_TRUE(root->race()->start);
    }
};

// Zero loops means that the channel does not repeat the track by itself; the game has to start it
// again, as the next test checks. No pause position is stored until something stops the music.
TEST_F(GameSound, TheTitleStartsTheMusicOnceFromItsBeginning) {
    auto music = plays("Music");
    ASSERT_EQ(music.size(), 1u);
    EXPECT_DOUBLE_EQ(music[0]->timing().startAt, 0);
    EXPECT_EQ(music[0]->timing().loops, 0);
    EXPECT_DOUBLE_EQ(music[0]->volume(), 0.4);
    EXPECT_TRUE(root->sound().soundisplaying);
    EXPECT_FALSE(root->sound().pauseMusicPosition);
}

TEST_F(GameSound, PausedMusicResumesWhereItWasAndThenRepeatsFromZero) {
    pastCountdown();
    frames(30);
    press(root->interfata(), "pauseBtn");
    // The music has run without a break since the clock was at 0, so the clock's reading is also
    // the position in the track.
    const double reached = backend->nowMs();
    ASSERT_TRUE(root->sound().pauseMusicPosition);
    EXPECT_DOUBLE_EQ(*root->sound().pauseMusicPosition, reached);
    EXPECT_EQ(heard("Music"), 0u);
    press(root->interfata(), "chenarPauza.resumeBtn");
    ASSERT_EQ(plays("Music").size(), 2u);
    EXPECT_DOUBLE_EQ(last("Music")->timing().startAt, reached);

    // Ends the track as if it had played out; the frame after it gives the game its chance to
    // notice. The repeat starts from 0 although the stored pause position still holds its old
    // value, so that value must not be used for repeats.
    audio->finish(*last("Music"));
    frames(1);
    ASSERT_EQ(plays("Music").size(), 3u);
    EXPECT_DOUBLE_EQ(last("Music")->timing().startAt, 0);
    EXPECT_DOUBLE_EQ(last("Music")->volume(), 0.4);
    EXPECT_EQ(*root->sound().pauseMusicPosition, reached);
    EXPECT_TRUE(root->sound().soundisplaying);
    // And on for ever: the next end starts it from 0 again.
    audio->finish(*last("Music"));
    frames(1);
    EXPECT_EQ(plays("Music").size(), 4u);
    EXPECT_EQ(heard("Music"), 1u);
}

class EngineControlTable : public GameSound, public ::testing::WithParamInterface<Control> {};

// Runs for both up and down, since either control counts as accelerating.
TEST_P(EngineControlTable, AcceleratingDucksTheIdleLoopEvenDuringTheCountdown) {
    root->initiateGame(1);
    auto idle = last("idleSound");
    expectLoop(idle, 0.8);
    root->controls().hold(GetParam(), true);
    frames(1);
    ASSERT_FALSE(root->race()->start);
    expectLoop(last("acc"), 0.3);
    EXPECT_DOUBLE_EQ(idle->volume(), 0.01);
    // Holding on for five more frames must not start a second loop on top of the first.
    frames(5);
    EXPECT_EQ(plays("acc").size(), 1u);
    root->controls().hold(GetParam(), false);
    frames(1);
    EXPECT_FALSE(last("acc")->playing());
    EXPECT_DOUBLE_EQ(idle->volume(), 0.8);
    // Still one start: the idle loop was turned down to 0.01 and back up to 0.8, never stopped and
    // begun anew.
    EXPECT_EQ(plays("idleSound").size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(GameSound, EngineControlTable, ::testing::Values(Control::up, Control::down),
                         [](const auto& info) { return info.param == Control::up ? "up" : "down"; });

TEST_F(GameSound, SwitchingOffWhileAcceleratingAndOnAfterReleasingRebuildsThenSettles) {
    root->initiateGame(1);
    root->controls().hold(Control::up, true);
    frames(1);
    // Compared as a difference, because earlier steps may already have called stop-all.
    const int stopsBefore = audio->stopAllCount();
    press(root->interfata(), "soundBtn");
    EXPECT_FALSE(root->soundOn());
    EXPECT_EQ(soundButton()->currentFrame(), 2);
    EXPECT_EQ(audio->stopAllCount(), stopsBefore + 1);
    EXPECT_TRUE(audio->playing().empty());
    // The flags stay true although nothing plays. They keep what the engine was doing, and
    // switching on rebuilds the loops from them.
    EXPECT_TRUE(root->sound().accIsPlaying);
    EXPECT_TRUE(root->sound().idleSndIsPlaying);

    root->controls().hold(Control::up, false);
    frames(3);
    EXPECT_TRUE(root->sound().accIsPlaying) << "the engine step does nothing while sound is off";
    EXPECT_TRUE(audio->playing().empty());

    // Copied before the second press, so the check below compares with the position stored at
    // switching off.
    const double stoppedAt = *root->sound().pauseMusicPosition;
    press(root->interfata(), "soundBtn");
    EXPECT_TRUE(root->soundOn());
    EXPECT_EQ(soundButton()->currentFrame(), 1);
    EXPECT_DOUBLE_EQ(last("Music")->timing().startAt, stoppedAt);
    // The loops come back as the flags remember them, idle at 0.01 and accelerating at 0.3,
    // although the control was released meanwhile. The next frame's engine step sees the released
    // control and puts both right.
    auto idle = last("idleSound");
    expectLoop(idle, 0.01);
    expectLoop(last("acc"), 0.3);
    frames(1);
    EXPECT_FALSE(last("acc")->playing());
    EXPECT_DOUBLE_EQ(idle->volume(), 0.8);
}

TEST_F(GameSound, ARaceCreatedWithSoundOffIsSilentUntilSwitchedOn) {
    root->initiateGame(1);
    press(root->interfata(), "soundBtn");
    const double stoppedAt = *root->sound().pauseMusicPosition;
    root->resetLevel();
    // Counted after the reset, so the comparison below covers the silent frames and the set-up of
    // race 2.
    const std::size_t idleBefore = plays("idleSound").size();
    frames(20);
    root->initiateGame(2);
    EXPECT_EQ(soundButton()->currentFrame(), 2);
    EXPECT_FALSE(root->sound().idleSndIsPlaying);
    EXPECT_EQ(plays("idleSound").size(), idleBefore);

    press(root->interfata(), "soundBtn");
    // Neither the 20 silent frames nor the new race moves the stored music position.
    EXPECT_DOUBLE_EQ(last("Music")->timing().startAt, stoppedAt);
    EXPECT_TRUE(root->sound().idleSndIsPlaying);
    expectLoop(last("idleSound"), 0.8);
    EXPECT_EQ(heard("acc"), 0u);
}

// The routes out of a running race; each has to silence the loops that the race started.
enum class WayOut { ResultScreen, RestartButton, MenuButton };

class LeavingARace : public GameSound, public ::testing::WithParamInterface<WayOut> {};

TEST_P(LeavingARace, StopsBothEngineLoopsAndLeavesTheMusicOn) {
    pastCountdown();
    root->controls().hold(Control::down, true);
    frames(1);
    auto idle = last("idleSound");
    auto acc = last("acc");
    // Both loops must be running first, or finding them stopped later would prove nothing.
    ASSERT_TRUE(idle->playing() && acc->playing());
    switch (GetParam()) {
        case WayOut::ResultScreen:
            // Sets the outcome directly instead of playing to a loss; the 50 frames give the
            // result screen time to come up.
            root->race()->report.gameOver = true;
            frames(50);
            ASSERT_TRUE(onScreen("Lost"));
            EXPECT_FALSE(root->sound().idleSndIsPlaying);
            break;
        case WayOut::RestartButton:
            // Let go first, so the new race has no held control that would start its own
            // accelerating loop and upset the shared checks below.
            root->controls().hold(Control::down, false);
            press(root->interfata(), "resetb");
            // The new race has an idle loop of its own.
            EXPECT_TRUE(root->sound().idleSndIsPlaying);
            EXPECT_NE(last("idleSound"), idle);
            break;
        case WayOut::MenuButton:
            press(root->interfata(), "pauseBtn");
            press(root->interfata(), "chenarPauza.menuBtn");
            ASSERT_TRUE(onScreen("Select"));
            EXPECT_FALSE(root->sound().idleSndIsPlaying);
            break;
    }
    // Checks the channels taken before leaving, not last(): after a restart the latest idle loop
    // belongs to the new race and should be playing.
    EXPECT_FALSE(idle->playing());
    EXPECT_FALSE(acc->playing());
    EXPECT_FALSE(root->sound().accIsPlaying);
    EXPECT_EQ(heard("Music"), 1u);
}

INSTANTIATE_TEST_SUITE_P(GameSound, LeavingARace,
                         ::testing::Values(WayOut::ResultScreen, WayOut::RestartButton, WayOut::MenuButton),
                         [](const auto& info) {
                             switch (info.param) {
                                 case WayOut::ResultScreen:
                                     return "resultScreen";
                                 case WayOut::RestartButton:
                                     return "restartButton";
                                 default:
                                     return "menuButton";
                             }
                         });

TEST_F(GameSound, PlayAgainStopsTheMusicAndTheTitleGoesOnFromThere) {
    frames(40);
    root->screens().show(std::make_unique<CongratulationsScreen>(*root, "Congratulations"));
    const int stopsBefore = audio->stopAllCount();
    press(root->congraScreen(), "playAgain");
    EXPECT_EQ(audio->stopAllCount(), stopsBefore + 1);
    ASSERT_EQ(plays("Music").size(), 2u);
    EXPECT_FALSE(plays("Music")[0]->playing());
    // The second playback takes up at the clock's reading, which is the position in the track
    // because the music had not been paused before.
    EXPECT_DOUBLE_EQ(last("Music")->timing().startAt, backend->nowMs());
    EXPECT_TRUE(onScreen("TitleScreen"));
}

/// A race's contact listener, as the race set-up wires it, in a world of its own: the
/// player's chassis runs into a boost.
class PickupSound : public GameSound, public ::testing::WithParamInterface<bool> {};

TEST_P(PickupSound, IsHeardOnlyWhileSoundIsOn) {
    // soundOn() gives a reference, so the switch can be set without pressing the button.
    root->soundOn() = GetParam();
    root->initiateGame(1);
    // No gravity, so the bodies stay where they are put and the only contact is the one arranged
    // here.
    b2World world(b2Vec2(0, 0));
    world.SetContactListener(&root->race()->contactListener);
    auto body = [&](const std::string& tag, b2BodyType type, b2Vec2 at) {
        b2BodyDef def;
        def.type = type;
        def.position = at;
        b2Body* b = world.CreateBody(&def);
        b2PolygonShape box;
        box.SetAsBox(0.5f, 0.5f);
        b->CreateFixture(&box, 1);
        // The tag travels as the name of the sprite in the body's user data.
        auto sprite = std::make_shared<pf::Clip>();
        sprite->name = tag;
        BodyUserData::attach(b, root->race()->bodies.make(sprite));
        return b;
    };
    // Both boxes reach 0.5 from their centres, so they span -0.5 to 0.5 and 0 to 1 across. They
    // overlap from the start, and the first step reports the contact.
    body("Masina", b2_dynamicBody, b2Vec2(0, 0));
    body("Boost", b2_staticBody, b2Vec2(0.5f, 0));
    world.Step(1.0f / 30, 10, 10);
    // Switched on after the contact: a pickup made in silence must be dropped, not held back and
    // played once sound returns.
    root->soundOn() = true;
    frames(3);
    // Capital "Acc" is the pickup's sound; the engine's loop is "acc", and plays() compares
    // symbols exactly.
    const auto boosts = plays("Acc");
    ASSERT_EQ(boosts.size(), GetParam() ? 1u : 0u);
    if (GetParam()) {
        EXPECT_DOUBLE_EQ(boosts[0]->timing().startAt, 0);
        EXPECT_EQ(boosts[0]->timing().loops, 1);
        EXPECT_DOUBLE_EQ(boosts[0]->volume(), 1);
    }
    for (b2Body* b = world.GetBodyList(); b;) {
        // Taken before the body is destroyed, since its link to the next one goes with it.
        b2Body* next = b->GetNext();
        world.DestroyBody(b);
        b = next;
    }
}

INSTANTIATE_TEST_SUITE_P(GameSound, PickupSound, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "soundOn" : "soundOff"; });

}  // namespace
}  // namespace tractor
