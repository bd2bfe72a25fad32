/*
 * Starts the real game at several screen sizes, sets a safe area, begins a race and measures where
 * its buttons and pedals land in screen pixels. Each shown button and each pedal goes through one
 * shared check, which also records the outermost edges for the final test that nothing was pushed
 * in too far.
 */
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

#include "code/shell/Main.h"
#include "platform/display/Container.h"
#include "platform/display/Stage.h"
#include "tests/RealGame.h"

namespace tractor {
namespace {

struct SafeCase {
    const char* what;
    int width, height;
    // Widths to keep free along each edge, in pixels. With 40 all round on the 2360 x 1640 tablet,
    // the free part runs from 40 to 2320 across and from 40 to 1600 down.
    pf::Application::SafeArea area;
};

void PrintTo(const SafeCase& c, std::ostream* os) { *os << c.what; }

class SafeArea : public ::testing::TestWithParam<SafeCase> {};

void eachShown(pf::DisplayObject& o, const std::function<void(pf::DisplayObject&)>& fn) {
    // A hidden object ends the walk for its whole subtree, so visible children of a hidden panel
    // are not measured.
    if (!o.visible) return;
    fn(o);
    if (auto* c = dynamic_cast<pf::Container*>(&o))
        for (const auto& kid : c->children()) eachShown(*kid, fn);
}

// A race's buttons and pedals lie wholly inside the part of the screen a notch, a rounded
// corner or a home bar leaves free, and reach out to it on a plain screen.
TEST_P(SafeArea, EveryRaceButtonAndPedalLiesInsideIt) {
    const SafeCase& c = GetParam();
    testing::RealGame game{c.width, c.height};
    ASSERT_TRUE(game.loaded);
    game.frames(400);
    // The area is set before the race is created, so the race has to pick it up as it is built.
    game.app.setSafeArea(c.area);
    game.root->initiateGame(1);
    game.frames(2);
    const pf::Matrix toScreen = game.app.stage().screenMatrix(c.width, c.height);
    const double left = c.area.left, top = c.area.top, right = c.width - c.area.right,
                 bottom = c.height - c.area.bottom;
    // Each starts at the opposite edge, so the first piece measured replaces both.
    double leftmost = c.width, rightmost = 0;
    int checked = 0;
    auto inside = [&](pf::DisplayObject& o) {
        const pf::Rect r = o.getBounds(&game.app.stage());
        const pf::Point a = toScreen.apply({r.x, r.y}), b = toScreen.apply({r.x + r.width, r.y + r.height});
        // Half a pixel of slack absorbs rounding in the conversion from stage units.
        EXPECT_GE(a.x, left - 0.5) << o.name;
        EXPECT_GE(a.y, top - 0.5) << o.name;
        EXPECT_LE(b.x, right + 0.5) << o.name;
        EXPECT_LE(b.y, bottom + 0.5) << o.name;
        leftmost = std::min(leftmost, a.x);
        rightmost = std::max(rightmost, b.x);
        ++checked;
    };
    auto* hud = dynamic_cast<pf::Container*>(game.root->interfata().get());
    auto* pedals = dynamic_cast<pf::Container*>(game.root->screencontrol().get());
    ASSERT_TRUE(hud && pedals);
    eachShown(*hud, [&](pf::DisplayObject& o) {
        if (auto* b = dynamic_cast<pf::Container*>(&o); b && b->buttonMode) inside(o);
    });
    for (const char* name : {"accPedal", "backPedal", "upPedal", "downPedal"}) {
        pf::DisplayObject* pedal = pedals->child(name);
        ASSERT_NE(pedal, nullptr) << name;
        inside(*pedal);
    }
    // Four pedals and at least four buttons; without this, a walk that found no buttons would pass
    // unnoticed.
    EXPECT_GE(checked, 8);
    // Not pushed further in than the unsafe edges ask: the outermost pieces stay within
    // 40 px of them.
    EXPECT_LE(leftmost - left, 40);
    // On the tablet the free part ends at 2320, so the rightmost piece must reach at least 2280.
    EXPECT_LE(right - rightmost, 40);
    game.root->resetLevel();
}

INSTANTIATE_TEST_SUITE_P(Screens, SafeArea,
                         ::testing::Values(SafeCase{"plainPhone", 1830, 824, {0, 0, 0, 0}},
                                           SafeCase{"notchedPhoneSides", 1688, 780, {94, 0, 94, 42}},
                                           SafeCase{"notchOnTheLeftOnly", 2532, 1170, {141, 0, 0, 63}},
                                           SafeCase{"roundedTabletCorners", 2360, 1640, {40, 40, 40, 40}}),
                         [](const auto& info) { return std::string(info.param.what); });

}  // namespace
}  // namespace tractor
