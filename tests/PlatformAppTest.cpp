/*
 * Drives the application by hand against a fake backend whose clock and input queue the tests set.
 * The usual pattern is to set backend.now and call step(), which takes pending input, fires the
 * timers that are due and runs a frame when its time has come. Listeners count or log what
 * happened. The loading test calls runFrame() instead, since content loads frame by frame and
 * needs no clock.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "platform/app/Application.h"
#include "platform/app/Timer.h"
#include "tests/PlatformFakes.h"

namespace pf {
namespace {

class PlatformApp : public ::testing::Test {
protected:
    // Declared before the application, which refers to it and so has to be destroyed first.
    testing::FakeBackend backend;
    Application app{backend, "/nonexistent", 7};
};

TEST_F(PlatformApp, TimersFireOnTheClockAndStopAfterTheirCount) {
    // Without a count the timer runs until it is stopped; with the third argument it stops by
    // itself after that many ticks.
    Timer every(app, 100);
    Timer twice(app, 250, 2);
    int everyTicks = 0, twiceTicks = 0;
    every.addEventListener(EventType::TIMER, ListenerKey{nullptr, "e"}, [&](Event&) { ++everyTicks; });
    twice.addEventListener(EventType::TIMER, ListenerKey{nullptr, "t"}, [&](Event&) { ++twiceTicks; });
    every.start();
    twice.start();
    backend.now = 99;
    app.step();
    EXPECT_EQ(everyTicks, 0);
    // One step makes up for the ticks that were missed: 1000 / 100 gives 10. The other timer would
    // fit four times but ends after its ticks for 250 and 500.
    backend.now = 1000;
    app.step();
    EXPECT_EQ(everyTicks, 10);
    EXPECT_EQ(twiceTicks, 2);
    EXPECT_FALSE(twice.running());
    // Besides clearing the count, reset() stops the timer, which is why the step at 5000 adds no
    // ticks.
    every.reset();
    EXPECT_EQ(every.currentCount(), 0);
    backend.now = 5000;
    app.step();
    EXPECT_EQ(everyTicks, 10);
}

TEST_F(PlatformApp, ATimerListenerMayDestroyAnotherTimer) {
    auto victim = std::make_unique<Timer>(app, 10);
    Timer killer(app, 10);
    // Both timers are due in the same step, so the victim disappears while the application is
    // still working through its timers.
    killer.addEventListener(EventType::TIMER, ListenerKey{nullptr, "k"}, [&](Event&) { victim.reset(); });
    killer.start();
    victim->start();
    backend.now = 10;
    app.step();
    EXPECT_EQ(victim, nullptr);
}

// A clip on the stage that owns a timer is freed with the stage, after the application's
// own lists are gone; or later still, by whoever holds it. Either way the timer lets go of
// the application without touching it, and never runs again.
TEST(PlatformAppEnd, TimersOutliveTheirApplicationSafely) {
    testing::FakeBackend backend;
    auto app = std::make_unique<Application>(backend, "/nonexistent", 7);
    // The timer is a member, so it is destroyed together with the clip.
    struct TimerClip : DisplayObject {
        explicit TimerClip(Application& a) : timer(a, 10) { timer.start(); }
        Timer timer;
    };
    auto onStage = std::make_shared<TimerClip>(*app);
    auto keptElsewhere = std::make_unique<Timer>(*app, 10);
    keptElsewhere->start();
    app->stage().addChild(onStage);
    // Leaves the stage as the only owner, so the clip and its timer are freed while the
    // application is being destroyed.
    onStage.reset();
    app.reset();
    EXPECT_FALSE(keptElsewhere->running());
    // Starting a timer after its application has ended has to do nothing, because there is no
    // clock left to run it.
    keptElsewhere->start();
    EXPECT_FALSE(keptElsewhere->running());
    keptElsewhere.reset();
}

TEST_F(PlatformApp, BackKeyQuitsUnlessTheApplicationListenerPreventsIt) {
    int stageKeys = 0;
    app.stage().addEventListener(EventType::KEY_DOWN, ListenerKey{nullptr, "s"},
                                 [&](Event&) { ++stageKeys; });
    // Preventing the default at the application cancels only the quitting; the stage's listener
    // still gets the key.
    app.addEventListener(EventType::KEY_DOWN, ListenerKey{nullptr, "a"},
                         [](Event& e) { e.preventDefault(); });
    InputEvent back{InputEvent::Kind::KeyDown};
    back.keyCode = Keyboard::BACK;
    app.handleInput(back);
    EXPECT_FALSE(app.quitting());
    EXPECT_EQ(stageKeys, 1);
    // A listener is found by its event type and key, since the lambda itself cannot be compared.
    app.removeEventListener(EventType::KEY_DOWN, ListenerKey{nullptr, "a"});
    app.handleInput(back);
    EXPECT_TRUE(app.quitting());
    // step() returns false once the application is quitting, which tells the loop to end.
    EXPECT_FALSE(app.step());
}

TEST_F(PlatformApp, FocusChangesReachTheStageAndTheApplication) {
    std::vector<std::string> log;
    auto clip = std::make_shared<Clip>();
    app.stage().addChild(clip);
    clip->addEventListener(EventType::DEACTIVATE, ListenerKey{nullptr, "c"},
                           [&](Event&) { log.push_back("clip"); });
    app.addEventListener(EventType::DEACTIVATE, ListenerKey{nullptr, "a"},
                         [&](Event&) { log.push_back("app"); });
    backend.pending.push_back({InputEvent::Kind::FocusLost});
    app.step();
    // The order is part of the check: objects on the stage hear of the change before the
    // application's own listeners.
    EXPECT_EQ(log, (std::vector<std::string>{"clip", "app"}));
}

TEST_F(PlatformApp, FramesFollowTheFrameRateAndStopAtZero) {
    app.drawFrames = false;
    app.step();
    EXPECT_EQ(app.frameCount(), 1u);
    // At 30 frames a second the next frame is due after 33.3 ms, so 20 is too soon and 34 is late
    // enough.
    backend.now = 20;
    app.step();
    EXPECT_EQ(app.frameCount(), 1u);
    backend.now = 34;
    app.step();
    EXPECT_EQ(app.frameCount(), 2u);
    // A rate of 0 also holds for runFrame() called directly, so the count stays at 2.
    app.setFrameRate(0);
    backend.now = 1000;
    app.step();
    app.runFrame();
    EXPECT_EQ(app.frameCount(), 2u);
    app.requestRedraw();
    app.step();
    // This is the only present of the whole test: the earlier frames ran with drawing off, and a
    // requested redraw is shown even at rate 0.
    EXPECT_EQ(backend.render.presents, 1);
}

// A loop woken by a browser's animation frames: at 60 a second, and at 40 a second with
// jitter (a busy device). With half a frame of slack the wake-up nearest a frame's time
// runs it, and the game keeps 30 frames a second, never more.
TEST_F(PlatformApp, FrameSlackKeepsTheRateOnIrregularWakeUps) {
    struct Case {
        const char* name;
        double periodMs;
        double jitterMs;
    };
    for (const Case& c : {Case{"60 Hz", 1000.0 / 60, 0}, Case{"60 Hz, jittery", 1000.0 / 60, 3},
                          Case{"40 Hz, jittery", 25, 4}}) {
        SCOPED_TRACE(c.name);
        testing::FakeBackend clock;
        Application paced{clock, "/nonexistent", 7};
        paced.drawFrames = false;
        paced.frameSlackMs = 1000.0 / 30 / 2;
        int wakeUps = 0;
        for (double t = 0; t < 10000; t += c.periodMs, ++wakeUps) {
            // The offset cycles through minus, zero and plus the jitter. At 60 Hz with 3 ms the
            // gaps are about 19.7, 19.7 and 10.7 ms, so the wake-ups are uneven but the clock
            // still moves forward.
            clock.now = t + ((wakeUps % 3) - 1) * c.jitterMs;
            paced.step();
        }
        // Ten seconds at 30 frames a second are 300 frames, with one either way for the ends of
        // the run.
        EXPECT_GE(paced.frameCount(), 299u);
        EXPECT_LE(paced.frameCount(), 301u);
    }
    // The slack lets a frame run early, never two in one slack's time.
    testing::FakeBackend clock;
    Application early{clock, "/nonexistent", 7};
    early.drawFrames = false;
    early.frameSlackMs = 10;
    early.step();
    // The frame is due at 33.3 ms and may run up to 10 ms early, so from 23.3 on: 22.8 is too soon
    // and 23.8 runs it.
    clock.now = 1000.0 / 30 - 10.5;
    early.step();
    EXPECT_EQ(early.frameCount(), 1u);
    clock.now = 1000.0 / 30 - 9.5;
    early.step();
    EXPECT_EQ(early.frameCount(), 2u);
    clock.now += 1;
    early.step();
    EXPECT_EQ(early.frameCount(), 2u);
}

TEST_F(PlatformApp, RandomIsRepeatableForASeedAndBelowOne) {
    // The seed is the same and the backend is shared, so equal numbers show that each application
    // keeps its own generator state. Both draw once per round to stay in step.
    Application again(backend, "/nonexistent", 7);
    for (int i = 0; i < 1000; ++i) {
        const double r = app.random();
        EXPECT_GE(r, 0);
        EXPECT_LT(r, 1);
        EXPECT_EQ(r, again.random());
    }
}

TEST(PlatformAppLoading, HeadlessLoadsFourFilesAFrameThenCompletes) {
    // The process id keeps test runs at the same time out of each other's directory.
    const auto dir = std::filesystem::temp_directory_path() / ("pf-load-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir / "2x" / "ui");
    std::vector<std::string> arts;
    for (int i = 0; i < 6; ++i) {
        arts.push_back("ui/a" + std::to_string(i));
        // The temporary stream closes at the end of the statement, so each file has its full 100
        // bytes before loading begins. The contents are no real PNG; the progress depends only on
        // the sizes.
        std::ofstream(dir / "2x" / (arts.back() + ".png")) << std::string(100, 'x');
    }
    testing::FakeBackend backend;  // scale 2: the 2x set
    Application app(backend, dir.string(), 1);
    app.drawFrames = false;
    std::vector<double> loaded;
    int completes = 0;
    app.loaderInfo().addEventListener(EventType::PROGRESS, ListenerKey{nullptr, "p"}, [&](Event& e) {
        auto& p = static_cast<ProgressEvent&>(e);
        EXPECT_EQ(p.bytesTotal, 600);
        loaded.push_back(p.bytesLoaded);
    });
    app.loaderInfo().addEventListener(EventType::COMPLETE, ListenerKey{nullptr, "c"},
                                      [&](Event&) { ++completes; });
    app.startContentLoading(arts);
    // The first frame loads four files and reports 400 bytes, the second loads the other two and
    // reports 600. The further frames leave time for the completion and would expose a second one.
    for (int i = 0; i < 4; ++i) app.runFrame();
    EXPECT_EQ(loaded, (std::vector<double>{400, 600}));
    EXPECT_EQ(completes, 1);
    EXPECT_TRUE(app.contentLoaded());
    EXPECT_EQ(backend.render.loaded.size(), 6u);
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace pf
