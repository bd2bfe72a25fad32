/*
 * Presses the on-screen pedals with simulated touches and calls Main's key handlers with hand-made
 * events, then checks the held flags, the touch id each pedal remembers and the frame it shows.
 * SetUp builds a headless game and an overlay with controls of its own; a test that needs the
 * overlay under a Main calls build(true), which throws the first set away. Touches mostly go
 * straight to the stage in design coordinates, while one test sends screen pixels through the
 * backend and a whole application frame.
 */
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <vector>

#include "app/HeadlessGame.h"
#include "code/shell/Main.h"
#include "screens/ScreenControl.h"
#include "tests/CaseNames.h"

namespace tractor {
namespace {

// Four 80 x 80 pedals; accPedal and backPedal overlap between x 560 and 580.
const char* kControlsCatalogue = R"(<library>
  <symbol name="Main" class="Main" frames="3" stop="true"/>
  <symbol name="ScreenControl" class="ScreenControl">
    <clip name="upPedal" x="20" y="400" frames="2" stop="true"><rect width="80" height="80" color="#888888"/></clip>
    <clip name="downPedal" x="110" y="400" frames="2" stop="true"><rect width="80" height="80" color="#888888"/></clip>
    <clip name="backPedal" x="500" y="400" frames="2" stop="true"><rect width="80" height="80" color="#888888"/></clip>
    <clip name="accPedal" x="560" y="400" frames="2" stop="true"><rect width="80" height="80" color="#888888"/></clip>
  </symbol>
</library>)";

class ControlsFixture : public ::testing::Test {
protected:
    void SetUp() override { build(); }

    /// The overlay on the stage with controls of its own and the stage as designed, or
    /// (onRoot) on a game's root on the 16:9 screen, feeding the game's controls and moved
    /// out by its offset as in a race.
    void build(bool onRoot = false) {
        // The overlay and the root come from the application inside game, so they go first.
        // Resetting game ends the old one before the new one is constructed; a plain assignment
        // would have both alive for a moment.
        overlay.reset();
        root.reset();
        game.reset();
        game = std::make_unique<HeadlessGame>(1920, 1080, "/nonexistent");
        // These point into game, so copies kept from before a rebuild, like pointers returned by
        // pedal(), must not be used after it.
        backend = &game->backend;
        app = &game->app;
        // ASSERT can stand only in a void function, and a failure leaves build() alone, not its
        // caller.
        ASSERT_TRUE(game->prepare(GameServices{}, {kControlsCatalogue})) << game->error();
        overlay = app->library().createAs<ScreenControl>("ScreenControl");
        ASSERT_TRUE(overlay);
        if (onRoot) {
            root = std::make_shared<Main>(*app, GameServices{});
            app->stage().addChild(root);
            // Main is already on the stage here, so the overlay has it above from the moment it is
            // added.
            root->addChild(overlay);
        } else {
            app->stage().addChild(overlay);
        }
    }
    // Asks through the overlay, so the same check reads the overlay's own controls or, after
    // build(true), those of Main.
    bool held(Control c) const { return overlay->controls().held(c); }

    pf::Clip* pedal(const char* name) { return overlay->childAs<pf::Clip>(name); }
    // Takes design coordinates, as in the catalogue, with no screen scaling in between.
    void touch(bool begin, int id, double x, double y) { app->stage().touch(begin, id, x, y); }

    // Declared first so that it is destroyed last, after the overlay and the root that depend on
    // it.
    std::unique_ptr<HeadlessGame> game;
    pf::HeadlessBackend* backend = nullptr;
    pf::Application* app = nullptr;
    std::shared_ptr<ScreenControl> overlay;
    std::shared_ptr<Main> root;
};

struct Touch {
    bool begin;
    int id;
    double x, y;
};

// Pedals and flags go by different names: accPedal holds up, backPedal holds down, upPedal holds
// right and downPedal holds left.
struct PedalCase {
    const char* what;
    std::vector<Touch> touches;
    // After the touches: isUp, isDown, isRight, isLeft and the ids of acc, back, up, down.
    bool up, down, right, left;
    // The id of the touch holding each pedal, with 0 for a free one, so a real touch must not use
    // id 0.
    double idA, idF, idU, idD;
};

void PrintTo(const PedalCase& c, std::ostream* os) {
    *os << c.what << ":";
    for (const Touch& t : c.touches) {
        *os << (t.begin ? " begin " : " end ") << t.id << " at " << t.x << "," << t.y << ";";
    }
    *os << std::boolalpha << " then up " << c.up << ", down " << c.down << ", right " << c.right << ", left "
        << c.left << ", ids acc " << c.idA << " back " << c.idF << " up " << c.idU << " down " << c.idD;
}

class PedalTouchTable : public ControlsFixture, public ::testing::WithParamInterface<PedalCase> {};

// Plays the touches in order and checks the final state alone.
TEST_P(PedalTouchTable, PedalsFollowTheTouchThatHoldsThem) {
    const PedalCase& c = GetParam();
    for (const Touch& t : c.touches) touch(t.begin, t.id, t.x, t.y);
    EXPECT_EQ(held(Control::up), c.up) << c.what;
    EXPECT_EQ(held(Control::down), c.down) << c.what;
    EXPECT_EQ(held(Control::right), c.right) << c.what;
    EXPECT_EQ(held(Control::left), c.left) << c.what;
    EXPECT_EQ(overlay->touchIDA, c.idA) << c.what;
    EXPECT_EQ(overlay->touchIDF, c.idF) << c.what;
    EXPECT_EQ(overlay->touchIDU, c.idU) << c.what;
    EXPECT_EQ(overlay->touchIDD, c.idD) << c.what;
    // A pedal shows its pressed frame exactly while a touch holds it.
    EXPECT_EQ(pedal("accPedal")->currentFrame(), c.idA != 0 ? 2 : 1) << c.what;
    EXPECT_EQ(pedal("backPedal")->currentFrame(), c.idF != 0 ? 2 : 1) << c.what;
    EXPECT_EQ(pedal("upPedal")->currentFrame(), c.idU != 0 ? 2 : 1) << c.what;
    EXPECT_EQ(pedal("downPedal")->currentFrame(), c.idD != 0 ? 2 : 1) << c.what;
}

// A lift is matched by its id and not by its place: touch 3 frees its pedal from 350,100, while
// touch 4 lifting right on that pedal changes nothing. A pedal keeps its first touch, so finger 2
// on the held accelerator neither takes it over nor frees it. At x 570 one touch lies on backPedal
// (500 to 580) and accPedal (560 to 640), so both store id 5 and one lift frees both.
INSTANTIATE_TEST_SUITE_P(
    Cases, PedalTouchTable,
    ::testing::Values(
        PedalCase{"accelerator held", {{true, 1, 620, 440}}, true, false, false, false, 1, 0, 0, 0},
        PedalCase{"outside every pedal", {{true, 1, 300, 100}}, false, false, false, false, 0, 0, 0, 0},
        PedalCase{"accelerator and tilt, one lifted",
                  {{true, 1, 620, 440}, {true, 2, 60, 440}, {false, 1, 620, 440}},
                  false,
                  false,
                  true,
                  false,
                  0,
                  0,
                  2,
                  0},
        PedalCase{"second finger on a held pedal is ignored",
                  {{true, 1, 620, 440}, {true, 2, 630, 450}, {false, 2, 630, 450}},
                  true,
                  false,
                  false,
                  false,
                  1,
                  0,
                  0,
                  0},
        PedalCase{"sliding off keeps the pedal until that finger lifts",
                  {{true, 3, 150, 440}, {false, 3, 350, 100}},
                  false,
                  false,
                  false,
                  false,
                  0,
                  0,
                  0,
                  0},
        PedalCase{"a lift elsewhere by another id leaves it",
                  {{true, 3, 150, 440}, {false, 4, 150, 440}},
                  false,
                  false,
                  false,
                  true,
                  0,
                  0,
                  0,
                  3},
        PedalCase{"overlap presses both", {{true, 5, 570, 440}}, true, true, false, false, 5, 5, 0, 0},
        PedalCase{"overlap, one lift frees both",
                  {{true, 5, 570, 440}, {false, 5, 0, 0}},
                  false,
                  false,
                  false,
                  false,
                  0,
                  0,
                  0,
                  0}),
    testnames::ByField<&PedalCase::what>());

TEST_F(ControlsFixture, PedalsMoveOutwardByTheOffset) {
    build(true);
    // Pins the offset, since the places below are worked out from it.
    ASSERT_EQ(root->STAGEOFFSETTO0(), -116);
    EXPECT_EQ(pedal("accPedal")->x, 560 + 116);
    EXPECT_EQ(pedal("backPedal")->x, 500 + 116);
    EXPECT_EQ(pedal("upPedal")->x, 20 - 116);
    EXPECT_EQ(pedal("downPedal")->x, 110 - 116);
    // The moved upPedal covers x -96 to -16, so -60 hits it; at its catalogue place of 20 to 100
    // the touch would miss.
    touch(true, 1, -60, 440);
    EXPECT_TRUE(held(Control::right));
}

// The window is still 1920 x 1080; with no Main above the overlay, the pedals keep their catalogue
// places.
TEST_F(ControlsFixture, PedalsStayOnANarrowerOffsetOfZero) {
    EXPECT_EQ(pedal("accPedal")->x, 560);
    EXPECT_EQ(pedal("upPedal")->x, 20);
}

TEST_F(ControlsFixture, TouchesFromTheScreenHoldPedalsByTheirNonZeroId) {
    // Through the application's input path: screen pixels, ids numbered from 1.
    const pf::Point at = app->stage().screenMatrix(1920, 1080).apply({600, 440});
    // The point at x 600 lies on accPedal alone, since backPedal ends at 580.
    backend->inject({pf::InputEvent::Kind::TouchBegin, at.x, at.y, 1, 0});
    backend->advanceFrame();
    app->runFrame();
    EXPECT_EQ(overlay->touchIDA, 1);
    EXPECT_TRUE(held(Control::up));
    // The lift comes at 0,0, far from the pedal, so the id alone must free it.
    backend->inject({pf::InputEvent::Kind::TouchEnd, 0, 0, 1, 0});
    backend->advanceFrame();
    app->runFrame();
    EXPECT_EQ(overlay->touchIDA, 0);
    EXPECT_FALSE(held(Control::up));
}

TEST_F(ControlsFixture, RemovedOverlayNoLongerHearsTouches) {
    // The overlay stays on the stage, so an untouched pedal here means that it stopped listening,
    // not that it is gone.
    overlay->removeEvents();
    touch(true, 1, 620, 440);
    EXPECT_FALSE(held(Control::up));
    EXPECT_EQ(overlay->touchIDA, 0);
}

TEST_F(ControlsFixture, KeyAndPedalShareTheFlag) {
    build(true);
    touch(true, 1, 620 + 116, 440);  // the accelerator, moved out on this wide screen
    EXPECT_TRUE(root->isUp());
    pf::KeyboardEvent up(pf::EventType::KEY_UP, pf::Keyboard::UP);
    // Releasing the key clears the flag that the touch had set, though the key was never pressed.
    // The pedal still remembers touch 1 and so stays on frame 2.
    root->keyReleased_handler(up);
    EXPECT_FALSE(root->isUp());
    EXPECT_EQ(pedal("accPedal")->currentFrame(), 2);
    // The moved pedal starts at x 676, so this lift is off it and works by its id.
    touch(false, 1, 620, 440);
    EXPECT_EQ(pedal("accPedal")->currentFrame(), 1);
}

struct KeyCase {
    const char* name;
    int code;
    Control control;
    bool afterDown, afterUp;
};

void PrintTo(const KeyCase& c, std::ostream* os) {
    *os << c.name << " key " << c.code << std::boolalpha << ": flag " << c.afterDown << " after down, "
        << c.afterUp << " after up";
}

class KeyTable : public ControlsFixture, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(KeyTable, DownAndUpSetTheirFlag) {
    const KeyCase& c = GetParam();
    // The handlers are called directly, so this Main needs no place on the stage. Its controls are
    // separate from those of the overlay built in SetUp.
    root = std::make_shared<Main>(*app, GameServices{});
    pf::KeyboardEvent down(pf::EventType::KEY_DOWN, c.code);
    root->keyPressed_handler(down);
    EXPECT_EQ(root->controls().held(c.control), c.afterDown) << c.code;
    pf::KeyboardEvent up(pf::EventType::KEY_UP, c.code);
    root->keyReleased_handler(up);
    EXPECT_EQ(root->controls().held(c.control), c.afterUp) << c.code;
    // Control stays latched: a later press does not clear it.
    root->keyPressed_handler(down);
    if (c.code == pf::Keyboard::CONTROL) {
        EXPECT_TRUE(root->controlPress());
    }
}

// Control runs the other way from the rest: the press leaves its flag false and the release sets
// it.
INSTANTIATE_TEST_SUITE_P(Keys, KeyTable,
                         ::testing::Values(KeyCase{"Up", 38, Control::up, true, false},
                                           KeyCase{"Down", 40, Control::down, true, false},
                                           KeyCase{"Right", 39, Control::right, true, false},
                                           KeyCase{"Left", 37, Control::left, true, false},
                                           KeyCase{"Space", 32, Control::space, true, false},
                                           KeyCase{"Control", 17, Control::control, false, true}),
                         testnames::ByField<&KeyCase::name>());

TEST_F(ControlsFixture, OtherKeysAndResetKeys) {
    root = std::make_shared<Main>(*app, GameServices{});
    Controls& controls = root->controls();
    // The flags are set first, so that a foreign key which clears one, or a reset which misses
    // one, would show.
    controls.drive(true, true, true, true);
    controls.hold(Control::space, true);
    controls.hold(Control::control, true);
    pf::KeyboardEvent other(pf::EventType::KEY_UP, 65);
    root->keyReleased_handler(other);
    EXPECT_TRUE(root->isUp() && root->isDown() && root->isLeft() && root->isRight());
    root->resetKeys();
    EXPECT_FALSE(root->isUp() || root->isDown() || root->isLeft() || root->isRight());
    // Space and Control are not direction flags.
    EXPECT_TRUE(root->spacePress() && root->controlPress());
}

}  // namespace
}  // namespace tractor
