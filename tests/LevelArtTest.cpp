#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "code/art/LevelArt.h"
#include "code/art/LevelArtGeometry.h"
#include "code/art/LevelLook.h"
#include "code/courses/LevelStore.h"
#include "platform/display/Shape.h"

namespace {

using tractor::LevelRecord;
using tractor::LevelStore;
namespace levelart = tractor::levelart;

class LevelArtLevels : public ::testing::TestWithParam<std::uint32_t> {
protected:
    void SetUp() override {
        art = tractor::buildLevelArt(GetParam());
        ASSERT_NE(art, nullptr);
    }
    const std::vector<LevelRecord>& records() const { return LevelStore::getLevel(GetParam()); }
    pf::Rect bgRect() const {
        const pf::DisplayObject* bg = art->getChildByName("bg");
        return {bg->x, bg->y, bg->width(), bg->height()};
    }
    std::shared_ptr<pf::Clip> art;
};

TEST_P(LevelArtLevels, PlanksAreDrawnWhereTheirBodiesLie) {
    auto* planks = art->childAs<pf::Shape>("course.planks");
    ASSERT_NE(planks, nullptr);
    std::vector<const LevelRecord*> terrain;
    for (const auto& r : records())
        if (r.name == "terrain") terrain.push_back(&r);
    ASSERT_EQ(planks->polygons().size(), terrain.size());
    for (std::size_t i = 0; i < terrain.size(); ++i) {
        const LevelRecord& r = *terrain[i];
        // The body's box, worked out here the way the physics turns it.
        const double a = r.rotation + pf::kPi / 2, c = std::cos(a), s = std::sin(a);
        const double w = r.width * 30, h = r.height * 30, cx = r.x * 30, cy = r.y * 30;
        const pf::Point body[4] = {{cx - w * c + h * s, cy - w * s - h * c},
                                   {cx + w * c + h * s, cy + w * s - h * c},
                                   {cx + w * c - h * s, cy + w * s + h * c},
                                   {cx - w * c - h * s, cy - w * s + h * c}};
        const auto& drawn = planks->polygons()[i].points;
        ASSERT_EQ(drawn.size(), 4u) << "plank " << i;
        for (int k = 0; k < 4; ++k) {
            EXPECT_NEAR(drawn[std::size_t(k)].x, body[k].x, 0.01) << "plank " << i << " corner " << k;
            EXPECT_NEAR(drawn[std::size_t(k)].y, body[k].y, 0.01) << "plank " << i << " corner " << k;
        }
    }
}

TEST_P(LevelArtLevels, StartMarkerStandsAboveTheStartPlank) {
    const pf::DisplayObject* marker = art->getChildByName("carPosition");
    ASSERT_NE(marker, nullptr);
    const levelart::GroundLine ground(records());
    const double surface = ground.topAt(marker->x);
    // Near the wall, above the track, and low enough to settle on it at once.
    EXPECT_GT(marker->x, records().front().x * 30 + 60);
    EXPECT_LT(marker->x, 400);
    EXPECT_LT(marker->y, surface - 10);
    EXPECT_GT(marker->y, surface - 120);
}

TEST_P(LevelArtLevels, CameraReachCoversEveryPlankAndTheArtCoversTheReach) {
    const pf::Rect bg = bgRect();
    const pf::Rect track = levelart::trackSpan(records());
    ASSERT_FALSE(track.empty());
    const double right = levelart::cameraRightReach(bg), bottom = levelart::cameraBottomReach(bg);
    EXPECT_LE(bg.x, track.x + 10);
    EXPECT_LE(bg.y, track.y);
    // The view climbs far enough over the highest plank that a tractor on it stays on a
    // 21:9 screen, whose top stop lies lower than bg's top by the stage's left offset;
    // courses that keep low keep the view's top at the symbol's origin.
    EXPECT_LE(bg.y, track.y - 330);
    if (track.y >= 330) {
        EXPECT_EQ(bg.y, 0);
    }
    // The view's right edge stops past the run-out's end, but not far beyond it.
    EXPECT_GE(right, track.x + track.width);
    EXPECT_LT(right, track.x + track.width + 200);
    // Over the lowest plank the tractor can still be held at mid-screen.
    EXPECT_GE(bottom, track.y + track.height + 150);
    // Whatever the camera may show, a little overshoot included, is drawn.
    const pf::Rect drawn = art->getChildByName("course")->getBounds(art.get());
    EXPECT_LE(drawn.x, bg.x - 200);
    EXPECT_LE(drawn.y, bg.y - 200);
    EXPECT_GE(drawn.x + drawn.width, right + 200);
    EXPECT_GE(drawn.y + drawn.height, bottom + 200);
}

TEST_P(LevelArtLevels, LibraryCreatesTheSymbol) {
    pf::Library library("/nonexistent");
    tractor::registerLevelArt(library);
    auto made = library.createAs<pf::Clip>("Level" + std::to_string(GetParam()));
    ASSERT_NE(made, nullptr);
    EXPECT_NE(made->getChildByName("bg"), nullptr);
    EXPECT_NE(made->getChildByName("carPosition"), nullptr);
    // The race's pictures are listed from a build without the ground: the same ones, in the
    // same order, as the whole picture shows.
    std::vector<std::string> shown;
    made->collectArt(shown);
    std::vector<std::string> once;
    for (const std::string& art : shown)
        if (std::find(once.begin(), once.end(), art) == once.end()) once.push_back(art);
    EXPECT_FALSE(once.empty());
    EXPECT_EQ(library.artOf("Level" + std::to_string(GetParam())), once);
}

// Rows of spikes are drawn over their boxes, pointing up away from the ground and a
// little higher than the box, and a warning sign stands on the ground before the first
// hazard; a course without spikes or mines has neither.
TEST_P(LevelArtLevels, SpikesAreDrawnOverTheirBoxesWithASignBefore) {
    const levelart::GroundLine ground(records());
    std::vector<std::array<pf::Point, 4>> spikes;
    double firstHazard = 1e9;
    for (const auto& r : records()) {
        if (r.name == "death") {
            spikes.push_back(levelart::recordCorners(r));
            for (const pf::Point& p : spikes.back()) firstHazard = std::min(firstHazard, p.x);
        }
        if (r.name == "Mina") firstHazard = std::min(firstHazard, r.x * 30 - r.width * 30);
    }
    auto* drawn = art->childAs<pf::Shape>("course.spikes");
    auto* signs = art->childAs<pf::Container>("course.hazardSigns");
    ASSERT_EQ(drawn != nullptr, !spikes.empty());
    ASSERT_EQ(signs != nullptr, firstHazard < 1e9);
    for (const auto& box : spikes) {
        double left = 1e9, right = -1e9, top = 1e9, bottom = -1e9;
        for (const pf::Point& p : box) {
            left = std::min(left, p.x), right = std::max(right, p.x);
            top = std::min(top, p.y), bottom = std::max(bottom, p.y);
        }
        double tip = 1e9, lowest = -1e9;
        int over = 0;
        for (const auto& polygon : drawn->polygons()) {
            const auto [lo, hi] = std::minmax_element(polygon.points.begin(), polygon.points.end(),
                                                      [](pf::Point a, pf::Point b) { return a.x < b.x; });
            if (lo->x < left - 3 || hi->x > right + 3) continue;
            ++over;
            for (const pf::Point& p : polygon.points)
                tip = std::min(tip, p.y), lowest = std::max(lowest, p.y);
        }
        EXPECT_GE(over, int((right - left) / 10)) << "spikes at x " << left;
        EXPECT_LT(tip, top - 3) << "spikes at x " << left << " point up, past their box";
        EXPECT_LT(lowest, bottom + 3) << "spikes at x " << left << " do not hang below their box";
    }
    if (!signs) return;
    ASSERT_GT(signs->numChildren(), 0);
    const pf::DisplayObject* first = signs->getChildAt(0);
    EXPECT_LT(first->x, firstHazard - 40);
    EXPECT_GT(first->x, firstHazard - 300);
    for (int k = 0; k < signs->numChildren(); ++k) {
        const pf::DisplayObject* sign = signs->getChildAt(k);
        EXPECT_NEAR(sign->y, ground.topAt(sign->x) + 4, 1) << "sign " << k << " stands on the ground";
    }
}

// Snow and frost lie on top of the planks of the courses whose look has them, never
// under the wood, and nowhere else.
TEST_P(LevelArtLevels, SnowLiesOnThePlanksOnlyWhereTheLookHasIt) {
    auto* cover = art->childAs<pf::Shape>("course.plankCover");
    ASSERT_EQ(cover != nullptr, tractor::levelart::levelLook(GetParam()).plankCoverDepth > 0);
    if (!cover) return;
    const levelart::GroundLine ground(records());
    EXPECT_GT(cover->polygons().size(), records().size() / 3);
    for (const auto& polygon : cover->polygons()) {
        double cx = 0, cy = 0;
        for (const pf::Point& p : polygon.points) cx += p.x / 4, cy += p.y / 4;
        EXPECT_LT(cy, ground.topAt(cx) + 0.5) << "snow at x " << cx;
        EXPECT_GT(cy, ground.topAt(cx) - 4) << "snow at x " << cx;
    }
}

INSTANTIATE_TEST_SUITE_P(AllLevels, LevelArtLevels,
                         ::testing::Range<std::uint32_t>(1, LevelStore::lastLevel + 1));

TEST(LevelArtGeometry, BackgroundStopsTheCameraWhereAsked) {
    // A course 6000 px long whose lowest plank reaches y 600.
    const pf::Rect track{0, 360, 6000, 240};
    const pf::Rect bg = levelart::backgroundRect(track);
    EXPECT_EQ(bg.x, 0);
    EXPECT_EQ(bg.y, 0);
    EXPECT_EQ(2 * bg.width, std::floor(2 * bg.width));
    EXPECT_NEAR(levelart::cameraRightReach(bg), 6060, 1);
    EXPECT_NEAR(levelart::cameraBottomReach(bg), 600 - 30 + 262.5 / 1.2, 1);
}

TEST(LevelArtGeometry, GroundFollowsTheHighestPlankTop) {
    // Two level planks with an upright step between them.
    LevelRecord wall, low, step, high;
    wall.name = low.name = step.name = high.name = "terrain";
    wall.type = low.type = step.type = high.type = "rectangle";
    wall.x = 0.3, wall.y = 9, wall.width = 5, wall.height = 0.1;
    low.x = 5, low.y = 15, low.width = 5, low.height = 0.1, low.rotation = -pf::kPi / 2;
    step.x = 10, step.y = 14.5, step.width = 0.5, step.height = 0.1, step.rotation = 0;
    high.x = 15, high.y = 14, high.width = 5, high.height = 0.1, high.rotation = -pf::kPi / 2;
    const levelart::GroundLine ground({wall, low, step, high});
    EXPECT_NEAR(ground.topAt(150), 15 * 30 - 3, 1e-6);
    EXPECT_NEAR(ground.topAt(450), 14 * 30 - 3, 1e-6);
    EXPECT_NEAR(ground.topAt(-500), 15 * 30 - 3, 1e-6);
    EXPECT_NEAR(ground.topAt(900), 14 * 30 - 3, 1e-6);
    EXPECT_NEAR(ground.highestIn(0, 600), 14 * 30 - 3, 1e-6);
}

TEST(LevelArtGeometry, UnknownLevelHasMarkersOnly) {
    auto art = tractor::buildLevelArt(tractor::LevelStore::lastLevel + 1);
    EXPECT_EQ(art->getChildByName("course"), nullptr);
    EXPECT_NE(art->getChildByName("carPosition"), nullptr);
    EXPECT_NE(art->getChildByName("bg"), nullptr);
}

}  // namespace
