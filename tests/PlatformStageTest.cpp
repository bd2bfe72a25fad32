/*
 * Feeds pointer, key and touch input to a stage built on a fake backend, and checks which object
 * receives it, how the stage fits a screen, how a pressed button moves and what gets drawn. A test
 * hangs a small display tree on the fixture's stage, sends input in stage units and compares the
 * recorded events or geometry with traced values. Listeners append to a log as they run, so the
 * expected vectors also fix the dispatch order. Only the drawing and screen matrix tests deal in
 * screen pixels.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/app/Application.h"
#include "platform/display/Bitmap.h"
#include "platform/display/Button.h"
#include "platform/display/Shape.h"
#include "platform/display/TextField.h"
#include "tests/PlatformFakes.h"

namespace pf {
namespace {

// The rectangle starts at the shape's own origin and x and y move the whole shape, so its local
// outline is always 0,0 to w,h.
std::shared_ptr<Shape> box(double x, double y, double w, double h) {
    auto s = std::make_shared<Shape>();
    s->addRect(0, 0, w, h, Color::rgb(0x808080));
    s->x = x;
    s->y = y;
    return s;
}

// A 1400 x 1050 screen shows the 700 x 525 stage at scale 2 with no margins.
class PlatformStage : public ::testing::Test {
protected:
    // Members are built in this order: the application takes the backend in its constructor, and
    // the stage reference is bound to a finished application. Reordering them would use an object
    // before it exists.
    testing::FakeBackend backend;
    Application app{backend, "/nonexistent", 1};
    Stage& stage = app.stage();

    std::shared_ptr<Button> button(const std::string& name, double x, double y) {
        auto b = std::make_shared<Button>();
        b->name = name;
        b->x = x;
        b->y = y;
        auto face = std::make_shared<Clip>();  // a clickable-looking child, still not the target
        face->addChild(box(0, 0, 100, 40));
        b->addChild(face);
        return b;
    }
    std::vector<std::string> clicks;
    void listen(DisplayObject& o) {
        // Logs "target@currentTarget". One click that bubbles therefore leaves an entry for each
        // listening object on the way up, with the same name before the @.
        o.addEventListener(EventType::CLICK, ListenerKey{this, "click"}, [this](Event& e) {
            clicks.push_back(static_cast<DisplayObject*>(e.target)->name + "@" +
                             static_cast<DisplayObject*>(e.currentTarget)->name);
        });
    }
};

TEST_F(PlatformStage, ClickTargetsTheButtonNotItsContent) {
    auto screen = std::make_shared<Clip>();
    screen->name = "screen";
    screen->x = 50;
    auto play = button("play", 100, 100);
    screen->addChild(play);
    stage.addChild(screen);
    listen(*play);
    listen(*screen);
    // The screen's x of 50 plus the button's 100 puts the face at 150 to 250 across and 100 to 140
    // down, so 160,120 is inside it.
    stage.click(160, 120);
    EXPECT_EQ(clicks, (std::vector<std::string>{"play@play", "play@screen"}));
    EXPECT_TRUE(stage.handCursorAt(160, 120));
    EXPECT_FALSE(stage.handCursorAt(10, 10));
}

TEST_F(PlatformStage, MouseDisabledLeavesGiveTheClickToTheirContainer) {
    auto panel = std::make_shared<Clip>();
    panel->name = "panel";
    panel->addChild(box(0, 0, 200, 200));
    auto label = std::make_shared<TextField>(100, 20, TextStyle{});
    panel->addChild(label);
    stage.addChild(panel);
    // The point lies in both the rectangle and the label's 100 x 20 box. Whichever leaf is found,
    // the answer has to be the panel.
    EXPECT_EQ(stage.hitTarget(10, 10), panel.get());
    EXPECT_EQ(stage.hitTarget(300, 300), nullptr);
    // A container closed to the pointer lets it through to what lies below.
    auto cover = std::make_shared<Clip>();
    cover->addChild(box(0, 0, 700, 525));
    cover->mouseEnabled = false;
    cover->mouseChildren = false;
    stage.addChild(cover);
    EXPECT_EQ(stage.hitTarget(10, 10), panel.get());
    cover->mouseChildren = true;  // its leaf is hit, but nobody of its own takes the click
    EXPECT_EQ(stage.hitTarget(10, 10), nullptr);
    // The cover is hidden as well because it alone already gives null, which would mask whether an
    // invisible panel is still hit.
    panel->visible = false;
    cover->visible = false;
    EXPECT_EQ(stage.hitTarget(10, 10), nullptr);
}

TEST_F(PlatformStage, ClickNeedsPressAndReleaseOnTheSameObject) {
    auto a = button("a", 0, 0);
    auto b = button("b", 200, 0);
    stage.addChild(a);
    stage.addChild(b);
    listen(*a);
    listen(*b);
    // Pressed on a (0 to 100 across) and released on b (200 to 300 across): neither button gets a
    // click.
    stage.mouseDown(10, 10);
    stage.mouseUp(210, 10);
    EXPECT_TRUE(clicks.empty());
    // Rotated buttons are hit by their own outline, not by their stage box.
    b->rotation = 45;
    // Taking positive angles as clockwise about b's origin, the offset 30,25 becomes about
    // 38.9,-3.5 in b's own space, just above its top edge, though it is inside the rotated
    // button's stage box. The next click, at offset 3,30, becomes about 23.3,19.1 and hits. So
    // exactly one click is logged.
    stage.click(200 + 30, 25);
    stage.click(200 + 3, 30);
    EXPECT_EQ(clicks, (std::vector<std::string>{"b@b"}));
}

TEST_F(PlatformStage, ButtonsRemovingThemselvesOnClickAreSafe) {
    auto a = button("a", 0, 0);
    std::weak_ptr<Button> watch = a;
    // The listener captures a raw pointer. A shared one would be stored in the button's own
    // listener, and that cycle would keep the button alive.
    a->addEventListener(EventType::CLICK, ListenerKey{nullptr, "bye"},
                        [this, raw = a.get()](Event&) { stage.removeChild(raw); });
    stage.addChild(a);
    // With the test's reference gone the stage is the owner left, so the listener removes the
    // button's last owner while its click is still being dispatched.
    a.reset();
    stage.click(10, 10);
    EXPECT_TRUE(watch.expired());
}

TEST_F(PlatformStage, KeysGoToTheFocusAndBubbleToTheStage) {
    auto holder = std::make_shared<Clip>();
    holder->name = "holder";
    auto field = std::make_shared<Clip>();
    field->name = "field";
    holder->addChild(field);
    stage.addChild(holder);
    std::vector<std::string> log;
    // The returned listener keeps a reference to log and a copy of the pointer who, so log has to
    // outlive the events and who has to be a literal. The cast to KeyboardEvent holds because
    // these listeners are added for key events only.
    auto record = [&](const char* who) {
        return [&log, who](Event& e) {
            log.push_back(std::string(who) + ":" + e.type + ":" +
                          std::to_string(static_cast<KeyboardEvent&>(e).keyCode));
        };
    };
    stage.addEventListener(EventType::KEY_DOWN, ListenerKey{nullptr, "s"}, record("stage"));
    stage.addEventListener(EventType::KEY_UP, ListenerKey{nullptr, "s"}, record("stage"));
    holder->addEventListener(EventType::KEY_DOWN, ListenerKey{nullptr, "h"}, record("holder"));
    // With no focus set, the stage itself is the target and the holder hears nothing.
    stage.key(true, Keyboard::LEFT);
    // The field has no listener of its own, so the next key shows up first at its parent and then
    // at the stage.
    stage.focus = field.get();
    stage.key(true, Keyboard::UP);
    // The removed object is the focus's parent, not the focus, so the stage has to notice that a
    // whole subtree has left. The test still owns both clips, so a null focus is not a matter of
    // their destruction.
    stage.removeChild(holder.get());  // the focus leaves with it
    EXPECT_EQ(stage.focus, nullptr);
    stage.key(false, Keyboard::UP);
    EXPECT_EQ(log, (std::vector<std::string>{"stage:keyDown:37", "holder:keyDown:38", "stage:keyDown:38",
                                             "stage:keyUp:38"}));
}

TEST_F(PlatformStage, TouchesGoToTheObjectUnderThemOrTheStage) {
    auto pedal = std::make_shared<Clip>();
    pedal->name = "pedal";
    // The shape sits 400 below the clip's origin, so the touch at 50,450 falls on it while 500,100
    // falls on nothing and goes to the stage.
    pedal->addChild(box(0, 400, 100, 100));
    stage.addChild(pedal);
    std::vector<std::string> log;
    stage.addEventListener(EventType::TOUCH_BEGIN, ListenerKey{nullptr, "t"}, [&](Event& e) {
        auto& t = static_cast<TouchEvent&>(e);
        log.push_back(static_cast<DisplayObject*>(e.target)->name + "#" + std::to_string(t.touchPointID));
    });
    stage.name = "stage";
    stage.touch(true, 3, 50, 450);
    stage.touch(true, 4, 500, 100);
    EXPECT_EQ(log, (std::vector<std::string>{"pedal#3", "stage#4"}));
}

TEST_F(PlatformStage, ShowAllCentresTheDesignStage) {
    // Width would allow 1920 / 700 = 2.74 and height 1080 / 525 = 2.06. The smaller one wins, the
    // stage becomes 1440 pixels wide, and 240 are left on each side.
    const Matrix wide = stage.screenMatrix(1920, 1080);
    EXPECT_DOUBLE_EQ(wide.a, 1080.0 / 525);
    EXPECT_DOUBLE_EQ(wide.tx, (1920 - 700 * 1080.0 / 525) / 2);
    EXPECT_DOUBLE_EQ(wide.ty, 0);
    // The fixture's screen is at scale 2, so its centre 700,525 maps back to half of each value.
    const Point p = stage.screenToStage(700, 525);
    EXPECT_DOUBLE_EQ(p.x, 350);
    EXPECT_DOUBLE_EQ(p.y, 262.5);
}

// A press sinks the button about its centre, whatever its origin; after the release it
// springs back over a few frames to exactly where and how big it was.
TEST_F(PlatformStage, PressedButtonSinksInPlaceAndSpringsBack) {
    auto button = std::make_shared<Container>();
    button->buttonMode = true;
    button->addChild(box(0, 0, 100, 40));
    button->x = 300;
    button->y = 200;
    stage.addChild(button);
    int clicks = 0;
    button->addEventListener(EventType::CLICK, ListenerKey{nullptr, "c"}, [&](Event&) { ++clicks; });
    const Rect before = button->getBounds(&stage);
    stage.mouseDown(350, 220);
    // The button covers 300 to 400 by 200 to 240, with its centre at 350,220. Scaling about its
    // origin alone would pull that centre up and left, so x and y have to change together with the
    // scale.
    const Rect pressed = button->getBounds(&stage);
    EXPECT_LT(pressed.width, before.width);
    EXPECT_NEAR(pressed.x + pressed.width / 2, 350, 1e-9);
    EXPECT_NEAR(pressed.y + pressed.height / 2, 220, 1e-9);
    stage.mouseUp(350, 220);
    EXPECT_EQ(clicks, 1);
    // Ten ticks are enough for the spring to end. The checks that follow ask for the starting
    // values themselves, so no remainder of the animation may stay in position or scale.
    for (int i = 0; i < 10; ++i) stage.tick();
    EXPECT_DOUBLE_EQ(button->x, 300);
    EXPECT_DOUBLE_EQ(button->y, 200);
    EXPECT_DOUBLE_EQ(button->scaleX, 1);
    EXPECT_DOUBLE_EQ(button->scaleY, 1);
    // Pressing something that is no button leaves every button alone.
    stage.mouseDown(650, 500);
    stage.mouseUp(650, 500);
    EXPECT_DOUBLE_EQ(button->scaleX, 1);
}

TEST_F(PlatformStage, PortraitScreenShowsTheWholeLandscapeViewLetterboxed) {
    // The game lays out 1080 x 1920 as 933 design units across, from x -116 to 816.
    const Matrix tall = stage.screenMatrix(1080, 1920);
    // The view's width in design units is 525 * 1920 / 1080 = 933.3, and fitting that into 1080
    // pixels gives a scale of about 1.157.
    const double s = 1080 / (525 * 1920.0 / 1080);
    EXPECT_DOUBLE_EQ(tall.a, s);
    EXPECT_DOUBLE_EQ(tall.d, s);
    struct Corner {
        double x, y;
    };
    for (Corner c : {Corner{-116, 0}, Corner{816, 0}, Corner{-116, 525}, Corner{816, 525}}) {
        // The left corners land near x 0.8 and the right ones near 1079. Vertically the view runs
        // from about 656 to 1264, which leaves bands above and below, so the y checks are strict.
        const Point p = tall.apply({c.x, c.y});
        EXPECT_GE(p.x, -1e-9) << c.x << "," << c.y;
        EXPECT_LE(p.x, 1080 + 1e-9) << c.x << "," << c.y;
        EXPECT_GT(p.y, 0) << c.x << "," << c.y;
        EXPECT_LT(p.y, 1920) << c.x << "," << c.y;
    }
    EXPECT_DOUBLE_EQ(tall.apply({350, 262.5}).y, 960);
}

TEST_F(PlatformStage, RenderingDrawsVisibleShapesInScreenPixels) {
    auto s = box(10, 20, 30, 40);
    s->alpha = 0.5;
    auto hidden = box(0, 0, 5, 5);
    hidden->visible = false;
    auto text = std::make_shared<TextField>(200, 40, TextStyle{});
    text->text = "abcd";
    stage.addChild(s);
    stage.addChild(hidden);
    stage.addChild(text);
    app.draw();
    app.draw();
    auto& draws = backend.render.draws;
    // Two after two frames means the list holds the latest frame alone: the shape, then the text,
    // with the hidden box skipped.
    ASSERT_EQ(draws.size(), 2u);
    EXPECT_EQ(draws[0].texture, nullptr);
    EXPECT_EQ(draws[0].indices.size(), 6u);
    // At scale 2 the left edge is 10 * 2 = 20 and the bottom edge (20 + 40) * 2 = 120.
    EXPECT_FLOAT_EQ(draws[0].vertices[0].x, 20);
    EXPECT_FLOAT_EQ(draws[0].vertices[2].y, 120);
    // Half of 255 is 127.5, which rounds up to 128.
    EXPECT_EQ(draws[0].vertices[0].color.a, 128);
    // Text: rasterised once at 2 x 20 px, 80 px wide, so 40 x 20 units, centred vertically.
    EXPECT_EQ(backend.render.textRenders, 1);
    EXPECT_NE(draws[1].texture, nullptr);
    // The text is 20 units high in a 40 unit field, so it starts 10 units down, at pixel 20. Its
    // right edge is 40 units, or 80 pixels.
    EXPECT_FLOAT_EQ(draws[1].vertices[0].y, 20);
    EXPECT_FLOAT_EQ(draws[1].vertices[1].x, 80);
    EXPECT_EQ(app.renderContext().density(), 2);
}

}  // namespace
}  // namespace pf
