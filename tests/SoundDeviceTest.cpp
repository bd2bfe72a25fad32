/*
 * Checks sound playback at three levels: the arithmetic of position and end, a headless device on
 * a clock the test moves by hand, and the SDL mixer running in real time. On both devices a
 * playback's end reaches its COMPLETE listeners through dispatchEvents, so the tests call that
 * after time has passed and then count the reports. The SDL cases sleep between calls and are
 * skipped where no device opens.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "code/BuildSettings.h"
#include "platform/backend/PlaybackTiming.h"
#include "platform/backend/headless/HeadlessAudio.h"
#include "platform/backend/sdl/SdlAudio.h"
#include "tests/CaseNames.h"

namespace tractor {
namespace {

using pf::HeadlessChannel;

// --- The sound device -------------------------------------------------------------------

struct TimingCase {
    // The offset, elapsed time and expected position share one unit, on a sound 1000 long. The
    // text names the case in failures and in the test's own name.
    const char* what;
    double startAt;
    int loops;
    double elapsed;
    double position;
    bool ended;
};

class PlaybackTimingTable : public ::testing::TestWithParam<TimingCase> {};

TEST_P(PlaybackTimingTable, LoopsRepeatFromTheStartOffset) {
    const TimingCase& c = GetParam();
    // The playback starts at 500 on the clock, not 0, so a position reckoned from the clock's zero
    // would show up as wrong.
    const pf::PlaybackTiming t{1000, c.startAt, c.loops, 500};
    EXPECT_DOUBLE_EQ(t.positionAt(500 + c.elapsed), c.position) << c.what;
    EXPECT_EQ(t.endedAt(500 + c.elapsed), c.ended) << c.what;
}

// From offset 10 one pass lasts 990. After 995 the second pass is 5 in, at 10 + 5 = 15, and three
// passes end at 3 * 990 = 2970. A loop count of 0 still plays once.
INSTANTIATE_TEST_SUITE_P(
    SoundDevice, PlaybackTimingTable,
    ::testing::Values(TimingCase{"once, from the start", 0, 0, 250, 250, false},
                      TimingCase{"once, from an offset", 400, 1, 250, 650, false},
                      TimingCase{"once, played out", 400, 1, 600, 1000, true},
                      TimingCase{"second loop begins again at the offset", 10, 3, 995, 15, false},
                      TimingCase{"every loop played", 10, 3, 2970, 1000, true},
                      TimingCase{"offset past the end ends at once", 1200, 0, 0, 1000, true}),
    testnames::ByField<&TimingCase::what>());

class HeadlessSoundDevice : public ::testing::Test {
protected:
    double now = 0;
    // The device reads the clock through this function, so a test moves time by assigning to now.
    pf::HeadlessAudio audio{[this] { return now; }};
    int completes = 0;
    // The length is set before the sound is loaded and played. Every channel started here adds to
    // the same count of completes.
    std::shared_ptr<pf::SoundChannel> start(double startAt, int loops) {
        audio.setLength("s", 1000);
        auto channel = audio.play(audio.load("s"), startAt, loops, 0.5);
        channel->addEventListener(pf::EventType::COMPLETE, pf::ListenerKey{this, "c"},
                                  [this](pf::Event&) { ++completes; });
        return channel;
    }
};

// Two passes of 1000 end at 2000, so 1999 must still be silent. The second dispatch at 2000 shows
// that an end is reported once, and the stopped channel keeps the position 300 it had when it was
// cut.
TEST_F(HeadlessSoundDevice, OnlyAPlaybackThatRunsOutReportsItsEnd) {
    auto runsOut = start(0, 2);
    auto stopped = start(0, 2);
    now = 300;
    stopped->stop();
    now = 1999;
    audio.dispatchEvents();
    EXPECT_EQ(completes, 0);
    now = 2000;
    audio.dispatchEvents();
    audio.dispatchEvents();
    EXPECT_EQ(completes, 1);
    EXPECT_DOUBLE_EQ(stopped->position(), 300);
    EXPECT_DOUBLE_EQ(runsOut->position(), 1000);
}

// The clock moves far past both natural ends, so a report still pending after stopAll would be
// counted. The second sound stays at 500 + 100 = 600.
TEST_F(HeadlessSoundDevice, StopAllSilencesWithoutReports) {
    auto a = start(0, 1);
    auto b = start(500, 1);
    now = 100;
    audio.stopAll();
    now = 5000;
    audio.dispatchEvents();
    EXPECT_EQ(completes, 0);
    EXPECT_FALSE(a->playing());
    EXPECT_DOUBLE_EQ(b->position(), 600);
}

/// The real mixer on SDL's silent "dummy" driver, which plays at the speed of time.
TEST(SdlSoundDevice, PlaysFromAnOffsetAndReportsTheEndOnTheCallersThread) {
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    // SDL picks its driver when its audio starts, so the variable has to be set before this call.
    auto audio = pf::SdlAudio::open(std::string(tractor::BuildSettings::BUILD_DIR) + "/assets/sounds");
    if (!audio) GTEST_SKIP() << "no audio driver";
    auto coin = audio->load("Colect");
    ASSERT_TRUE(coin);
    EXPECT_FALSE(audio->load("NoSuchSound"));
    // The last 150 ms of the chime, twice.
    const double from = coin->length() - 150;
    auto tail = audio->play(coin, from, 2, 1);
    auto cut = audio->play(coin, 0, 1, 0.5);
    ASSERT_TRUE(tail && cut);
    // The mixer may already have moved on by now, so the position can be beyond the offset.
    EXPECT_GE(tail->position(), from);
    cut->stop();
    int completes = 0;
    tail->addEventListener(pf::EventType::COMPLETE, pf::ListenerKey{&completes, "c"},
                           [&](pf::Event&) { ++completes; });
    // Two passes of 150 ms take about 300 ms; the limit of 400 rounds, at least 4 seconds, keeps a
    // playback that never ends from hanging the test.
    for (int i = 0; i < 400 && tail->playing(); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        audio->dispatchEvents();
    }
    EXPECT_EQ(completes, 1);
    EXPECT_FALSE(cut->playing());
    EXPECT_DOUBLE_EQ(tail->position(), coin->length());
}

// The engine loop resampled by its channel effect, then its channel handed to a plain
// one-shot, which plays to its end as recorded.
TEST(SdlSoundDevice, APitchedLoopPlaysOnAndLeavesItsChannelPlain) {
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    auto audio = pf::SdlAudio::open(std::string(tractor::BuildSettings::BUILD_DIR) + "/assets/sounds");
    if (!audio) GTEST_SKIP() << "no audio driver";
    auto engine = audio->load("acc");
    auto coin = audio->load("Colect");
    ASSERT_TRUE(engine && coin);
    // The huge loop count keeps the engine sounding through all three pitch changes.
    auto loop = audio->play(engine, 10, 99999, 0.3);
    ASSERT_TRUE(loop);
    for (double rate : {1.6, 0.7, 1.2}) {
        loop->setPitch(rate, 1.1);
        std::this_thread::sleep_for(std::chrono::milliseconds(60));
        audio->dispatchEvents();
        EXPECT_TRUE(loop->playing()) << rate;
    }
    EXPECT_DOUBLE_EQ(loop->volume(), 0.3) << "the gain is on top of the volume, not in it";
    // Ends the loop before the chime starts, so that its channel is free to be taken again.
    audio->stopAll();
    auto chime = audio->play(coin, coin->length() - 100, 1, 1);
    ASSERT_TRUE(chime);
    int completes = 0;
    chime->addEventListener(pf::EventType::COMPLETE, pf::ListenerKey{&completes, "c"},
                            [&](pf::Event&) { ++completes; });
    for (int i = 0; i < 200 && chime->playing(); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        audio->dispatchEvents();
    }
    EXPECT_EQ(completes, 1);
}

}  // namespace
}  // namespace tractor
