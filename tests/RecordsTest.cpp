/*
 * Checks medal targets, the byte form of a ghost run, and the records that keep a best time
 * together with its run. The runs are computed from formulas, so the tests need no game, and each
 * expected value can be worked out by hand. A run is encoded and decoded directly first; the
 * records tests then send the same bytes through an in-memory store. Saving there takes two steps,
 * filling a batch and writing it to the store, before a second Records object loads the result.
 * Damaged input is made by changing one thing in a form known to decode.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "code/courses/LevelStore.h"
#include "code/records/Ghost.h"
#include "code/records/Medals.h"
#include "code/records/Records.h"
#include "platform/backend/headless/MemoryStore.h"

namespace tractor {
namespace {

using Bytes = std::vector<std::uint8_t>;

using MapStore = pf::MemoryStore;

/// A run that drives right, bouncing, with wheels spinning through many turns.
GhostRun drivenRun(std::size_t frames, int car = 2) {
    GhostRun run;
    run.car = car;
    for (std::size_t f = 0; f < frames; ++f) {
        const double t = static_cast<double>(f);
        GhostFrame g;
        // The first part only sways within 25 degrees, while the two below turn about 30 degrees a
        // frame and wrap at 180. The second part goes from 164.3 at frame 11 to -164.4 at frame
        // 12, so the encoder has to cope with a jump in the number that is only a small turn.
        g[0] = {120 + 9.37 * t, 400 - 30 * std::sin(t / 20), 25 * std::sin(t / 33)};
        g[1] = {90 + 9.37 * t, 420 - 28 * std::sin(t / 20), std::fmod(31.3 * t, 360.0) - 180};
        g[2] = {160 + 9.37 * t, 421 - 31 * std::sin(t / 20), std::fmod(29.9 * t, 360.0) - 180};
        run.frames.push_back(g);
    }
    return run;
}

Bytes be(std::int32_t v) {
    // Going through unsigned keeps the shifts well defined for negative values; the highest byte
    // comes first, so -40 becomes ff ff ff d8.
    const auto u = static_cast<std::uint32_t>(v);
    return {static_cast<std::uint8_t>(u >> 24), static_cast<std::uint8_t>(u >> 16),
            static_cast<std::uint8_t>(u >> 8), static_cast<std::uint8_t>(u)};
}

/// The smallest difference between two angles, degrees.
double angleGap(double a, double b) {
    // Angles either side of the wrap count as close: 179.9 and -179.9 differ by 359.8, which gives
    // 0.2.
    double d = std::fmod(std::fabs(a - b), 360.0);
    return d > 180 ? 360 - d : d;
}

TEST(Medals, EachLevelsTargetsRiseFromGoldToBronzeAndEveryWinEarnsAStar) {
    for (int level = 1; level <= static_cast<int>(LevelStore::lastLevel); ++level) {
        SCOPED_TRACE(level);
        const auto t = medalTimes(level);
        ASSERT_TRUE(t);
        EXPECT_LT(t->goldMs, t->silverMs);
        EXPECT_LT(t->silverMs, t->bronzeMs);
        // A target time itself still earns its medal; one millisecond more drops to the next.
        EXPECT_EQ(medalFor(level, t->goldMs), Medal::gold);
        EXPECT_EQ(medalFor(level, t->goldMs + 1), Medal::silver);
        EXPECT_EQ(medalFor(level, t->bronzeMs), Medal::bronze);
        EXPECT_EQ(medalFor(level, t->bronzeMs + 1), Medal::none);
    }
    EXPECT_FALSE(medalTimes(0));
    EXPECT_FALSE(medalTimes(static_cast<int>(LevelStore::lastLevel) + 1));
    EXPECT_EQ(medalFor(99, 1000), Medal::none);
    EXPECT_EQ(starsFor(Medal::gold), 3);
    EXPECT_EQ(starsFor(Medal::silver), 2);
    EXPECT_EQ(starsFor(Medal::bronze), 1);
    // A win slower than bronze has no medal but still gets one star, the same as bronze.
    EXPECT_EQ(starsFor(Medal::none), 1);
}

TEST(GhostForm, ARunComesBackWithinItsStoredPrecisionWithoutDrift) {
    const GhostRun run = drivenRun(1600);
    const Bytes bytes = encodeGhost(run);
    ASSERT_FALSE(bytes.empty());
    // Held as plain doubles, the nine numbers of a frame would take 72 bytes; the form must stay
    // under 20 on average.
    EXPECT_LT(bytes.size(), 1600u * 20);
    const auto back = decodeGhost(bytes);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->car, 2);
    ASSERT_EQ(back->frames.size(), run.frames.size());
    for (std::size_t f = 0; f < run.frames.size(); f += 37) {
        for (std::size_t i = 0; i < 3; ++i) {
            // The tolerance is the same at frame 0 and frame 1591, so rounding errors that add up
            // from frame to frame would fail here.
            EXPECT_NEAR(back->frames[f][i].x, run.frames[f][i].x, 1.0 / 32 + 1e-9);
            EXPECT_NEAR(back->frames[f][i].y, run.frames[f][i].y, 1.0 / 32 + 1e-9);
            EXPECT_LE(angleGap(back->frames[f][i].rotation, run.frames[f][i].rotation), 0.005 + 1e-9);
        }
    }
    // Steps of 37 end at frame 1591, so the last frame, 1599, where any drift would be greatest,
    // is checked separately.
    const auto& last = back->frames.back()[0];
    EXPECT_NEAR(last.x, run.frames.back()[0].x, 1.0 / 32 + 1e-9);
}

TEST(GhostForm, RunsThatCannotBeStoredGiveNothing) {
    EXPECT_TRUE(encodeGhost(GhostRun{}).empty());
    // One frame over the limit gives an empty result, not a shortened run.
    EXPECT_TRUE(encodeGhost(drivenRun(GhostRun::kMaxFrames + 1)).empty());
    GhostRun jump = drivenRun(10);
    jump.frames[5][0].x += 5000;  // a teleport is no frame of a race
    EXPECT_TRUE(encodeGhost(jump).empty());
}

TEST(GhostForm, AnythingButAnExactFormIsRefused) {
    const Bytes good = encodeGhost(drivenRun(50));
    // The untouched bytes must decode, otherwise the refusals below would prove nothing.
    ASSERT_TRUE(decodeGhost(good));
    struct Case {
        const char* name;
        Bytes bytes;
    };
    // The edits follow the header's layout: magic from byte 0, version at 4, tractor at 5, frame
    // count at 6 and 7, then the frames from byte 8.
    Bytes badMagic = good;
    badMagic[0] ^= 0xff;
    Bytes badVersion = good;
    badVersion[4] = 9;
    Bytes badCar = good;
    badCar[5] = 7;
    Bytes longer = good;
    longer.push_back(0);
    Bytes countTooHigh = good;
    countTooHigh[6] = 0xff;
    Bytes noFrames = good;
    noFrames[6] = 0;
    noFrames[7] = 0;
    const std::vector<Case> cases = {
        {"empty", {}},
        {"cut short", Bytes(good.begin(), good.end() - 1)},
        {"header only", Bytes(good.begin(), good.begin() + 8)},
        {"magic", badMagic},
        {"version", badVersion},
        {"unknown tractor", badCar},
        {"trailing byte", longer},
        {"frame count beyond the bytes", countTooHigh},
        {"no frames", noFrames},
    };
    for (const Case& c : cases) EXPECT_FALSE(decodeGhost(c.bytes)) << c.name;
}

TEST(RecordsStore, ABestTimeAndItsRunAreKeptOnlyWhenBeaten) {
    Records r;
    EXPECT_FALSE(r.bestTime(1));
    // The result tells whether an earlier best was beaten, not whether the run was kept: this one
    // is stored although it returns false.
    EXPECT_FALSE(r.offer(1, 48000, drivenRun(100))) << "a first win is no beaten record";
    EXPECT_EQ(r.bestTime(1), 48000);
    ASSERT_TRUE(r.ghost(1));
    EXPECT_FALSE(r.offer(1, 48000.4, drivenRun(200))) << "the same time again";
    EXPECT_FALSE(r.offer(1, 49000, drivenRun(200)));
    // Each offered run has its own length, so the frame count shows which one is stored.
    EXPECT_EQ(r.ghost(1)->frames.size(), 100u);
    EXPECT_TRUE(r.offer(1, 47000, drivenRun(300)));
    EXPECT_EQ(r.bestTime(1), 47000);
    EXPECT_EQ(r.ghost(1)->frames.size(), 300u);
    EXPECT_FALSE(r.offer(0, 1000, drivenRun(10)));
    EXPECT_FALSE(r.offer(2, -5, drivenRun(10)));
    EXPECT_FALSE(r.bestTime(2));
}

TEST(RecordsStore, RecordsSurviveTheStoreAndOlderSavesHaveNone) {
    MapStore store;
    // A store holding only an unrelated key must load as no records, with the ghost switch at its
    // default, on.
    store.values["currentLevel"] = be(4);  // a save from before records
    Records fresh;
    fresh.load(store);
    EXPECT_FALSE(fresh.bestTime(1));
    EXPECT_FALSE(fresh.ghost(1));
    EXPECT_TRUE(fresh.ghostOn);

    Records r;
    r.offer(1, 48123, drivenRun(120, 1));
    // A time and its run are kept independently: a run too long to encode costs level 3 its ghost
    // but not its best time.
    r.offer(3, 51000, drivenRun(GhostRun::kMaxFrames + 1));  // time kept, run too long
    r.ghostOn = false;
    pf::StoreBatch batch;
    r.addTo(batch);
    store.write(batch);
    Records back;
    back.load(store);
    EXPECT_EQ(back.bestTime(1), 48123);
    ASSERT_TRUE(back.ghost(1));
    EXPECT_EQ(back.ghost(1)->car, 1);
    EXPECT_EQ(back.ghost(1)->frames.size(), 120u);
    EXPECT_EQ(back.bestTime(3), 51000);
    EXPECT_FALSE(back.ghost(3));
    EXPECT_FALSE(back.ghostOn);
}

TEST(RecordsStore, DamagedOrOutOfRangeValuesAreIgnored) {
    struct Case {
        const char* name;
        std::map<std::string, Bytes> values;
        // Keys as they would lie in the store; an empty `best` below means that no time may be
        // loaded.
        std::optional<double> best;
        bool ghost;
    };
    const Bytes ghost = encodeGhost(drivenRun(30));
    Bytes brokenGhost = ghost;
    // One missing byte is enough for the decoder to refuse the whole run.
    brokenGhost.pop_back();
    const std::vector<Case> cases = {
        {"negative time", {{"bestTime1", be(-40)}, {"ghost1", ghost}}, std::nullopt, false},
        {"zero time", {{"bestTime1", be(0)}}, std::nullopt, false},
        {"time beyond an hour", {{"bestTime1", be(3600001)}}, std::nullopt, false},
        {"three bytes", {{"bestTime1", Bytes{0, 1, 2}}}, std::nullopt, false},
        {"a ghost without a time", {{"ghost1", ghost}}, std::nullopt, false},
        {"a damaged ghost is dropped, the time stays",
         {{"bestTime1", be(50000)}, {"ghost1", brokenGhost}},
         50000,
         false},
        {"good", {{"bestTime1", be(50000)}, {"ghost1", ghost}}, 50000, true},
    };
    for (const Case& c : cases) {
        MapStore store;
        for (const auto& [k, v] : c.values) store.values[k] = v;
        // Every case also carries a bad switch value, which must leave the default in place
        // whatever happens to the time and the ghost.
        store.values["ghostOn"] = be(7);
        Records r;
        r.load(store);
        EXPECT_EQ(r.bestTime(1), c.best) << c.name;
        EXPECT_EQ(r.ghost(1) != nullptr, c.ghost) << c.name;
        EXPECT_TRUE(r.ghostOn) << c.name << ": a switch of 7 is no saved switch";
    }
}

}  // namespace
}  // namespace tractor
