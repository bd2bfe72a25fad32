#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "code/shell/Main.h"
#include "platform/events/Gamepad.h"
#include "tests/RaceHarness.h"

namespace tractor::testing {
namespace {

using Kind = pf::InputEvent::Kind;

/// One pad happening and the four control flags expected after it (up, down, left, right).
struct Step {
    Kind kind;
    int pad;
    int control;
    double value;
    bool up, down, left, right;
};

class GamepadControlsTest : public RaceHarness {
protected:
    void startRace() {
        root->initiateGame(1);
        frames(121);
        ASSERT_TRUE(root->race()->start);
    }
    void pad(Kind kind, int padId, int control, double value = 0) {
        pf::InputEvent e{kind};
        e.pad = padId;
        e.control = control;
        e.value = value;
        app->handleInput(e);
    }
    void play(const std::vector<Step>& steps) {
        int n = 0;
        for (const Step& s : steps) {
            pad(s.kind, s.pad, s.control, s.value);
            ++n;
            EXPECT_EQ(root->isUp(), s.up) << "step " << n;
            EXPECT_EQ(root->isDown(), s.down) << "step " << n;
            EXPECT_EQ(root->isLeft(), s.left) << "step " << n;
            EXPECT_EQ(root->isRight(), s.right) << "step " << n;
        }
    }
};

TEST_F(GamepadControlsTest, TriggersButtonsAndStickDriveTheControlFlags) {
    startRace();
    using namespace pf::Pad;
    play({
        // The right trigger past half way accelerates; A does too, and both must let go.
        {Kind::PadAxis, 1, TRIGGERRIGHT, 0.3, false, false, false, false},
        {Kind::PadAxis, 1, TRIGGERRIGHT, 0.9, true, false, false, false},
        {Kind::PadDown, 1, A, 0, true, false, false, false},
        {Kind::PadAxis, 1, TRIGGERRIGHT, 0, true, false, false, false},
        {Kind::PadUp, 1, A, 0, false, false, false, false},
        // Left trigger or B brakes.
        {Kind::PadAxis, 1, TRIGGERLEFT, 1, false, true, false, false},
        {Kind::PadAxis, 1, TRIGGERLEFT, 0, false, false, false, false},
        {Kind::PadDown, 1, B, 0, false, true, false, false},
        {Kind::PadUp, 1, B, 0, false, false, false, false},
        // Stick or d-pad, left and right.
        {Kind::PadAxis, 1, LEFTX, -0.8, false, false, true, false},
        {Kind::PadDown, 1, DPAD_RIGHT, 0, false, false, true, true},
        {Kind::PadAxis, 1, LEFTX, 0.2, false, false, false, true},
        {Kind::PadUp, 1, DPAD_RIGHT, 0, false, false, false, false},
        // Two pads: the flag holds while either holds it.
        {Kind::PadDown, 1, A, 0, true, false, false, false},
        {Kind::PadDown, 2, A, 0, true, false, false, false},
        {Kind::PadUp, 1, A, 0, true, false, false, false},
        // A pad pulled out lets go of what it held.
        {Kind::PadDown, 2, DPAD_LEFT, 0, true, false, true, false},
        {Kind::PadRemoved, 2, 0, 0, false, false, false, false},
    });
}

TEST_F(GamepadControlsTest, KeysAndPadShareTheFlagsLastChangeWins) {
    startRace();
    pad(Kind::PadDown, 1, pf::Pad::A);
    EXPECT_TRUE(root->isUp());
    pf::InputEvent key{Kind::KeyUp};
    key.keyCode = pf::Keyboard::UP;
    app->handleInput(key);
    EXPECT_FALSE(root->isUp());
    // The pad did not change: the key's release stands.
    pad(Kind::PadAxis, 1, pf::Pad::RIGHTX, 0.7);
    EXPECT_FALSE(root->isUp());
}

TEST_F(GamepadControlsTest, StartPausesAfterTheCountdownAndResumes) {
    root->initiateGame(1);
    frames(10);
    pad(Kind::PadDown, 1, pf::Pad::START);
    pad(Kind::PadUp, 1, pf::Pad::START);
    EXPECT_FALSE(root->pauzaOn()) << "the countdown cannot be paused";
    frames(115);
    pad(Kind::PadDown, 1, pf::Pad::START);
    pad(Kind::PadUp, 1, pf::Pad::START);
    EXPECT_TRUE(root->pauzaOn());
    // Start on the pause panel resumes.
    pad(Kind::PadDown, 1, pf::Pad::START);
    EXPECT_FALSE(root->pauzaOn());
}

TEST_F(GamepadControlsTest, OutsideARaceThePadLeavesTheFlagsAlone) {
    pad(Kind::PadDown, 1, pf::Pad::A);
    pad(Kind::PadAxis, 1, pf::Pad::LEFTX, -1);
    EXPECT_FALSE(root->isUp());
    EXPECT_FALSE(root->isLeft());
}

}  // namespace
}  // namespace tractor::testing
