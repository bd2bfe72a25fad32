/*
 * Plays clips on a stage driven by hand, one tick a frame, and checks which frames they reach,
 * which frame scripts run and which children they show. Scripts append their frame number to a
 * shared list, so its contents give both the frames run and their order. Putting a clip on the
 * stage already runs its first frame, so the lists start one entry ahead of the ticks. Other cases
 * change the tree or the playhead from inside a script or listener, in the middle of a tick.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/app/Application.h"
#include "platform/display/Clip.h"
#include "tests/PlatformFakes.h"

namespace pf {
namespace {

class PlatformClip : public ::testing::Test {
protected:
    testing::FakeBackend backend;
    // Built from backend, so it has to be declared after it; members are destroyed in reverse
    // order, which lets app go first.
    Application app{backend, "/nonexistent", 1};
    std::vector<int> ran;

    // The scripts capture the fixture, and a test may replace one by adding another for the same
    // frame.
    std::shared_ptr<Clip> clipWithScripts(int frames) {
        auto c = std::make_shared<Clip>();
        c->setTotalFrames(frames);
        for (int f = 1; f <= frames; ++f) c->addFrameScript(f, [this, f] { ran.push_back(f); });
        return c;
    }
};

TEST_F(PlatformClip, PlaysThroughRunningEachFrameScriptAndWraps) {
    auto c = clipWithScripts(3);
    app.stage().addChild(c);
    for (int i = 0; i < 4; ++i) app.stage().tick();
    // Adding the clip gives 1; the four ticks give 2, 3, the wrap to 1, and 2.
    EXPECT_EQ(ran, (std::vector<int>{1, 2, 3, 1, 2}));
    EXPECT_EQ(c->currentFrame(), 2);
}

TEST_F(PlatformClip, FirstFrameScriptWaitsForTheStageAndRunsOnce) {
    auto c = clipWithScripts(2);
    Stage* seen = nullptr;
    // Takes the place of the frame 1 script set by the helper. Being under a holder that is itself
    // off the stage does not set it off; the holder's arrival does.
    c->addFrameScript(1, [&, raw = c.get()] { seen = raw->stage(); });
    auto holder = std::make_shared<Clip>();
    holder->addChild(c);
    EXPECT_EQ(seen, nullptr);
    app.stage().addChild(holder);
    EXPECT_EQ(seen, &app.stage());
    // Cleared so that a second run would show: leaving the stage and coming back must not run
    // frame 1's script again.
    seen = nullptr;
    app.stage().removeChild(holder.get());
    app.stage().addChild(holder);
    EXPECT_EQ(seen, nullptr);
}

// This clip is never put on the stage, so gotos run their scripts without one, and frame 1's
// script does not run at all.
TEST_F(PlatformClip, GotosRunTheTargetFrameEvenTheCurrentOne) {
    auto c = clipWithScripts(5);
    c->gotoAndStop(4);
    c->gotoAndStop(4);
    c->gotoAndPlay(2);
    c->nextFrame();
    c->prevFrame();
    c->gotoAndStop(99);  // beyond the end: the last frame
    EXPECT_EQ(ran, (std::vector<int>{4, 4, 2, 3, 2, 5}));
    EXPECT_FALSE(c->isPlaying());
}

TEST_F(PlatformClip, ScriptsMayStopJumpOrRemoveTheirClip) {
    auto c = clipWithScripts(10);
    // The clip is captured as a raw pointer: a shared_ptr held by its own script would keep the
    // clip alive, and watch could not expire below.
    c->addFrameScript(3, [&, raw = c.get()] {
        ran.push_back(3);
        raw->gotoAndPlay(7);
    });
    c->addFrameScript(8, [&, raw = c.get()] {
        ran.push_back(8);
        raw->stop();
    });
    std::weak_ptr<Clip> watch = c;
    c->addFrameScript(9, [&, raw = c.get()] { raw->parent()->removeChild(raw); });
    app.stage().addChild(c);
    for (int i = 0; i < 5; ++i) app.stage().tick();
    // A single 3 shows that the later script replaced the helper's. The goto adds 7, the next tick
    // enters 8, and the stop there leaves the remaining ticks without effect.
    EXPECT_EQ(ran, (std::vector<int>{1, 2, 3, 7, 8}));
    EXPECT_EQ(c->currentFrame(), 8);
    c->play();
    c.reset();  // only the stage holds it now; its frame 9 script removes it
    app.stage().tick();
    EXPECT_TRUE(watch.expired());
    EXPECT_EQ(app.stage().numChildren(), 0);
}

TEST_F(PlatformClip, FrameContentShowsOnlyOnItsFramesInDeclarationOrder) {
    auto c = std::make_shared<Clip>();
    auto always = std::make_shared<Clip>();
    auto second = std::make_shared<Clip>();
    auto late = std::make_shared<Clip>();
    c->addFrameContent(1, 100, always);
    // The two numbers are the first and last frame, both included: this one shows on frame 2 only,
    // the next on 2 and 3.
    c->addFrameContent(2, 2, second);
    c->addFrameContent(2, 3, late);
    auto added = std::make_shared<Clip>();
    c->addChild(added);
    // The total grew to 100 from the content's last frame, without setTotalFrames.
    EXPECT_EQ(c->totalFrames(), 100);
    EXPECT_EQ(c->numChildren(), 2);
    c->gotoAndStop(2);
    ASSERT_EQ(c->numChildren(), 4);
    EXPECT_EQ(c->getChildAt(0), always.get());
    EXPECT_EQ(c->getChildAt(1), second.get());
    EXPECT_EQ(c->getChildAt(2), late.get());
    // Content that appears later is slotted in below a child added by hand, which stays on top.
    EXPECT_EQ(c->getChildAt(3), added.get());
    c->gotoAndStop(3);
    EXPECT_EQ(second->parent(), nullptr);
    EXPECT_EQ(late->parent(), c.get());
    c->gotoAndStop(1);
    EXPECT_EQ(c->numChildren(), 2);
}

TEST_F(PlatformClip, TickSkipsWhatEarlierCallsRemovedAndWaitsForWhatTheyAdded) {
    auto a = std::make_shared<Clip>();
    auto b = clipWithScripts(2);
    auto fresh = std::make_shared<Clip>();
    int bFrames = 0, freshFrames = 0;
    a->addEventListener(EventType::ENTER_FRAME, ListenerKey{nullptr, "a"}, [&](Event&) {
        app.stage().removeChild(b.get());
        app.stage().addChild(fresh);
    });
    b->addEventListener(EventType::ENTER_FRAME, ListenerKey{nullptr, "b"}, [&](Event&) { ++bFrames; });
    fresh->addEventListener(EventType::ENTER_FRAME, ListenerKey{nullptr, "f"},
                            [&](Event&) { ++freshFrames; });
    app.stage().addChild(a);
    app.stage().addChild(b);
    app.stage().tick();
    EXPECT_EQ(bFrames, 0);
    EXPECT_EQ(freshFrames, 0);
    EXPECT_EQ(ran, (std::vector<int>{1, 2}));  // b's timeline still stepped before the listeners ran
    // The listener of a runs again: b is already gone and fresh is already a child, so both calls
    // must be harmless, and fresh still hears the frame once.
    app.stage().tick();
    EXPECT_EQ(freshFrames, 1);
}

TEST_F(PlatformClip, HeldTimelinesStandStillUnderTheHoldAndGoOnWhereTheyStood) {
    auto outer = std::make_shared<Clip>();
    outer->setTotalFrames(10);
    auto inner = clipWithScripts(10);
    auto beside = std::make_shared<Clip>();
    beside->setTotalFrames(10);
    outer->addChild(inner);
    app.stage().addChild(outer);
    app.stage().addChild(beside);
    int entered = 0;
    inner->addEventListener(EventType::ENTER_FRAME, ListenerKey{nullptr, "i"}, [&](Event&) { ++entered; });
    app.stage().tick();
    // The hold covers outer itself and what lies below it, so inner stops too without a flag of
    // its own.
    outer->timelinesHeld = true;
    for (int i = 0; i < 5; ++i) app.stage().tick();
    EXPECT_EQ(outer->currentFrame(), 2);
    EXPECT_EQ(inner->currentFrame(), 2);
    EXPECT_EQ(beside->currentFrame(), 7) << "a clip outside the hold plays on";
    EXPECT_EQ(entered, 6) << "held objects still get their frames";
    // A hold stops only the advance by ticks; an explicit goto still moves the playhead and runs
    // the target's script.
    inner->gotoAndStop(5);
    EXPECT_EQ(ran, (std::vector<int>{1, 2, 5}));
    inner->play();
    outer->timelinesHeld = false;
    app.stage().tick();
    EXPECT_EQ(outer->currentFrame(), 3);
    // Goes on from the goto's frame 5, not from frame 2 where the hold caught it.
    EXPECT_EQ(inner->currentFrame(), 6);
}

}  // namespace
}  // namespace pf
