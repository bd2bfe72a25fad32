/*
 * Checks that a race can be run again from its recorded controls alone, and that the recording
 * survives being packed. A reference race yields an outcome with its controls and a pose for each
 * frame; replayRun is fed those controls and its poses are compared with the first set. Further
 * tests alter the controls, pack and unpack them as bytes and as Base64 text, and tie each course
 * to a hash of its own.
 */
#include <box2d/box2d.h>
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "code/BuildSettings.h"
#include "code/courses/CourseHash.h"
#include "code/courses/LevelStore.h"
#include "code/race/Race.h"
#include "code/race/RunControls.h"
#include "code/race/RunReplay.h"
#include "code/race/Truck.h"
#include "code/state/Controls.h"
#include "screens/counter.h"
#include "tools/race-sim/RaceSim.h"

namespace tractor {
namespace {

// Where the player's tractor stood after a frame's step: chassis and both wheels, metres
// and radians, exactly as Box2D holds them.
using Pose = std::vector<float>;

// Nine floats in a fixed order: x, y and angle for the chassis, then the back wheel, then the
// front wheel. Poses are compared as whole vectors without tolerance, so both sides must be built
// here.
Pose poseOf(const Race& race) {
    const Truck& t = *race.masina;
    Pose p;
    for (const b2Body* b : {t.bodyB, t.backWheel, t.frontWheel}) {
        p.push_back(b->GetPosition().x);
        p.push_back(b->GetPosition().y);
        p.push_back(b->GetAngle());
    }
    return p;
}

// The catalogue is read once, on the first call, and shared by the replays. The check on the
// stored result runs at every call, so a failed load shows up in each test that uses the library.
pf::Library& library() {
    static pf::Library lib(BuildSettings::ASSET_DIR);
    static const bool read = lib.loadCatalogue();
    EXPECT_TRUE(read);
    return lib;
}

struct Raced {
    racesim::RaceOutcome outcome;
    std::vector<Pose> poses;
};

Raced raceWithReference(int level, int car) {
    Raced r;
    racesim::RaceSetup setup;
    setup.level = level;
    setup.car = car;
    setup.assetDir = BuildSettings::ASSET_DIR;
    // The observer holds a reference to the local r, which is sound because runRace finishes
    // before r is returned.
    setup.observe = [&r](const Race& race, const Controls&, long) { r.poses.push_back(poseOf(race)); };
    r.outcome = racesim::runRace(setup);
    return r;
}

// The reference driver's race of every course with every tractor, raced again from its
// recorded controls alone: the same result in the same frame, and the tractor in the same
// place in every frame to the last bit.
TEST(RunReplay, RacesTheRecordedControlsIntoTheSameRaceOnEveryCourse) {
    for (int level = 1; level <= static_cast<int>(LevelStore::lastLevel); ++level) {
        for (int car = 0; car < 4; ++car) {
            const Raced original = raceWithReference(level, car);
            // A race that ended in an error has nothing worth replaying, so the whole test stops.
            ASSERT_NE(original.outcome.result, "error");
            std::vector<Pose> poses;
            const ReplayOutcome again = replayRun(library(), level, car, original.outcome.controls,
                                                  [&poses](const Race& race, std::size_t frame) {
                                                      // Frame 0 is left out, so that poses[0] belongs to
                                                      // frame 1 on both sides; one extra pose would shift
                                                      // every comparison.
                                                      if (frame > 0) poses.push_back(poseOf(race));
                                                      return true;
                                                  });
            const std::string what = "level " + std::to_string(level) + " car " + std::to_string(car);
            if (original.outcome.result == "win") {
                EXPECT_EQ(again.result, ReplayOutcome::Result::win) << what;
                // The winning frame must be the last one recorded, neither earlier nor after the
                // controls run out.
                EXPECT_EQ(again.endFrame, original.outcome.controls.frames.size()) << what;
            } else if (original.outcome.result == "lost") {
                EXPECT_EQ(again.result, ReplayOutcome::Result::lost) << what;
                EXPECT_EQ(again.reason, original.outcome.reason) << what;
            }
            // The loop below indexes both lists by the same number, so their lengths must agree
            // first.
            ASSERT_EQ(poses.size(), original.poses.size()) << what;
            for (std::size_t f = 0; f < poses.size(); ++f) {
                ASSERT_EQ(poses[f], original.poses[f]) << what << " frame " << f + 1;
            }
        }
    }
}

// The replay starts the race where the recording says the countdown ended; the game's
// countdown clip ends it at its last frame.
TEST(RunReplay, TheRecordedCountdownEndsWhereTheGamesDoes) {
    const Raced r = raceWithReference(1, 0);
    const auto& f = r.outcome.controls.frames;
    std::size_t firstStarted = 0;
    while (firstStarted < f.size() && !(f[firstStarted] & RunControls::kStarted)) ++firstStarted;
    // The index counts from 0, so a first started frame at index i answers to a startFrame of i +
    // 2. If no frame carried the flag, the index would stop at the number of frames.
    EXPECT_EQ(firstStarted + 2, static_cast<std::size_t>(counter::startFrame));
}

TEST(RunReplay, AlteredControlsOrAStrangeRunDoNotWinWhereTheRunDid) {
    const Raced r = raceWithReference(1, 0);
    ASSERT_EQ(r.outcome.result, "win");
    const RunControls& won = r.outcome.controls;

    RunControls braking = won;
    // Replaces 120 frames, four seconds at 30 frames a second, and drops whatever other controls
    // were held in them.
    for (std::size_t i = 300; i < 420; ++i) braking.frames[i] = RunControls::kStarted | RunControls::kDown;
    const ReplayOutcome slower = replayRun(library(), 1, 0, braking);
    // The altered run may still win, but not in the very frame where the original did.
    EXPECT_FALSE(slower.result == ReplayOutcome::Result::win && slower.endFrame == won.frames.size());

    RunControls restarted = won;
    // A frame of 0 drops the started flag in the middle of the run, which makes the recording
    // invalid rather than merely slower.
    restarted.frames[400] = 0;
    EXPECT_EQ(replayRun(library(), 1, 0, restarted).result, ReplayOutcome::Result::badRun);
    // The winning controls are passed unaltered here, so the refusal comes from the level; the
    // next line does the same with a tractor beyond 0 to 3.
    EXPECT_EQ(replayRun(library(), 21, 0, won).result, ReplayOutcome::Result::badRun);
    EXPECT_EQ(replayRun(library(), 1, 4, won).result, ReplayOutcome::Result::badRun);
}

TEST(RunControls, TheCompactFormRoundTripsAndIsSmall) {
    const Raced r = raceWithReference(3, 1);
    const std::vector<std::uint8_t> bytes = encodeControls(r.outcome.controls);
    // The reference driver changes its controls every few frames; a player holds them longer.
    EXPECT_LT(bytes.size(), r.outcome.controls.frames.size() / 2);
    const auto back = decodeControls(bytes);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->frames, r.outcome.controls.frames);
    const auto text = fromBase64(toBase64(bytes), 1 << 16);
    ASSERT_TRUE(text);
    EXPECT_EQ(*text, bytes);
    // Frames become milliseconds at 30 a second, and the added 15 rounds to the nearest: 50 frames
    // give 50015 / 30 = 1667.
    EXPECT_EQ(r.outcome.controls.raceMs(),
              (static_cast<std::int64_t>(r.outcome.controls.startedFrames()) * 1000 + 15) / 30);
}

TEST(RunControls, RefusesWhatIsNotTheCompactForm) {
    struct Case {
        const char* what;
        std::vector<std::uint8_t> bytes;
    };
    const Case cases[] = {
        {"a short run in the long form", {0x70, 2}},
        {"a length cut short", {0x70, 0x80}},
        {"a long run without its length", {0x70}},
        {"a length too long to be a number", {0x70, 0xff, 0xff, 0xff, 0xff, 0x7f}},
        {"more frames than the longest run", {0x70, 0xff, 0x7f}},
        {"two runs together too long", {0x60, 0xa0, 0x1b, 0x70, 0xa0, 0x1b}},
    };
    for (const Case& c : cases) EXPECT_FALSE(decodeControls(c.bytes)) << c.what;
    // No bytes at all is a valid recording; an empty optional is kept for input that is refused.
    EXPECT_TRUE(decodeControls({}));
    // The first byte alone stands for three frames of 0x11, while the second takes its length, 5,
    // from the byte after it.
    const auto three = decodeControls({0x51, 0x72, 5});
    ASSERT_TRUE(three);
    EXPECT_EQ(three->frames, (std::vector<std::uint8_t>{0x11, 0x11, 0x11, 0x12, 0x12, 0x12, 0x12, 0x12}));

    // Length, padding and alphabet must all be right. Leftover bits must be zero too: QUF= differs
    // from the accepted QUE= only in bits that the padding discards, so one byte sequence has one
    // text.
    for (const char* text : {"A", "AB=A", "A===", "AB!D", "QQ==QQ==", "QR==", "QUF="}) {
        EXPECT_FALSE(fromBase64(text, 100)) << text;
    }
    // Eight characters without padding hold six bytes, one more than the limit.
    EXPECT_FALSE(fromBase64("QUFBQUFB", 5)) << "longer than allowed";
    EXPECT_EQ(*fromBase64("QUE=", 100), (std::vector<std::uint8_t>{'A', 'A'}));
}

TEST(CourseHash, EachCourseHasItsOwnAndNoneHasNone) {
    std::set<std::string> seen;
    for (std::uint32_t n = 1; n <= LevelStore::lastLevel; ++n) {
        const std::string h = courseHash(n);
        EXPECT_EQ(h.size(), 32u);
        // insert reports false for a value already in the set, so two courses sharing a hash are
        // caught here.
        EXPECT_TRUE(seen.insert(h).second) << n;
        EXPECT_EQ(levelOfCourse(h), n);
    }
    EXPECT_EQ(courseHash(0), "");
    EXPECT_EQ(courseHash(LevelStore::lastLevel + 1), "");
    // Levels count from 1, which leaves 0 free to mean that no course has this hash.
    EXPECT_EQ(levelOfCourse("00000000000000000000000000000000"), 0u);
}

}  // namespace
}  // namespace tractor
