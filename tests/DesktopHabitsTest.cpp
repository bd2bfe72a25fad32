/*
 * Runs the game in the race harness and checks how it follows the desktop: the scaling worked out
 * again after a resize, keys moved by a key map, and the cursor hidden during a race. Keys go
 * straight to app->handleInput, while a resize and the cursor after pausing are checked once a
 * frame has run.
 */
#include <gtest/gtest.h>

#include "code/race/Race.h"
#include "code/shell/Main.h"
#include "tests/RaceHarness.h"

namespace tractor::testing {
namespace {

class DesktopHabitsTest : public RaceHarness {
protected:
    void key(bool down, int code) {
        pf::InputEvent e{down ? pf::InputEvent::Kind::KeyDown : pf::InputEvent::Kind::KeyUp};
        e.keyCode = code;
        app->handleInput(e);
    }
};

TEST_F(DesktopHabitsTest, ANewScreenSizeRunsTheDisplayScalingAgain) {
    struct Case {
        int w, h, widthScale, offset;
    };
    // The rows fit 525 * w / h with the fraction cut, then half of 700 less that: 1280 x 1024
    // gives 656.25, so 656, and (700 - 656) / 2 = 22. For 787 the half is -43.5, cut to -43.
    const Case cases[] = {{1280, 1024, 656, 22}, {960, 640, 787, -43}, {1920, 1080, 933, -116}};
    for (const Case& c : cases) {
        backend->resizeScreen(c.w, c.h);
        frames(1);
        EXPECT_EQ(root->STAGEWIDTHScale(), c.widthScale) << c.w << "x" << c.h;
        EXPECT_EQ(root->STAGEOFFSETTO0(), c.offset) << c.w << "x" << c.h;
    }
}

TEST_F(DesktopHabitsTest, MovedKeysDriveAndPauseAndTheCursorHidesOnlyWhileRacing) {
    // W takes over UP's control, and UP itself maps to 0, so it drives nothing; Q acts as P.
    app->setKeyMap({{'W', pf::Keyboard::UP}, {pf::Keyboard::UP, 0}, {'Q', pf::Keyboard::P}});
    root->initiateGame(1);
    frames(121);
    ASSERT_TRUE(root->race()->start);
    EXPECT_TRUE(backend->cursorHidden());
    key(true, pf::Keyboard::UP);
    EXPECT_FALSE(root->isUp()) << "the usual key let go of its control";
    key(true, 'W');
    EXPECT_TRUE(root->isUp());
    key(false, 'W');
    EXPECT_FALSE(root->isUp());
    key(true, 'Q');
    key(false, 'Q');
    EXPECT_TRUE(root->pauzaOn());
    frames(1);
    EXPECT_FALSE(backend->cursorHidden()) << "the pause panel needs the pointer";
    key(true, 'Q');
    EXPECT_FALSE(root->pauzaOn());
    root->resetLevel();
    EXPECT_FALSE(backend->cursorHidden());
}

}  // namespace
}  // namespace tractor::testing
