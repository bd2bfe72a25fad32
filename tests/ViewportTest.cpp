/*
 * Checks when the race camera asks for a scroll and by how much. A rig builds a small level from
 * catalogue text, places the actor and the background, runs one camera update and catches the
 * scroll event if one is sent. A table of cases walks the actor over the edges of the camera's
 * zone and the background up to each of its bounds. Further tests cover a scaled and shifted
 * container, where bounds and positions are measured differently, and the event's own copy and
 * text.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <ostream>

#include "code/race/Viewport.h"
#include "code/race/ViewportScroll.h"
#include "code/shell/Main.h"
#include "platform/display/Clip.h"
#include "platform/library/Library.h"
#include "tests/CaseNames.h"

namespace tractor {
namespace {

// A level clip: its background is 1000 x 400, so the camera's bounds use 2000 x 800.
const char* kViewportCatalogue = R"(<library>
  <symbol name="LevelArt">
    <rect name="bg" width="1000" height="400" color="#336633"/>
    <marker name="carPosition" x="100" y="100"/>
  </symbol>
</library>)";

// A container holding the level clip and an empty clip as the actor. The pointers to the actor and
// the background are raw; the container keeps both alive.
struct CameraRig {
    // The folder need not exist, because the one symbol used comes from the catalogue text loaded
    // next.
    explicit CameraRig(int offset, double containerScale = 1) : library("/nonexistent"), offset(offset) {
        library.loadCatalogueText(kViewportCatalogue);
        container = std::make_shared<pf::Clip>();
        container->scaleX = container->scaleY = containerScale;
        auto graphics = library.create("LevelArt");
        // The Viewport is handed the container, the actor and the zone but no pointer to the level
        // clip, so the clip has to be found inside the container.
        graphics->name = "graphics";
        container->addChild(graphics);
        auto a = std::make_shared<pf::Clip>();
        actor = a.get();
        container->addChild(a);
        bg = static_cast<pf::Container*>(graphics.get())->getChildByName("bg");
    }

    /// Builds the camera on a 700 x 525 stage and runs one frame; the scroll sent, if any.
    std::optional<std::pair<int, int>> frame(double actorX, double actorY, double bgX, double bgY) {
        actor->x = actorX;
        actor->y = actorY;
        bg->x = bgX;
        bg->y = bgY;
        // A new camera for each call, made after the positions are set, so no state carries over
        // from an earlier frame.
        viewport = std::make_unique<Viewport>(zone, container.get(), actor, 700, 525, offset);
        std::optional<std::pair<int, int>> sent;
        // The listener writes to a local variable of this call, yet the camera outlives the call
        // so that tests can read its fields. Do not update that camera again from outside; call
        // frame() instead, which replaces it.
        viewport->addEventListener(ViewportScroll::ON_SCROLL, pf::ListenerKey{this, "scroll"},
                                   [&sent](pf::Event& e) {
                                       auto* s = e.as<ViewportScroll>();
                                       // Leaves just the listener, so on a wrong event type
                                       // nothing is recorded and the failure is still reported.
                                       ASSERT_NE(s, nullptr);
                                       EXPECT_FALSE(s->bubbles);
                                       sent = std::make_pair(s->x, s->y);
                                   });
        viewport->updateViewport();
        return sent;
    }

    pf::Library library;
    // One pixel in size, so the actor is inside from 280 to 281 across and from 262.5 to 263.5
    // down. The half pixel is what the cases about cutting to whole pixels rest on.
    pf::Rect zone{700 / 2.5, 525 / 2.0, 1, 1};  // 280, 262.5
    std::shared_ptr<pf::Clip> container;
    pf::DisplayObject* actor = nullptr;
    pf::DisplayObject* bg = nullptr;
    // Declared after the container, so it is destroyed first, while the objects it was given
    // pointers to still exist.
    std::unique_ptr<Viewport> viewport;
    /// The visible area's left edge the camera is given.
    int offset;
};

// One row of the table. The expected x and y count only when sent is true; the other rows fill
// them with 0.
struct ScrollCase {
    const char* what;
    int offset;
    double actorX, actorY, bgX, bgY;
    bool sent;
    int x, y;
};

// GoogleTest finds this by its name and uses it to print the parameter of a failing case in words
// instead of raw bytes.
void PrintTo(const ScrollCase& c, std::ostream* os) {
    *os << c.what << ": offset " << c.offset << ", actor at " << c.actorX << "," << c.actorY
        << ", background at " << c.bgX << "," << c.bgY << " -> ";
    if (c.sent) {
        *os << "scroll " << c.x << "," << c.y;
    } else {
        *os << "no scroll";
    }
}

class ViewportScrollTable : public ::testing::TestWithParam<ScrollCase> {};

// The scroll is the distance that brings the actor back to the nearest zone edge. The actor's
// position is cut to whole pixels first and the distance is cut towards zero afterwards: at 290.9,
// 265.9 the actor counts as 290, 265, so x gives 281 - 290 = -9, and y gives 263.5 - 265 = -1.5,
// cut to -1.
TEST_P(ViewportScrollTable, ScrollsByWholePixelsWithinTheBackground) {
    const ScrollCase c = GetParam();
    CameraRig rig(c.offset);
    const auto sent = rig.frame(c.actorX, c.actorY, c.bgX, c.bgY);
    ASSERT_EQ(sent.has_value(), c.sent) << c.what;
    if (sent) {
        EXPECT_EQ(sent->first, c.x) << c.what;
        EXPECT_EQ(sent->second, c.y) << c.what;
    }
}

// Background at (-100, -100) leaves room on every side unless a case moves it.
INSTANTIATE_TEST_SUITE_P(
    Cases, ViewportScrollTable,
    ::testing::Values(
        ScrollCase{"right of the zone", 0, 290, 262.7, -100, -100, true, -9, 0},
        ScrollCase{"x 280 inside", 0, 280, 263, -100, -100, false, 0, 0},
        ScrollCase{"x 281 inside", 0, 281, 263, -100, -100, false, 0, 0},
        ScrollCase{"x 279 left", 0, 279, 263, -100, -100, true, 1, 0},
        ScrollCase{"y 262: 0.5 cut to 0", 0, 280, 262, -100, -100, false, 0, 0},
        ScrollCase{"y 263 inside", 0, 280, 263, -100, -100, false, 0, 0},
        ScrollCase{"y 264: -0.5 cut to 0", 0, 280, 264, -100, -100, false, 0, 0},
        ScrollCase{"y 261 moves down 1", 0, 280, 261, -100, -100, true, 0, 1},
        ScrollCase{"y 265 moves up 1", 0, 280, 265, -100, -100, true, 0, -1},
        ScrollCase{"actor position truncated first", 0, 290.9, 265.9, -100, -100, true, -9, -1},
        ScrollCase{"both axes", 0, 100, 400, -100, -100, true, 180, -136},
        ScrollCase{"left edge reached", 0, 100, 263, -10, -100, false, 0, 0},
        ScrollCase{"left edge not yet", 0, 100, 263, -10.5, -100, true, 180, 0},
        ScrollCase{"right edge reached: bg x at 700-2000-350", 0, 400, 263, -1650, -100, false, 0, 0},
        ScrollCase{"right edge not yet", 0, 400, 263, -1649, -100, true, -119, 0},
        ScrollCase{"bottom edge reached: 800 + y = 545", 0, 280, 400, -100, -255, false, 0, 0},
        ScrollCase{"bottom edge not yet", 0, 280, 400, -100, -254, true, 0, -136},
        ScrollCase{"top bound on a 700 stage is -10", 0, 280, 200, -100, -11, true, 0, 62},
        ScrollCase{"top bound uses the horizontal offset", -116, 280, 200, -100, -120, false, 0, 0},
        ScrollCase{"top bound below -126 scrolls", -116, 280, 200, -100, -127, true, 0, 62},
        ScrollCase{"left bound uses the offset", -116, 100, 263, -120, -100, false, 0, 0},
        ScrollCase{"right bound moves with the offset", -116, 400, 263, -1766, -100, false, 0, 0},
        ScrollCase{"right bound with offset not yet", -116, 400, 263, -1765, -100, true, -119, 0}),
    testnames::ByField<&ScrollCase::what>());

// With the container scaled by 1.2 the bounds must still be twice the 1000 x 400 background, not
// 2400 x 960. The frame is run just to build the camera, so its scroll is ignored. _wh comes to
// -1766, the background position at which the table's right bound with this offset stops the
// scroll.
TEST(ViewportBounds, MeasuredInTheLevelClipNotTheScaledContainer) {
    CameraRig rig(-116, 1.2);
    rig.frame(0, 0, 0, 0);
    EXPECT_EQ(rig.viewport->_gh, 2000);
    EXPECT_EQ(rig.viewport->_ge, 800);
    EXPECT_EQ(rig.viewport->_wh, 700 - 2000 - 116 - 350);
    EXPECT_EQ(rig.viewport->_he, 545);
}

TEST(ViewportBounds, PositionsAreTakenOnTheStage) {
    CameraRig rig(0, 2);
    rig.container->x = 50;
    // Actor at container (120, 156.25) is stage (290, 312.5); background at stage (-150, -20).
    const auto sent = rig.frame(120, 156.25, -100, -10);
    // Down, the stage position 312.5 is cut to 312, and 263.5 - 312 = -48.5 is cut to -48. Without
    // the first cut the result would be -49.
    ASSERT_TRUE(sent);
    EXPECT_EQ(sent->first, -9);
    EXPECT_EQ(sent->second, -48);
    EXPECT_EQ(rig.viewport->actorX, 290);
    EXPECT_EQ(rig.viewport->graphicsPosition.x, -150);
}

// A clone must carry the scroll distances as well as the type and the bubbles flag. The text form
// leaves x and y out and gives phase 2 even for an event that was never dispatched. Distances that
// are not passed are 0.
TEST(ViewportScrollEvent, CloneAndText) {
    ViewportScroll e(ViewportScroll::ON_SCROLL, false, -9, 3);
    EXPECT_EQ(e.type, "on_scroll");
    auto copy = e.clone();
    EXPECT_EQ(copy->type, "on_scroll");
    EXPECT_FALSE(copy->bubbles);
    EXPECT_EQ(copy->x, -9);
    EXPECT_EQ(copy->y, 3);
    EXPECT_EQ(e.toString(),
              "[ViewportScroll type=\"on_scroll\" bubbles=false cancelable=false eventPhase=2]");
    ViewportScroll defaults(ViewportScroll::ON_SCROLL);
    EXPECT_EQ(defaults.x, 0);
    EXPECT_EQ(defaults.y, 0);
}

}  // namespace
}  // namespace tractor
