#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "app/CourseView.h"
#include "code/courses/LevelStore.h"

namespace tractor {
namespace {

// The Harvest courses carry every pickup and hazard the builder knows, each set where it
// asks something of the driver. These check the placements against the ground they are
// set on, so a retuned plan cannot put a mine in a hollow or a crate in mid-air.

class HarvestCourse : public ::testing::TestWithParam<std::uint32_t> {
protected:
    const std::vector<LevelRecord>& records() const { return LevelStore::getLevel(GetParam()); }
    CourseView ground() const { return CourseView::of(records(), -10, -100, 400, 100); }
    std::vector<LevelRecord> named(const std::string& name) const {
        std::vector<LevelRecord> out;
        for (const LevelRecord& r : records()) {
            if (r.name == name) out.push_back(r);
        }
        return out;
    }
};

TEST_P(HarvestCourse, HasEveryKindOfThingBetweenItsWallAndItsGate) {
    const auto& all = records();
    ASSERT_GT(all.size(), 50u);
    EXPECT_TRUE(all.front().showLast.value_or(false));
    EXPECT_EQ(all.back().name, "finish");
    std::set<std::string> kinds;
    for (const LevelRecord& r : all) kinds.insert(r.name);
    for (const char* kind : {"Boost", "Key", "Slow", "Mina", "death", "Box"})
        EXPECT_TRUE(kinds.count(kind)) << kind;
    for (const LevelRecord& r : all) {
        const bool passThrough = r.name != "terrain" && r.name != "Box" && r.name != "d";
        EXPECT_EQ(r.sensor.value_or(false), passThrough) << r.name << " at x " << r.x;
        // The opponents start 4 and 5 m ahead of the player: their start is kept clear.
        if (r.name != "terrain") {
            EXPECT_GT(r.x, 16) << r.name;
        }
    }
}

TEST_P(HarvestCourse, ABoostComesBeforeALongClimb) {
    const CourseView g = ground();
    for (const LevelRecord& boost : named("Boost")) {
        const double here = g.surfaceY(boost.x);
        EXPECT_LT(g.highestBetween(boost.x, boost.x + 40), here - 3.5) << "boost at x " << boost.x;
    }
}

TEST_P(HarvestCourse, ARepairKeyComesAfterARoughStretch) {
    for (const LevelRecord& key : named("Key")) {
        int bumps = 0;
        for (const LevelRecord& r : named("terrain")) {
            if (r.x > key.x - 14 && r.x < key.x && 2 * r.width < 0.36) ++bumps;
        }
        EXPECT_GE(bumps, 18) << "key at x " << key.x;  // three small bumps of six planks
    }
}

TEST_P(HarvestCourse, HungPickupsAreWhereTheChassisPasses) {
    const CourseView g = ground();
    for (const char* name : {"Boost", "Key", "Slow"}) {
        for (const LevelRecord& p : named(name)) {
            const double above = g.surfaceY(p.x) - p.y;
            EXPECT_GT(above, 0.8) << name << " at x " << p.x;
            EXPECT_LT(above, 2.5) << name << " at x " << p.x;
        }
    }
}

// A mine waits on the brink of a crest, on the top or just over it, where a tractor
// coming up fast is light on its wheels.
TEST_P(HarvestCourse, MinesSitOnTheGroundAtTheBrinkOfACrest) {
    const CourseView g = ground();
    for (const LevelRecord& mine : named("Mina")) {
        const double here = g.surfaceY(mine.x);
        const double top = g.highestBetween(mine.x - 6, mine.x);
        // Its box reaches down into the tyres' way, its picture stands on the ground.
        EXPECT_NEAR(here - mine.y, 0.4, 0.05) << "mine at x " << mine.x;
        EXPECT_LT(here - top, 0.6) << "mine at x " << mine.x;
        EXPECT_GT(g.lowestBetween(mine.x - 16, mine.x) - top, 0.75) << "mine at x " << mine.x;
        EXPECT_GT(g.lowestBetween(mine.x, mine.x + 16) - here, 1.0) << "mine at x " << mine.x;
    }
}

TEST_P(HarvestCourse, SpikesLieDeepInANarrowTrench) {
    const CourseView g = ground();
    for (const LevelRecord& row : named("death")) {
        const double from = row.x - row.width, to = row.x + row.width;
        const double rim = g.surfaceY(from - 0.3);
        EXPECT_NEAR(g.surfaceY(to + 0.3), rim, 0.05) << "spikes at x " << row.x;
        // Their points lie well below the rims, on a floor the tyres roll over at speed.
        EXPECT_GT(row.y - row.height - rim, 0.6) << "spikes at x " << row.x;
        double open = 0;
        for (double x = from - 0.5; x < to + 0.5; x += 0.01) {
            if (g.surfaceY(x) > rim + 0.05) open += 0.01;
        }
        EXPECT_LT(open, 1.4) << "spikes at x " << row.x;
    }
}

TEST_P(HarvestCourse, CratesStandOnLevelGroundOrOnEachOther) {
    const CourseView g = ground();
    const auto crates = named("Box");
    for (const LevelRecord& c : crates) {
        const double floor = g.surfaceY(c.x);
        const double under = c.y + 0.5;
        const bool onGround = std::fabs(floor - under) < 0.05;
        const bool onCrate = std::any_of(crates.begin(), crates.end(), [&](const LevelRecord& o) {
            return std::fabs(o.x - c.x) < 1e-9 && std::fabs(o.y - 0.5 - under) < 0.05;
        });
        EXPECT_TRUE(onGround || onCrate) << "crate at x " << c.x << ", y " << c.y;
        EXPECT_NEAR(g.highestBetween(c.x - 0.5, c.x + 0.5), g.lowestBetween(c.x - 0.5, c.x + 0.5), 0.02)
            << "crate at x " << c.x;
    }
}

INSTANTIATE_TEST_SUITE_P(Harvest, HarvestCourse,
                         ::testing::Range(LevelStore::harvestFirstLevel, LevelStore::lastLevel + 1),
                         [](const ::testing::TestParamInfo<std::uint32_t>& info) {
                             return "Level" + std::to_string(info.param);
                         });

}  // namespace
}  // namespace tractor
