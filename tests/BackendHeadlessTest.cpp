/*
 * Checks that pf::HeadlessBackend runs on a clock and an input queue moved by its caller: time
 * passes through advanceFrame, waitUntil and advance, and events go in by inject and come out by
 * pollEvents.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/backend/headless/HeadlessBackend.h"

using Kind = pf::InputEvent::Kind;

TEST(BackendHeadlessTest, ClockMovesOnlyWhenToldAndNeverBack) {
    pf::HeadlessBackend b;
    EXPECT_EQ(b.nowMs(), 0);
    b.advanceFrame();
    b.advanceFrame();
    b.advanceFrame();
    // One frame is a third of 100 ms; frames rounded to whole milliseconds would add up to 99.
    EXPECT_DOUBLE_EQ(b.nowMs(), 100);
    b.waitUntil(250);
    EXPECT_DOUBLE_EQ(b.nowMs(), 250);
    b.waitUntil(100);
    EXPECT_DOUBLE_EQ(b.nowMs(), 250);
    // A negative step leaves the clock alone.
    b.advance(-5);
    EXPECT_DOUBLE_EQ(b.nowMs(), 250);
}

TEST(BackendHeadlessTest, InjectedEventsArriveOnceInOrder) {
    pf::HeadlessBackend b;
    b.inject({Kind::TouchBegin, 10, 20, 1});
    b.inject({Kind::KeyDown, 0, 0, 0, 37});
    b.inject({Kind::TouchEnd, 11, 21, 1});
    std::vector<pf::InputEvent> got = b.pollEvents();
    ASSERT_EQ(got.size(), 3u);
    EXPECT_EQ(got[0].kind, Kind::TouchBegin);
    EXPECT_EQ(got[0].x, 10);
    EXPECT_EQ(got[1].keyCode, 37);
    EXPECT_EQ(got[2].kind, Kind::TouchEnd);
    // Polling empties the queue.
    EXPECT_TRUE(b.pollEvents().empty());
}

TEST(BackendHeadlessTest, RendererMatchesTheScreenSize) {
    pf::HeadlessBackend b(800, 450);
    EXPECT_EQ(b.screenWidth(), 800);
    EXPECT_EQ(b.renderer().outputWidth(), 800);
    EXPECT_EQ(b.renderer().outputHeight(), 450);
    EXPECT_TRUE(b.headless());
}
