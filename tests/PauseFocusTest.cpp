/*
 * Checks that the pause button, the Back key's exit popup and a lost window focus each hold a
 * race, and that letting go restores the race, its clock and its sounds. Input goes through the
 * headless backend or through button presses, and the results are read from the root's flags, the
 * race's fields and the recorded audio channels. The three holds differ: the pause button silences
 * the sound but frames go on, the popup leaves both running, and a lost focus stops both.
 * FreezeTable compares a held race with an unheld one, while the other tests look at flags, popups
 * and sounds.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "code/race/BodyUserData.h"
#include "code/race/Truck.h"
#include "code/shell/Main.h"
#include "platform/backend/headless/HeadlessAudio.h"
#include "platform/display/Clip.h"
#include "platform/display/Stage.h"
#include "tests/RaceHarness.h"

namespace tractor {
namespace {

using pf::HeadlessChannel;
using pf::InputEvent;

class PauseFocus : public testing::RaceHarness {
protected:
    void send(InputEvent::Kind kind, int keyCode = 0) {
        InputEvent e{kind};
        e.keyCode = keyCode;
        backend->inject(e);
        // With the frame clock stopped this only delivers the input.
        app->runFrame();
    }
    void loseFocus() { send(InputEvent::Kind::FocusLost); }
    void regainFocus() { send(InputEvent::Kind::FocusGained); }
    void backKey() { send(InputEvent::Kind::KeyDown, pf::Keyboard::BACK); }

    // Searches all channels ever played and keeps the newest, whether or not it still sounds, so
    // after a resume this is the restarted channel and not the stopped one. It is null if the
    // symbol was never played.
    std::shared_ptr<HeadlessChannel> last(const std::string& symbol) const {
        std::shared_ptr<HeadlessChannel> found;
        for (const auto& c : audio->played())
            if (c->symbol() == symbol) found = c;
        return found;
    }
    std::size_t heard(const std::string& symbol) const { return audio->playing(symbol).size(); }
    // Counts the root's direct children instead of stopping at the first match, so a second popup
    // stacked on the first is noticed.
    int popups() const {
        int n = 0;
        for (int i = 0; i < root->numChildren(); ++i) n += root->getChildAt(i)->name == "ExitPopup";
        return n;
    }
    bool panelShown() const {
        return dynamic_cast<pf::Container*>(root->interfata().get())->child("chenarPauza")->visible;
    }
    void pastCountdown() {
        root->initiateGame(1);
        frames(121);
        // A fatal failure here leaves only this helper; the calling test still goes on.
        ASSERT_TRUE(root->race()->start);
    }
};

TEST_F(PauseFocus, PausingDuringTheEndCountdownSilencesAndHoldsItResumingRebuildsTheLoops) {
    pastCountdown();
    root->controls().hold(Control::up, true);
    frames(2);
    root->race()->report.gameOver = true;
    // Lets the end countdown start, so that the pause below catches it partway.
    frames(3);
    const int left = root->race()->timeBeforEndScreen;
    const int stops = audio->stopAllCount();
    press(root->interfata(), "pauseBtn");
    EXPECT_EQ(audio->stopAllCount(), stops + 1);
    EXPECT_TRUE(audio->playing().empty());
    EXPECT_EQ(app->frameRate(), 30);
    // Frames still run under the pause panel, so an unchanged countdown shows that the race itself
    // is holding still.
    frames(60);
    EXPECT_EQ(root->race()->timeBeforEndScreen, left);
    // These flags stay set although every channel was stopped. They record which loops were on,
    // and the loops are expected back after the resume.
    EXPECT_TRUE(root->sound().accIsPlaying && root->sound().idleSndIsPlaying);

    press(root->interfata(), "chenarPauza.resumeBtn");
    EXPECT_EQ(heard("Music"), 1u);
    ASSERT_EQ(heard("acc"), 1u);
    ASSERT_EQ(heard("idleSound"), 1u);
    EXPECT_DOUBLE_EQ(last("idleSound")->volume(), 0.01);
    EXPECT_DOUBLE_EQ(last("acc")->volume(), 0.3);
    // The countdown loses one per frame, so running exactly the frames that were left must bring
    // up the end screen.
    frames(left);
    EXPECT_TRUE(onScreen("Lost"));
    EXPECT_TRUE(audio->playing("idleSound").empty());
    EXPECT_TRUE(audio->playing("acc").empty());
}

/// What of a race moves from frame to frame: every body, every sprite, the camera's
/// scroll, the race's timelines, the clock and the end countdown.
struct RaceState {
    std::vector<float> bodies;  // position, angle and velocities of each body
    std::vector<double> sprites;
    double levelX = 0, levelY = 0;
    std::vector<int> timelines;
    double gameTime = 0;
    int endCountdown = 0;
    bool operator==(const RaceState&) const = default;
};

enum class Hold { PauseButton, BackKey, FocusLost };
enum class Release { ResumeButton, PauseButton, NoButton, FocusGained };

struct FreezeCase {
    const char* what;
    bool afterCountdown;
    Hold hold;
    Release release;
};

// googletest finds this function through the parameter's type, so it has to stay in the same
// namespace as FreezeCase. It makes a failing case show its name instead of its bytes.
void PrintTo(const FreezeCase& c, std::ostream* os) { *os << c.what; }

class FreezeTable : public PauseFocus, public ::testing::WithParamInterface<FreezeCase> {
protected:
    // Values are copied unrounded and later compared exactly, so the smallest drift counts as
    // movement. Bodies are taken in the world's list order, which must be the same in both runs
    // for the comparison to make sense. The blast clip has to exist already, so this can be called
    // only once drive() has made it.
    RaceState state() const {
        RaceState s;
        for (const b2Body* b = root->race()->_world->GetBodyList(); b; b = b->GetNext()) {
            const b2Vec2 p = b->GetPosition(), v = b->GetLinearVelocity();
            s.bodies.insert(s.bodies.end(), {p.x, p.y, b->GetAngle(), v.x, v.y, b->GetAngularVelocity()});
        }
        for (const b2Body* b : root->race()->bodies.dinamicObjects) {
            // Bodies without user data have no sprite to read and are passed over.
            if (auto* data = BodyUserData::of(b))
                s.sprites.insert(s.sprites.end(),
                                 {data->display->x, data->display->y, data->display->rotation});
        }
        s.levelX = root->levelContainer()->x;
        s.levelY = root->levelContainer()->y;
        // The order matters to drive(): index 0 is the explosion, index 1 the starting countdown.
        s.timelines = {blast->currentFrame(), countdown()->currentFrame()};
        s.gameTime = root->race()->gameTime;
        s.endCountdown = root->race()->timeBeforEndScreen;
        return s;
    }
    pf::Clip* countdown() const {
        return dynamic_cast<pf::Container*>(root->interfata().get())->childAs<pf::Clip>("counter");
    }
    // Holding must not itself advance the race, or the held run would end up a frame ahead of the
    // unheld one.
    void hold(Hold h) {
        if (h == Hold::PauseButton) press(root->interfata(), "pauseBtn");
        if (h == Hold::BackKey) backKey();
        if (h == Hold::FocusLost) loseFocus();
    }
    void release(Release r) {
        if (r == Release::ResumeButton) press(root->interfata(), "chenarPauza.resumeBtn");
        if (r == Release::PauseButton) press(root->interfata(), "pauseBtn");
        if (r == Release::NoButton) press(root->exitScreen(), "noBtn");
        if (r == Release::FocusGained) regainFocus();
    }
    /// A race driven into motion, with an explosion playing in the level and the end
    /// countdown running; held (unless no hold is given) for 90 frames and ten seconds,
    /// then released and run on for `after` frames.
    RaceState drive(const FreezeCase& c, bool held, int after) {
        // Both runs of a test share one root, so each starts a new race here and clears it with
        // resetLevel() at the end.
        root->initiateGame(1);
        blast = std::make_shared<pf::Clip>();
        blast->setTotalFrames(39);
        root->levelContainer()->addChild(blast);
        // After 121 frames the race has started. With 20 frames, plus the 22 that follow, the hold
        // falls inside the starting countdown.
        frames(c.afterCountdown ? 121 : 20);
        root->controls().hold(Control::up, true);
        frames(20);
        root->race()->report.gameOver = true;
        // Long enough that a countdown running on under the hold still ends no race here.
        root->race()->timeBeforEndScreen = 1000;
        frames(2);
        if (held) {
            hold(c.hold);
            // Taken after the hold is in place, so it describes the race as it should stay.
            const RaceState before = state();
            // The clock jumps ten seconds without running frames, then 90 frames are asked for.
            // This catches both a race that reads the clock and one that counts frames.
            backend->advance(10000);
            frames(90);
            EXPECT_EQ(state(), before) << "nothing of the race moves while it is held";
            // Tells the two kinds of release apart: if the count has moved by the check below, the
            // release already ran a frame and no other is added. Either way exactly one frame has
            // passed before the resumed state is read.
            const auto framesBefore = app->frameCount();
            release(c.release);
            EXPECT_FALSE(root->pauzaOn() || root->exitScreenPop());
            const double resumedAt = root->race()->initialTime;
            // Regaining the focus runs a frame of its own at once.
            if (app->frameCount() == framesBefore) {
                EXPECT_DOUBLE_EQ(resumedAt, std::floor(backend->nowMs()));
                frames(1);
            }
            const RaceState resumed = state();
            EXPECT_NE(resumed.bodies, before.bodies) << "the world steps again";
            EXPECT_EQ(resumed.endCountdown, before.endCountdown - 1);
            // This holds only if the explosion is not on its last frame, 39, when the hold begins.
            // Changing the frame counts above can break it.
            EXPECT_EQ(resumed.timelines[0], before.timelines[0] + 1);
            if (c.afterCountdown) {
                // Only the frame after the resume is counted; the ten seconds held are not.
                EXPECT_EQ(resumed.gameTime, before.gameTime + std::floor(backend->nowMs()) - resumedAt);
                // One frame at 30 frames a second is about 33 ms, whereas counting the held time
                // would add at least 10000 ms.
                EXPECT_LT(resumed.gameTime - before.gameTime, 100);
            } else {
                EXPECT_EQ(resumed.timelines[1], before.timelines[1] + 1) << "the countdown goes on";
            }
            // The frame run after the release is part of the total: with after at 5, the held run
            // does 1 + 4 frames and the unheld run 5, so both end at the same point.
            --after;
        }
        frames(after);
        // Read before resetLevel(), which clears the race being measured.
        RaceState end = state();
        root->resetLevel();
        return end;
    }

    std::shared_ptr<pf::Clip> blast;
};

// Held by the pause panel, the exit popup or the lost focus, the race stands still and
// then goes on exactly as a race that was never held: the same bodies, sprites and view.
TEST_P(FreezeTable, TheRaceStandsStillAndGoesOnFromWhereItStood) {
    const FreezeCase& c = GetParam();
    RaceState unheld = drive(c, false, 5);
    RaceState held = drive(c, true, 5);
    // The fields are compared one by one so that a failure names the one that differs. The game
    // time is not among them; drive() checks it on its own for races past the countdown.
    EXPECT_EQ(held.bodies, unheld.bodies);
    EXPECT_EQ(held.sprites, unheld.sprites);
    EXPECT_EQ(held.levelX, unheld.levelX);
    EXPECT_EQ(held.levelY, unheld.levelY);
    EXPECT_EQ(held.timelines, unheld.timelines);
    EXPECT_EQ(held.endCountdown, unheld.endCountdown);
}

// The case names become test names, so they must be unique and made only of letters, digits and
// underscores. Each release has to fit its hold: regaining the focus, for example, does not close
// the exit popup's case.
INSTANTIATE_TEST_SUITE_P(
    PauseFocus, FreezeTable,
    ::testing::Values(
        FreezeCase{"pausePanelResumedByResumeBtn", true, Hold::PauseButton, Release::ResumeButton},
        FreezeCase{"pausePanelResumedByPauseBtn", true, Hold::PauseButton, Release::PauseButton},
        FreezeCase{"exitPopupClosedByNo", true, Hold::BackKey, Release::NoButton},
        FreezeCase{"exitPopupDuringTheCountdown", false, Hold::BackKey, Release::NoButton},
        FreezeCase{"focusLostAndRegained", true, Hold::FocusLost, Release::FocusGained},
        FreezeCase{"focusLostDuringTheCountdown", false, Hold::FocusLost, Release::FocusGained}),
    [](const auto& info) { return std::string(info.param.what); });

struct FocusCase {
    const char* what;
    bool inRace;
    bool accelerating;
    double idleVolume;  // after the return; 0: no idle loop
};

class FocusTable : public PauseFocus, public ::testing::WithParamInterface<FocusCase> {};

TEST_P(FocusTable, LossStopsFramesAndSoundReturnRestoresWhatTheFlagsSay) {
    const FocusCase& c = GetParam();
    if (c.inRace) pastCountdown();
    root->controls().hold(Control::up, c.accelerating);
    frames(5);
    // Kept from before the loss, because the music that starts on return must begin at this
    // position and not at zero.
    const double reached = last("Music")->position();
    loseFocus();
    EXPECT_EQ(app->frameRate(), 0);
    EXPECT_TRUE(root->pauzaOn());
    EXPECT_FALSE(root->stageFocus());
    EXPECT_TRUE(audio->playing().empty());
    if (c.inRace) {
        EXPECT_FALSE(panelShown());
    }
    const auto ticks = app->frameCount();
    // Twenty seconds would make many frames due; with a frame rate of 0 the call must run none of
    // them.
    backend->advance(20000);
    app->runFrame();
    EXPECT_EQ(app->frameCount(), ticks) << "no frame runs while the focus is away";

    regainFocus();
    EXPECT_EQ(app->frameRate(), 30);
    EXPECT_FALSE(root->pauzaOn());
    EXPECT_TRUE(root->stageFocus());
    EXPECT_EQ(app->stage().focus, nullptr);
    EXPECT_DOUBLE_EQ(last("Music")->timing().startAt, reached);
    EXPECT_EQ(heard("acc"), c.accelerating ? 1u : 0u);
    if (c.idleVolume > 0) {
        ASSERT_EQ(heard("idleSound"), 1u);
        EXPECT_DOUBLE_EQ(last("idleSound")->volume(), c.idleVolume);
        // The race clock starts again from the present, so the time away is not added to the race.
        EXPECT_DOUBLE_EQ(root->race()->initialTime, std::floor(backend->nowMs()));
    } else {
        EXPECT_EQ(heard("idleSound"), 0u);
    }
    if (c.accelerating) {
        // Until the control is let go; then the idle loop is back at its own volume.
        root->controls().hold(Control::up, false);
        frames(1);
        EXPECT_EQ(heard("acc"), 0u);
        EXPECT_DOUBLE_EQ(last("idleSound")->volume(), 0.8);
    }
}

INSTANTIATE_TEST_SUITE_P(PauseFocus, FocusTable,
                         ::testing::Values(FocusCase{"onTheTitle", false, false, 0},
                                           FocusCase{"racing", true, false, 0.8},
                                           FocusCase{"accelerating", true, true, 0.1}),
                         [](const auto& info) { return std::string(info.param.what); });

TEST_F(PauseFocus, FocusLostWhilePausedByTheButtonChangesNothing) {
    pastCountdown();
    press(root->interfata(), "pauseBtn");
    // Counts every channel started so far, so even a sound that was started and stopped at once
    // would change it.
    const std::size_t plays = audio->played().size();
    loseFocus();
    EXPECT_EQ(app->frameRate(), 30);
    // The loss is ignored during a pause. If it were taken as a second pause, regaining the focus
    // would resume a race the player had paused.
    EXPECT_TRUE(root->stageFocus());
    regainFocus();
    EXPECT_TRUE(root->pauzaOn());
    EXPECT_TRUE(panelShown());
    EXPECT_EQ(audio->played().size(), plays);
    EXPECT_TRUE(audio->playing().empty());
}

TEST_F(PauseFocus, AfterTheMenuButtonFocusReturnsBringsMusicButNoEngine) {
    pastCountdown();
    // Brings on the acceleration sound before leaving, so that stale sound flags from the race
    // would show themselves later.
    root->controls().hold(Control::up, true);
    frames(1);
    press(root->interfata(), "pauseBtn");
    press(root->interfata(), "chenarPauza.menuBtn");
    ASSERT_TRUE(onScreen("Select"));
    // Let go before the focus changes, so that a held control cannot be the reason for an engine
    // sound.
    root->controls().hold(Control::up, false);
    loseFocus();
    regainFocus();
    EXPECT_EQ(heard("Music"), 1u);
    EXPECT_EQ(heard("idleSound"), 0u);
    EXPECT_EQ(heard("acc"), 0u);
}

TEST_F(PauseFocus, BackKeyOpensOnePopupUnderWhichTheRaceSoundsGoOn) {
    pastCountdown();
    const int stops = audio->stopAllCount();
    backKey();
    // The second press arrives while the popup is open and must not add another.
    backKey();
    EXPECT_FALSE(app->quitting()) << "the Back key's own action is prevented";
    EXPECT_EQ(popups(), 1);
    EXPECT_EQ(topScreen(), "ExitPopup");
    EXPECT_TRUE(root->exitScreenPop());
    EXPECT_EQ(audio->stopAllCount(), stops);
    EXPECT_EQ(heard("Music"), 1u);
    EXPECT_EQ(heard("idleSound"), 1u);
    EXPECT_EQ(app->frameRate(), 30);
    // Under the popup the race waits: no clock, no controls, no end.
    const double raceTime = root->race()->gameTime;
    root->race()->report.gameOver = true;
    // Longer than the end countdown of 50, so a race still running under the popup would have
    // reached its end screen. The countdown must still be at its full 50.
    frames(80);
    EXPECT_EQ(root->race()->gameTime, raceTime);
    EXPECT_EQ(root->race()->timeBeforEndScreen, 50);
    // Taken back before the popup closes, otherwise the race would go on into its end countdown.
    root->race()->report.gameOver = false;

    press(root->exitScreen(), "noBtn");
    EXPECT_EQ(popups(), 0);
    EXPECT_FALSE(root->exitScreenPop());
    EXPECT_FALSE(root->pauzaOn());
    EXPECT_DOUBLE_EQ(root->race()->initialTime, std::floor(backend->nowMs()));
    backKey();
    EXPECT_EQ(popups(), 1) << "a new press asks again";
}

TEST_F(PauseFocus, NoOverThePausePanelReturnsToThePausedRace) {
    pastCountdown();
    press(root->interfata(), "pauseBtn");
    backKey();
    ASSERT_EQ(popups(), 1);
    // The popup and the pause are separate states: closing the popup must not also lift the pause
    // beneath it.
    press(root->exitScreen(), "noBtn");
    EXPECT_TRUE(root->pauzaOn());
    EXPECT_TRUE(panelShown());
    EXPECT_TRUE(audio->playing().empty());
}

struct YesCase {
    const char* what;
    bool soundOn;
};

class YesTable : public PauseFocus, public ::testing::WithParamInterface<YesCase> {};

TEST_P(YesTable, YesQuitsStoppingTheSoundWhenItIsOn) {
    root->soundOn() = GetParam().soundOn;
    const int stops = audio->stopAllCount();
    backKey();
    press(root->exitScreen(), "yesBtn");
    EXPECT_TRUE(app->quitting());
    // With the sound off no stop is issued, so silence is required only in the other case.
    EXPECT_EQ(audio->stopAllCount(), stops + (GetParam().soundOn ? 1 : 0));
    if (GetParam().soundOn) {
        EXPECT_TRUE(audio->playing().empty());
    }
}

INSTANTIATE_TEST_SUITE_P(PauseFocus, YesTable,
                         ::testing::Values(YesCase{"soundOn", true}, YesCase{"soundOff", false}),
                         [](const auto& info) { return std::string(info.param.what); });

// Only the Back key opens the exit popup; Escape is sent here as the key most easily taken for it.
TEST_F(PauseFocus, OtherKeysAtApplicationLevelAreLeftAlone) {
    send(InputEvent::Kind::KeyDown, pf::Keyboard::ESCAPE);
    send(InputEvent::Kind::KeyDown, pf::Keyboard::UP);
    EXPECT_EQ(popups(), 0);
    EXPECT_FALSE(root->exitScreenPop());
}

}  // namespace
}  // namespace tractor
