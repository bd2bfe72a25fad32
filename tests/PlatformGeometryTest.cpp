/*
 * Checks the arithmetic under the display tree: converting points between nested clips, inverting
 * a matrix, measuring bounds, setting a size through the scales, and cutting outlines into
 * triangles. Conversions and sizes run from tables, one test per row, with the printers describing
 * a failing row. The other tests build small shapes whose results can be worked out by hand.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <ostream>
#include <string>

#include "platform/display/Clip.h"
#include "platform/display/Shape.h"
#include "platform/display/Triangulate.h"
#include "tests/CaseNames.h"

namespace pf {
namespace {

// Here x and y shift the rectangle inside the shape's own space; the shape's position stays unset,
// so a test can tell the two apart.
std::shared_ptr<Shape> box(double w, double h, double x = 0, double y = 0) {
    auto s = std::make_shared<Shape>();
    s->addRect(x, y, w, h, Color::rgb(0xffffff));
    return s;
}

struct Placement {
    double x, y, rotation, scaleX, scaleY;
};

// The local point is in the inner clip's space; the global one is the same point after the inner
// and then the outer placement.
struct ConversionCase {
    const char* label;
    Placement outer, inner;
    Point local, global;
};

// GoogleTest finds this through the argument's namespace, so it has to stay beside the type;
// otherwise a failing row is printed as raw bytes.
void PrintTo(const Placement& p, std::ostream* os) {
    *os << "at " << p.x << "," << p.y << " turned " << p.rotation << " scaled " << p.scaleX << "x"
        << p.scaleY;
}

void PrintTo(const ConversionCase& c, std::ostream* os) {
    *os << c.label << ": outer ";
    PrintTo(c.outer, os);
    *os << ", inner ";
    PrintTo(c.inner, os);
    *os << ", local " << c.local.x << "," << c.local.y << " -> global " << c.global.x << "," << c.global.y;
}

class PlatformCoordinates : public ::testing::TestWithParam<ConversionCase> {};

// Each placement scales first, then turns, then moves. In the flipped row, (2,3) is scaled to
// (-2,3) and the turn by -90 takes that to (3,2); turning before flipping would give (-3,-2).
TEST_P(PlatformCoordinates, LocalToGlobalAndBack) {
    const ConversionCase& c = GetParam();
    auto outer = std::make_shared<Clip>();
    auto inner = std::make_shared<Clip>();
    for (auto [o, p] : {std::pair{outer.get(), c.outer}, std::pair{inner.get(), c.inner}}) {
        o->x = p.x;
        o->y = p.y;
        o->rotation = p.rotation;
        o->scaleX = p.scaleX;
        o->scaleY = p.scaleY;
    }
    outer->addChild(inner);
    const Point g = inner->localToGlobal(c.local);
    EXPECT_NEAR(g.x, c.global.x, 1e-9) << c.label;
    EXPECT_NEAR(g.y, c.global.y, 1e-9) << c.label;
    // Starts from the table's global point, not from g, so an error in one direction cannot cancel
    // out in the other.
    const Point back = inner->globalToLocal(c.global);
    EXPECT_NEAR(back.x, c.local.x, 1e-9) << c.label;
    EXPECT_NEAR(back.y, c.local.y, 1e-9) << c.label;
}

// Rotation is clockwise on screen: +90 degrees takes the local x axis to the screen's down.
INSTANTIATE_TEST_SUITE_P(
    Table, PlatformCoordinates,
    ::testing::Values(
        ConversionCase{"translated", {10, 20, 0, 1, 1}, {5, 5, 0, 1, 1}, {1, 2}, {16, 27}},
        ConversionCase{"parent turned 90", {100, 0, 90, 1, 1}, {10, 0, 0, 1, 1}, {0, 0}, {100, 10}},
        ConversionCase{"parent turned 90, local x", {0, 0, 90, 1, 1}, {0, 0, 0, 1, 1}, {1, 0}, {0, 1}},
        ConversionCase{"parent scaled", {0, 0, 0, 2, 3}, {10, 10, 0, 1, 1}, {1, 1}, {22, 33}},
        ConversionCase{
            "child scaled in turned parent", {50, 50, 180, 1, 1}, {0, 0, 0, 2, 1}, {1, 1}, {48, 49}},
        ConversionCase{"turned by -90 and flipped", {0, 0, -90, -1, 1}, {0, 0, 0, 1, 1}, {2, 3}, {3, 2}},
        ConversionCase{
            "45 degrees", {0, 0, 45, 1, 1}, {0, 0, 0, std::sqrt(2.0), std::sqrt(2.0)}, {1, 0}, {1, 1}}),
    testnames::ByField<&ConversionCase::label>());

// The determinant is 0.5 * 0.25 - 1.5 * (-2) = 3.125, so an inverse exists; the tolerance only
// absorbs rounding.
TEST(PlatformGeometry, MatrixInverseUndoesIt) {
    Matrix m{0.5, 1.5, -2, 0.25, 7, -3};
    const Matrix id = m * m.inverted();
    EXPECT_NEAR(id.a, 1, 1e-12);
    EXPECT_NEAR(id.b, 0, 1e-12);
    EXPECT_NEAR(id.c, 0, 1e-12);
    EXPECT_NEAR(id.d, 1, 1e-12);
    EXPECT_NEAR(id.tx, 0, 1e-12);
    EXPECT_NEAR(id.ty, 0, 1e-12);
}

TEST(PlatformGeometry, BoundsHoldTransformedChildren) {
    auto root = std::make_shared<Clip>();
    root->x = 100;
    auto a = box(10, 10);
    a->x = -20;
    auto b = box(10, 20);
    b->x = 30;
    b->rotation = 90;  // covers x 10..30, y 0..10 in root
    root->addChild(a);
    root->addChild(b);
    // Measured in root's own space, so its x of 100 does not count. The children cover -20..-10
    // and 10..30, which makes one box from -20 to 30, the gap included.
    const Rect own = root->getBounds(root.get());
    EXPECT_DOUBLE_EQ(own.x, -20);
    EXPECT_DOUBLE_EQ(own.width, 50);
    EXPECT_DOUBLE_EQ(own.height, 10);
    // With no target space the root's own position counts too: 100 - 20 = 80.
    EXPECT_DOUBLE_EQ(root->getBounds(nullptr).x, 80);
    EXPECT_DOUBLE_EQ(root->width(), 50);
}

struct SizeCase {
    double rotation, scaleX, scaleY;
    double target;
};

void PrintTo(const SizeCase& c, std::ostream* os) {
    *os << "turned " << c.rotation << ", scaled " << c.scaleX << "x" << c.scaleY << ", set to " << c.target;
}

class PlatformSizeSetters : public ::testing::TestWithParam<SizeCase> {};

// Once turned, both scales feed each dimension: at 30 degrees the 40 x 10 box is 40 * cos 30 + 10
// * sin 30, about 39.6, wide in its parent. The setter therefore has to solve for the size seen
// from outside, not just divide by the shape's own width.
TEST_P(PlatformSizeSetters, BoundsInParentTakeTheSize) {
    const SizeCase& c = GetParam();
    for (bool setW : {true, false}) {
        // A fresh shape for each pass, because the setter changes the scales. The -5,-5 offset
        // keeps the origin off the corner, so the size cannot be mistaken for the far edge.
        auto s = box(40, 10, -5, -5);
        s->rotation = c.rotation;
        s->scaleX = c.scaleX;
        s->scaleY = c.scaleY;
        const double otherBefore = setW ? s->height() : s->width();
        if (setW) {
            s->setWidth(c.target);
            EXPECT_NEAR(s->width(), c.target, 1e-9) << "rotation " << c.rotation;
        } else {
            s->setHeight(c.target);
            EXPECT_NEAR(s->height(), c.target, 1e-9) << "rotation " << c.rotation;
        }
        // Unrotated, the other dimension is left alone.
        if (c.rotation == 0) {
            // In the row scaled -1 x 2, setting the width to 12 must leave the height at 20.
            EXPECT_NEAR(setW ? s->height() : s->width(), otherBefore, 1e-9);
        }
    }
}

// At 45 degrees the short side alone spans 10 * sin 45, about 7.07, so no change of scaleX by
// itself could bring the width down to 5. At 90 degrees the width comes from the short side, so
// scaleY has to give it.
INSTANTIATE_TEST_SUITE_P(Table, PlatformSizeSetters,
                         ::testing::Values(SizeCase{0, 1, 1, 80}, SizeCase{0, -1, 2, 12},
                                           SizeCase{90, 1, 1, 30}, SizeCase{30, 1, 1, 60},
                                           SizeCase{60, 1.5, 0.5, 25},
                                           SizeCase{45, 1, 1, 5},  // needs both scales shrunk
                                           SizeCase{-135, 2, 2, 100}),
                         [](const auto& info) {
                             // GoogleTest wants unique names of letters, digits and underscores,
                             // so all four fields go in and each number is spelled by the helper.
                             const SizeCase& c = info.param;
                             return "Turned" + testnames::number(c.rotation) + "_Scaled" +
                                    testnames::number(c.scaleX) + "x" + testnames::number(c.scaleY) + "_To" +
                                    testnames::number(c.target);
                         });

// The new scale is -1 * 40 / 20 = -2; taking it from the sizes alone would give +2 and lose the
// mirroring.
TEST(PlatformGeometry, SettingWidthKeepsAFlip) {
    auto s = box(20, 10);
    s->scaleX = -1;
    s->setWidth(40);
    EXPECT_DOUBLE_EQ(s->scaleX, -2);
}

// Sums absolute areas, so the winding of a triangle does not matter and overlapping ones add up
// instead of cancelling.
double triangleArea(const std::vector<Point>& p, const std::vector<int>& t) {
    double sum = 0;
    for (std::size_t i = 0; i + 2 < t.size(); i += 3) {
        const Point a = p[t[i]], b = p[t[i + 1]], c = p[t[i + 2]];
        sum += std::fabs((b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x)) / 2;
    }
    return sum;
}

TEST(PlatformGeometry, ConcaveOutlinesAreCoveredExactly) {
    // An L (area 3) in both windings, and a comb with two notches (area 8).
    const std::vector<std::vector<Point>> outlines = {
        {{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}},
        {{0, 2}, {1, 2}, {1, 1}, {2, 1}, {2, 0}, {0, 0}},
        {{0, 0}, {5, 0}, {5, 2}, {4, 2}, {4, 1}, {3, 1}, {3, 2}, {2, 2}, {2, 1}, {1, 1}, {1, 2}, {0, 2}},
    };
    const double areas[] = {3, 3, 8};
    for (std::size_t i = 0; i < outlines.size(); ++i) {
        const auto tris = triangulate(outlines[i]);
        // An outline of n points that does not cross itself splits into n - 2 triangles: 4 for the
        // L (12 indices) and 10 for the comb (30).
        EXPECT_EQ(tris.size(), (outlines[i].size() - 2) * 3);
        EXPECT_NEAR(triangleArea(outlines[i], tris), areas[i], 1e-12) << "outline " << i;
    }
}

}  // namespace
}  // namespace pf
