/*
 * Builds course records into Box2D bodies and level sprites on a headless platform, then reads the
 * result back. Most tests hand draw_box a single record; the last two build whole courses through
 * constructLevel. Bodies land in the test's own world, while sprites go into main's level
 * container and crate pieces and pictured boards into the race's body lists. The container and the
 * race must therefore be in place before anything is built. Physics is in metres and sprites are
 * in pixels, at 30 pixels to the metre.
 */
#include <box2d/box2d.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <ostream>
#include <string>

#include "app/HeadlessPlatform.h"
#include "code/courses/LevelBuilder.h"
#include "code/race/BodyUserData.h"
#include "code/race/Race.h"
#include "code/shell/Main.h"
#include "platform/display/Clip.h"
#include "platform/display/Shape.h"

namespace tractor {
namespace {

// Crate piece art drawn at the divisors' multiple of the piece, as the real art is.
const char* kBuilderCatalogue = R"(<library>
  <symbol name="Key"><rect width="20" height="20"/></symbol>
  <symbol name="Boost"><rect width="20" height="20"/></symbol>
  <symbol name="Slow"><rect width="20" height="20"/></symbol>
  <symbol name="Mina"><rect width="20" height="20"/></symbol>
  <symbol name="boxTopL"><rect width="78" height="7.2"/></symbol>
  <symbol name="boxDownL"><rect width="78" height="7.2"/></symbol>
  <symbol name="boxTopLSmall"><rect width="17.55" height="19.2"/></symbol>
  <symbol name="boxDownLSmall"><rect width="17.55" height="19.2"/></symbol>
  <symbol name="boxTile1"><rect width="17.55" height="38.4"/></symbol>
  <symbol name="boxTile4"><rect width="17.55" height="38.4"/></symbol>
  <symbol name="boxTile2"><rect width="17.55" height="57.6"/></symbol>
  <symbol name="boxTile3"><rect width="17.55" height="57.6"/></symbol>
</library>)";

class LevelBuilder : public ::testing::Test {
protected:
    // A fatal failure here, such as a catalogue that does not parse, makes GoogleTest skip the
    // test body, so the tests can use main and world without checking them.
    void SetUp() override {
        platform = std::make_unique<HeadlessPlatform>(1920, 1080, "/nonexistent");
        app = &platform->app;
        ASSERT_TRUE(platform->readLibrary({kBuilderCatalogue})) << platform->error();
        main = std::make_shared<Main>(*app, GameServices{});
        // The container comes before the race because the race's constructor is handed it. Both
        // must be the ones draw_box reaches through main, or sprites and body lists would end up
        // where the tests do not look.
        main->levelContainer() = std::make_shared<pf::Clip>();
        main->race() = std::make_unique<Race>(1, main->levelContainer(), app->library());
        // Gravity points to +y, which is down, as on the display.
        world = std::make_unique<b2World>(b2Vec2(0, 10));
    }
    // Destroying the world frees its bodies, so it goes first, while main and its race still
    // exist. The race's lists hold plain body pointers, which must not be followed after this.
    void TearDown() override { world.reset(); }

    int bodyCount() const { return world->GetBodyCount(); }

    // Declared first so that it is destroyed last: app points into it and main is built on that
    // app.
    std::unique_ptr<HeadlessPlatform> platform;
    pf::Application* app = nullptr;
    std::shared_ptr<Main> main;
    std::unique_ptr<b2World> world;
};

struct RecordCase {
    const char* name;
    // Both an input to draw_box and the value expected back from the fixture; the fields below are
    // expectations only.
    bool sensor;
    b2BodyType type;
    bool tagged;  // has user data carrying the name
    bool sprite;  // a sprite was added to the level
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// RecordCase. Without it a failing case would be printed as raw bytes.
void PrintTo(const RecordCase& c, std::ostream* os) {
    *os << '"' << c.name << '"' << std::boolalpha << ": sensor " << c.sensor << ", "
        << (c.type == b2_dynamicBody ? "dynamic" : "static") << ", tagged " << c.tagged << ", sprite "
        << c.sprite;
}

// Takes the parameter through WithParamInterface, since the fixture already derives from Test and
// TestWithParam would add a second Test base.
class LevelRecords : public LevelBuilder, public ::testing::WithParamInterface<RecordCase> {};

TEST_P(LevelRecords, BecomeOneBodyAtTheOriginWithTheShapeInPlace) {
    const RecordCase c = GetParam();
    b2Body* body = main->levelBuilder().draw_box(*world, 3, 4, 2, 0.1, 1.0, c.name, c.sensor);
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(body->GetType(), c.type);
    EXPECT_EQ(body->GetPosition(), b2Vec2(0, 0));
    EXPECT_EQ(body->GetAngle(), 0);
    const BodyUserData* data = BodyUserData::of(body);
    ASSERT_EQ(data != nullptr, c.tagged);
    if (data) {
        EXPECT_EQ(data->name(), c.name);
    }
    EXPECT_EQ(main->levelContainer()->numChildren(), c.sprite ? 1 : 0);
    const b2Fixture* f = body->GetFixtureList();
    EXPECT_EQ(f->IsSensor(), c.sensor);
    EXPECT_FLOAT_EQ(f->GetRestitution(), 0.3f);
    EXPECT_FLOAT_EQ(f->GetFriction(), 0.2f);
    EXPECT_EQ(f->GetDensity(), 0);
    EXPECT_EQ(f->GetFilterData().groupIndex, 0);
    // The body sits at the origin unturned, so the shape's local coordinates are world metres and
    // its centroid is the record's own (3, 4).
    const auto* box = static_cast<const b2PolygonShape*>(f->GetShape());
    EXPECT_NEAR(box->m_centroid.x, 3, 1e-5);
    EXPECT_NEAR(box->m_centroid.y, 4, 1e-5);
    // Holds for the dynamic record too: a loose board goes into the pictured list, and this one is
    // left to crate pieces.
    EXPECT_TRUE(main->race()->bodies.dinamicObjects.empty());
}

// "Keys" and "key" pin down that pickup names match exactly: both bodies are tagged, but neither
// gets a sprite. The names also become test names, so they must be unique and made of letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(ByName, LevelRecords,
                         ::testing::Values(RecordCase{"terrain", false, b2_staticBody, true, false},
                                           RecordCase{"finish", true, b2_staticBody, true, false},
                                           RecordCase{"death", false, b2_staticBody, true, false},
                                           RecordCase{"Key", false, b2_staticBody, true, true},
                                           RecordCase{"Boost", true, b2_staticBody, true, true},
                                           RecordCase{"Slow", false, b2_staticBody, true, true},
                                           RecordCase{"Mina", false, b2_staticBody, true, true},
                                           // shown by a picture of its own, still seen by no contact rule
                                           RecordCase{"d", false, b2_dynamicBody, false, true},
                                           RecordCase{"Keys", false, b2_staticBody, true,
                                                      false},  // no pickup
                                           RecordCase{"key", false, b2_staticBody, true, false},
                                           RecordCase{"ab", false, b2_staticBody, false, false}),
                         // The record names themselves, as is: "Key" and "key" are different cases.
                         [](const auto& info) { return std::string(info.param.name); });

// A loose board is drawn where its box lies and its picture follows the body as it moves.
TEST_F(LevelBuilder, LooseBoardIsShownWhereItsBodyLiesAndFollowsIt) {
    b2Body* body = main->levelBuilder().draw_box(*world, 3, 4, 2, 0.1, 1.0, "d", false);
    ASSERT_EQ(main->race()->bodies.pictured.size(), 1u);
    const auto* picture = dynamic_cast<const pf::Shape*>(main->levelContainer()->getChildAt(0));
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(main->race()->bodies.pictured.front().picture.get(), picture);
    // Wherever the body goes and however it turns, the picture goes with it.
    body->SetTransform(b2Vec2(-1.5f, 0.5f), 0.7f);
    // The world is never stepped, so this call alone has to carry the new transform to the
    // picture. The box centre (3, 4), turned by 0.7 and shifted, lies near (-1.78, 5.49) m, which
    // is about pixel (-53.5, 164.8).
    main->race()->placeSprites();
    const auto* box = static_cast<const b2PolygonShape*>(body->GetFixtureList()->GetShape());
    // The wood (inside the outline) has the box's corners, where the body now has them.
    const auto& wood = picture->polygons().at(1).points;
    ASSERT_EQ(wood.size(), 4u);
    // Display rotation is in degrees, so it is turned to radians before the picture's points are
    // rotated and shifted into level pixels.
    const double turn = picture->rotation * pf::kPi / 180, c = std::cos(turn), s = std::sin(turn);
    for (int k = 0; k < 4; ++k) {
        const b2Vec2 corner = body->GetWorldPoint(box->m_vertices[k]);
        // Takes the nearest drawn corner, because the picture and the box need not list their
        // corners from the same starting point.
        double best = 1e9;
        for (const pf::Point& p : wood) {
            const double x = picture->x + p.x * c - p.y * s, y = picture->y + p.x * s + p.y * c;
            best = std::min(best, std::hypot(x - corner.x * 30, y - corner.y * 30));
        }
        EXPECT_LT(best, 0.05) << "corner " << k;
    }
}

TEST_F(LevelBuilder, PickupSpriteShowsTheRecordRotation) {
    // Record angles carry an extra quarter turn that the sprite must not show: of 0.5 + pi/2 only
    // 0.5 rad is left, which is 28.6479 degrees. The body's shape keeps the full angle.
    const double angle = 0.5 + pf::kPi / 2;
    b2Body* body = main->levelBuilder().draw_box(*world, 3, 4, 0.5, 0.2, angle, "Key", false);
    const pf::DisplayObject* sprite = main->levelContainer()->getChildAt(0);
    EXPECT_EQ(sprite, BodyUserData::of(body)->display.get());
    EXPECT_NEAR(sprite->rotation, 28.6479, 1e-3);
    EXPECT_DOUBLE_EQ(sprite->x, 90);
    EXPECT_DOUBLE_EQ(sprite->y, 120);
    EXPECT_EQ(sprite->name, "Key");
    EXPECT_TRUE(sprite->visible);
    // The normal of the box's +x side turns with the shape.
    const auto* box = static_cast<const b2PolygonShape*>(body->GetFixtureList()->GetShape());
    // SetAsBox puts the +x normal at index 1. The angle, about 2.07, is below pi, so atan2 returns
    // it without wrapping.
    EXPECT_NEAR(std::atan2(box->m_normals[1].y, box->m_normals[1].x), angle, 1e-6);
}

TEST_F(LevelBuilder, BoxRecordBuildsASixPieceCrateOverTheMetreSquare) {
    // A crate is several bodies, so there is no single one to return. The size 2 by 3, the angle
    // 1.0 and the sensor flag are passed to show that they are ignored: the pieces come out
    // upright, solid and one metre across in all.
    EXPECT_EQ(main->levelBuilder().draw_box(*world, 5, 4, 2, 3, 1.0, "Box", true), nullptr);
    ASSERT_EQ(main->race()->bodies.dinamicObjects.size(), 6u);
    EXPECT_EQ(bodyCount(), 6);
    b2AABB all;
    // Starts inside out, so the first Combine replaces both bounds.
    all.lowerBound.Set(1e9f, 1e9f);
    all.upperBound.Set(-1e9f, -1e9f);
    double mass = 0;
    int fixtures = 0;
    for (b2Body* b : main->race()->bodies.dinamicObjects) {
        EXPECT_EQ(b->GetType(), b2_dynamicBody);
        EXPECT_TRUE(b->IsAwake());
        EXPECT_EQ(b->GetAngle(), 0);
        const BodyUserData* d = BodyUserData::of(b);
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(d->name(), "box_tile");
        EXPECT_EQ(d->id, 0);
        mass += b->GetMass();
        for (b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext(), ++fixtures) {
            EXPECT_FALSE(f->IsSensor());
            all.Combine(f->GetAABB(0));
        }
    }
    // Six pieces plus the two blocks fixed to their host pieces.
    EXPECT_EQ(fixtures, 8);
    // Density 1 everywhere: the mass is the area, the square less its empty right strip.
    EXPECT_NEAR(mass, 1 - 0.1 * 0.8, 1e-4);
    // Half a metre either side of (5, 4). The tolerance leaves room for the thin skin Box2D adds
    // around polygons in their bounds.
    EXPECT_NEAR(all.lowerBound.x, 4.5, 0.02);
    EXPECT_NEAR(all.lowerBound.y, 3.5, 0.02);
    EXPECT_NEAR(all.upperBound.x, 5.5, 0.02);
    EXPECT_NEAR(all.upperBound.y, 4.5, 0.02);
    // The top plank's origin is the crate's top-left corner.
    EXPECT_NEAR(main->race()->bodies.dinamicObjects[0]->GetPosition().x, 4.5, 1e-5);
    EXPECT_NEAR(main->race()->bodies.dinamicObjects[0]->GetPosition().y, 3.5, 1e-5);
}

TEST_F(LevelBuilder, CratePiecesAreDrawnAtTheirOwnSize) {
    main->levelBuilder().draw_box(*world, 5, 4, 0, 0, 0, "Box", false);
    // Six piece sprites on the level; the two extra blocks ride on their host pieces.
    ASSERT_EQ(main->levelContainer()->numChildren(), 6);
    const pf::Container* top = dynamic_cast<const pf::Container*>(main->levelContainer()->getChildAt(0));
    ASSERT_NE(top, nullptr);
    // The art is divided by 2.6 across and 2.4 down: 78 by 7.2 becomes 30 by 3 pixels, or 1 by 0.1
    // m. The block's 17.55 by 19.2 becomes 6.75 by 8.
    const pf::Rect plank = top->getChildAt(0)->getBounds(main->levelContainer().get());
    EXPECT_NEAR(plank.width, 30, 1e-6);
    EXPECT_NEAR(plank.height, 3, 1e-6);
    const pf::DisplayObject* block = top->getChildAt(top->numChildren() - 1);
    EXPECT_EQ(block->name, "box_tile");
    const pf::Rect r = block->getBounds(main->levelContainer().get());
    // Measured in the level, yet not at the crate's corner, pixel (135, 105): the piece sprites
    // have not been moved to their bodies yet. The block hangs just under the 3 pixel plank.
    EXPECT_NEAR(r.x, 0, 1e-6);
    EXPECT_NEAR(r.y, 3, 1e-6);
    EXPECT_NEAR(r.width, 6.75, 1e-6);
    EXPECT_NEAR(r.height, 8, 1e-6);
}

TEST_F(LevelBuilder, CratesAreNumberedAcrossRaces) {
    main->levelBuilder().draw_box(*world, 5, 4, 0, 0, 0, "Box", false);
    EXPECT_EQ(BodyUserData::of(main->race()->bodies.dinamicObjects.front())->id, 0);
    // The next race: a new world and list, the same game object.
    world = std::make_unique<b2World>(b2Vec2(0, 10));
    // Replacing the world freed the first crate's bodies, so their pointers must leave the list
    // before the loop below walks it. The crate number is not kept in either, so it goes on to 1.
    main->race()->bodies.dinamicObjects.clear();
    main->levelBuilder().draw_box(*world, 5, 4, 0, 0, 0, "Box", false);
    for (b2Body* b : main->race()->bodies.dinamicObjects) EXPECT_EQ(BodyUserData::of(b)->id, 1);
}

TEST_F(LevelBuilder, FirstLevelIsPlanksAndAFinishLine) {
    // Set before constructLevel, which is given only the world and takes the course number from
    // main.
    main->currentLevel() = 1;
    main->constructLevel(*world);
    std::map<std::string, int> tags;
    for (b2Body* b = world->GetBodyList(); b; b = b->GetNext()) {
        EXPECT_EQ(b->GetType(), b2_staticBody);
        const BodyUserData* d = BodyUserData::of(b);
        ASSERT_NE(d, nullptr);
        ++tags[d->name()];
        if (d->name() == "finish") {
            EXPECT_TRUE(b->GetFixtureList()->IsSensor());
        }
    }
    EXPECT_EQ(bodyCount(), 191);
    EXPECT_EQ(tags, (std::map<std::string, int>{{"finish", 1}, {"terrain", 190}}));
    // Planks and the finish line add no sprites here.
    EXPECT_EQ(main->levelContainer()->numChildren(), 0);
    EXPECT_TRUE(main->race()->bodies.dinamicObjects.empty());
}

class LeftWall : public LevelBuilder, public ::testing::WithParamInterface<int> {};

// Every course begins with a solid upright wall: a ball thrown left at it bounces back
// instead of leaving the course.
TEST_P(LeftWall, IsSolidAndStopsWhatRollsBack) {
    main->currentLevel() = GetParam();
    main->constructLevel(*world);
    // The course's first record, so the first body made: last in the world's list.
    b2Body* first = world->GetBodyList();
    while (first && first->GetNext()) first = first->GetNext();
    ASSERT_NE(first, nullptr);
    const b2Fixture* wall = first->GetFixtureList();
    ASSERT_NE(wall, nullptr);
    const b2AABB box = wall->GetAABB(0);
    EXPECT_EQ(BodyUserData::of(first)->name(), "terrain");
    EXPECT_LT(box.lowerBound.x, 1.0) << "at the left end";
    EXPECT_FALSE(wall->IsSensor());
    EXPECT_GT(box.upperBound.y - box.lowerBound.y, 4.0) << "upright";

    b2BodyDef def;
    def.type = b2_dynamicBody;
    // Level with the wall's middle and 1 m to its right; with a radius of 0.3 the ball has 0.7 m
    // to go before it touches.
    def.position.Set(box.upperBound.x + 1, (box.lowerBound.y + box.upperBound.y) / 2);
    def.linearVelocity.Set(-20, 0);
    // At 20 m/s the ball covers 0.67 m in each step of 1/30 s, enough to jump a thin wall, so
    // continuous collision is asked for.
    def.bullet = true;
    b2Body* ball = world->CreateBody(&def);
    b2CircleShape round;
    round.m_radius = 0.3f;
    ball->CreateFixture(&round, 1);
    // One second in all, in which an unstopped ball would travel about 20 m left and end far
    // beyond the wall.
    for (int i = 0; i < 30; ++i) world->Step(1.0f / 30, 10, 10);
    EXPECT_GT(ball->GetPosition().x, box.upperBound.x) << "the ball went through the wall";
}

// Range leaves out its end, so this runs courses 1 to 10.
INSTANTIATE_TEST_SUITE_P(Levels, LeftWall, ::testing::Range(1, 11),
                         [](const auto& info) { return "Level" + std::to_string(info.param); });

}  // namespace
}  // namespace tractor
