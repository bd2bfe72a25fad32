/*
 * Checks how a tractor is assembled from catalogue symbols into Box2D bodies and how it answers
 * the controls, frame by frame. A fixture loads a small in-memory catalogue, builds player or
 * opponent tractors in worlds of its own, and then reads back both the physics state and the
 * pieces placed on a shared level clip. Most control tests call getKeys without stepping the
 * world, so what they read is what the control step itself wrote. Lengths in the templates are
 * pixels and those in the world metres, at 30 pixels to the metre, with y pointing down.
 */
#include <box2d/box2d.h>
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>
#include <ostream>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "code/race/BodyUserData.h"
#include "code/race/Bot.h"
#include "code/race/RaceBodies.h"
#include "code/race/Truck.h"
#include "code/shell/Main.h"
#include "platform/display/Clip.h"
#include "platform/library/Library.h"
#include "tests/CaseNames.h"

namespace tractor {
namespace {

// Template geometry in pixels: a convex five-point chassis, wheel centres below it and
// mounting points inside it.
constexpr pf::Point kWheel1{-30, 30};
constexpr pf::Point kWheel2{30, 30};
constexpr pf::Point kBackJoint{-30, 5};
constexpr pf::Point kFrontJoint{30, 5};

// Builds the four symbols one tractor needs, all sharing the prefix tip: markers, chassis picture,
// front wheel and back wheel. The marker coordinates repeat the constants above, so the two must
// change together.
std::string tractorSymbols(const std::string& tip) {
    return "<symbol name=\"" + tip + R"(">
    <marker name="p1" x="-40" y="-20"/><marker name="p2" x="40" y="-20"/><marker name="p3" x="50" y="0"/>
    <marker name="p4" x="40" y="15"/><marker name="p5" x="-40" y="15"/>
    <marker name="wheel1" x="-30" y="30"/><marker name="wheel2" x="30" y="30"/>
    <marker name="backJoint" x="-30" y="5"/><marker name="frontJoint" x="30" y="5"/>
  </symbol>
  <symbol name=")" +
           tip + R"(Corp"><rect x="-40" y="-20" width="90" height="35"/><clip name="effectboost"/></symbol>
  <symbol name=")" +
           tip + R"(WheelFront"><rect x="-18" y="-18" width="36" height="36"/></symbol>
  <symbol name=")" +
           tip + R"(WheelBack" scaleX="3"><rect x="-15" y="-15" width="30" height="30"/></symbol>
)";
}

// Two tractor templates let a player and an opponent stand in one world. The explosion's clip has
// 50 frames, more than the 39 the mine test plays, so the explosion is seen to end before its
// frames run out.
std::string tractorCatalogue() {
    return "<library>" + tractorSymbols("Bot2") + tractorSymbols("Bot4") +
           R"(<symbol name="expMina"><clip name="anim" frames="50"/></symbol></library>)";
}

class TractorRig : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(library.loadCatalogueText(tractorCatalogue())); }
    // Tractors held by a test body are gone by now, since its locals are destroyed before
    // TearDown. Destroying a b2World frees its bodies and joints, so no b2Body pointer may be used
    // after the first line.
    void TearDown() override {
        worlds.clear();
        bodies.releaseAll();
    }

    // The reference stays valid when further worlds are added, because the vector holds pointers
    // and each world keeps its own heap address. Gravity is positive because y points down.
    b2World& newWorld(b2Vec2 gravity = b2Vec2(0, 10)) {
        worlds.push_back(std::make_unique<b2World>(gravity));
        return *worlds.back();
    }

    // Builds a tractor of type T at a position in metres. The order matters: the constructor only
    // receives the world, scale, level and library, and setProperties then supplies the template
    // and tuning. Of the fixed arguments, 26 comes back as the front suspension's motor force and
    // 24 as the back one's.
    template <class T = Truck>
    std::shared_ptr<T> tractor(b2World& world, const std::string& tip, b2Vec2 at = b2Vec2(10, 5),
                               double maxSpeed = 8, double acceleration = 0.1, double upgrade = 0) {
        auto t = std::make_shared<T>(&world, 30, level, library, bodies);
        t->setProperties(at, tip, maxSpeed, acceleration, 26, 24, upgrade);
        return t;
    }

    // Dereferences without a check, so use it only on bodies of a tractor, not on a plain body
    // such as the ground plank.
    static BodyUserData& data(b2Body* body) { return *BodyUserData::of(body); }

    // The path need not exist, because the symbols come from the catalogue text loaded in SetUp.
    pf::Library library{"/nonexistent"};
    // Tractors of one test share this clip. It starts empty for each test, as googletest builds a
    // fresh fixture every time, so child counts and indices can be checked exactly.
    std::shared_ptr<pf::Clip> level = std::make_shared<pf::Clip>();
    std::vector<std::unique_ptr<b2World>> worlds;
    RaceBodies bodies;
};

TEST_F(TractorRig, ChassisIsThePlayersOnlyForTheCurrentCar) {
    b2World& world = newWorld();
    auto player = tractor(world, "Bot2");
    auto opponent = tractor<Bot>(world, "Bot4");
    EXPECT_EQ(data(player->bodyB).name(), "Masina");
    EXPECT_FALSE(player->corpMasina->getChildByName("effectboost")->visible);
    EXPECT_EQ(data(opponent->bodyB).name(), "Bot");
    EXPECT_TRUE(opponent->corpMasina->getChildByName("effectboost")->visible);
    // A braced list needs a single element type, hence the cast of the opponent to its base.
    for (auto* t : {player.get(), static_cast<Truck*>(opponent.get())}) {
        EXPECT_EQ(data(t->bodyB).life, 50);
        EXPECT_FALSE(data(t->bodyB).finished);
        EXPECT_FALSE(data(t->bodyB).boost);
        EXPECT_EQ(data(t->frontWheel).name(), "Roata");
        EXPECT_EQ(data(t->backWheel).name(), "Roata");
    }
}

// Each pair is an upgrade level and the top speed expected from a base of 9.
class TractorUpgrade : public TractorRig, public ::testing::WithParamInterface<std::pair<double, double>> {};

TEST_P(TractorUpgrade, OnlyLevelThreeRaisesTheTopSpeed) {
    auto t = tractor(newWorld(), "Bot2", b2Vec2(10, 5), 9, 0.1, GetParam().first);
    // Level 3 turns 9 into 14, while 2 and 4 on either side leave it at 9, so a greater-or-equal
    // test on the level would fail here. The current cap, speed, has to start equal to maxSpeed.
    EXPECT_EQ(t->maxSpeed, GetParam().second);
    EXPECT_EQ(t->speed, GetParam().second);
}

INSTANTIATE_TEST_SUITE_P(Levels, TractorUpgrade,
                         ::testing::Values(std::pair{0.0, 9.0}, std::pair{2.0, 9.0}, std::pair{3.0, 14.0},
                                           std::pair{4.0, 9.0}));

TEST_F(TractorRig, WheelRadiusIsHalfTheSymbolsOwnWidth) {
    auto t = tractor(newWorld(), "Bot2");
    // The back wheel symbol carries a scale of its own; its unscaled 30 px count.
    EXPECT_FLOAT_EQ(t->frontWheel->GetFixtureList()->GetShape()->m_radius, 0.6f);
    // 30 px / 2 / 30 px per metre gives 0.5 m. Had the symbol's scaleX of 3 been counted, the
    // radius would be 1.5 m.
    EXPECT_FLOAT_EQ(t->backWheel->GetFixtureList()->GetShape()->m_radius, 0.5f);
}

TEST_F(TractorRig, LayoutFollowsTheTemplate) {
    const b2Vec2 at(100, 10);
    auto t = tractor(newWorld(), "Bot2", at);
    // The body list runs chassis, back wheel, front wheel, whereas the display list below has the
    // front wheel before the back one. Neither order can be derived from the other.
    EXPECT_EQ(bodies.dinamicObjects, (std::vector<b2Body*>{t->bodyB, t->backWheel, t->frontWheel}));
    ASSERT_EQ(level->numChildren(), 3);
    EXPECT_EQ(level->getChildAt(0), t->corpMasina.get());
    EXPECT_EQ(level->getChildAt(1), data(t->frontWheel).display.get());
    EXPECT_EQ(level->getChildAt(2), data(t->backWheel).display.get());
    EXPECT_EQ(t->bodyB->GetPosition(), at);
    // The wheel marker at x -30 px lies 1 m left of the chassis origin, so 100 - 1 = 99. In the
    // same way y is 10 + 30 / 30 = 11.
    EXPECT_NEAR(t->backWheel->GetPosition().x, 99, 1e-5);
    EXPECT_NEAR(t->frontWheel->GetPosition().x, 101, 1e-5);
    EXPECT_NEAR(t->frontWheel->GetPosition().y, 11, 1e-5);
    EXPECT_FLOAT_EQ(t->frontWheel->GetFixtureList()->GetFriction(), 5);
    EXPECT_FLOAT_EQ(t->backWheel->GetFixtureList()->GetFriction(), 10);
    EXPECT_FLOAT_EQ(t->bodyB->GetFixtureList()->GetFriction(), 1);
    EXPECT_FLOAT_EQ(t->frontWheel->GetAngularDamping(), 1);
    // This local count hides the fixture's member of the same name for the rest of the test.
    int bodies = 0;
    for (b2Body* b = t->_world->GetBodyList(); b; b = b->GetNext(), ++bodies) {
        EXPECT_EQ(b->GetType(), b2_dynamicBody);
        // Box2D never lets fixtures sharing a negative group index collide. That keeps a tractor's
        // overlapping parts from pushing each other apart, and lets whole tractors pass through
        // one another.
        EXPECT_EQ(b->GetFixtureList()->GetFilterData().groupIndex, -1);
        EXPECT_FLOAT_EQ(b->GetFixtureList()->GetRestitution(), 0);
    }
    // One chassis, two wheels and four suspension arms.
    EXPECT_EQ(bodies, 7);
    EXPECT_EQ(t->_world->GetJointCount(), 8);
}

TEST_F(TractorRig, ArmsKeepTheirEndsInMetresFromTheChassisOrigin) {
    auto t = tractor(newWorld(), "Bot2", b2Vec2(100, 10));
    // A set is used because the order of the world's body list is of no interest here. Two arms
    // with the same ends would collapse into one entry and leave the set too small.
    std::set<std::vector<double>> ends;
    for (b2Body* b = t->_world->GetBodyList(); b; b = b->GetNext()) {
        const BodyUserData& d = data(b);
        if (d.name() != "Suspensie") continue;
        ends.insert({d.capat1.x, d.capat1.y, d.capat2.x, d.capat2.y});
        // The arm lies between its two ends, in world space.
        EXPECT_NEAR(b->GetPosition().x, 100 + (d.capat1.x + d.capat2.x) / 2, 1e-4);
        EXPECT_NEAR(b->GetPosition().y, 10 + (d.capat1.y + d.capat2.y) / 2, 1e-4);
    }
    // Divides in double exactly as the expected ends require, since the set compares without a
    // tolerance. The back joint (-30, 5) becomes (-1, 0.1667).
    auto end = [](pf::Point a, pf::Point b) {
        return std::vector<double>{a.x / 30, a.y / 30, b.x / 30, b.y / 30};
    };
    // Each mounting point is tied to both wheels, so the arms cross under the chassis instead of
    // each serving only the nearer wheel.
    EXPECT_EQ(ends, (std::set<std::vector<double>>{end(kBackJoint, kWheel1), end(kFrontJoint, kWheel2),
                                                   end(kBackJoint, kWheel2), end(kFrontJoint, kWheel1)}));
}

TEST_F(TractorRig, SuspensionMotorsWaitForTheFirstControlStep) {
    auto t = tractor(newWorld(), "Bot2");
    for (auto* slider : {t->jointRoataSpate, t->jointRoataFata}) {
        EXPECT_TRUE(slider->IsLimitEnabled());
        EXPECT_TRUE(slider->IsMotorEnabled());
        // The axis points down from the chassis to the wheel, so a range of -0.2 to 0 lets the
        // wheel rise 0.2 m towards the chassis but never drop below its template position.
        EXPECT_FLOAT_EQ(slider->GetLowerLimit(), -0.2f);
        EXPECT_FLOAT_EQ(slider->GetUpperLimit(), 0);
        EXPECT_EQ(slider->GetMaxMotorForce(), 0);
        EXPECT_EQ(slider->GetBodyA(), t->bodyB);
    }
    // Axis from the mounting point towards the wheel; anchor on the chassis' mass centre.
    EXPECT_NEAR(t->jointRoataSpate->GetLocalAxisA().x, 0, 1e-6);
    EXPECT_NEAR(t->jointRoataSpate->GetLocalAxisA().y, 1, 1e-6);
    // The back joint's pixels in metres: -30 / 30 = -1 and 5 / 30 = 1/6.
    const b2Vec2 anchor = t->bodyB->GetWorldCenter() + b2Vec2(-1, 1.0f / 6);
    EXPECT_NEAR(t->jointRoataSpate->GetAnchorA().x, anchor.x, 1e-5);
    EXPECT_NEAR(t->jointRoataSpate->GetAnchorA().y, anchor.y, 1e-5);
    EXPECT_EQ(t->motor1->GetBodyA(), t->backWheel);
    EXPECT_EQ(t->motor2->GetBodyA(), t->frontWheel);
    EXPECT_TRUE(t->motor1->IsMotorEnabled());
    EXPECT_EQ(t->motor1->GetMaxMotorTorque(), 0);

    // A single step with no key pressed is enough to switch the suspension on; until then its
    // motors have no force to hold the chassis up.
    t->getKeys(false, false, false, false, false, false);
    EXPECT_EQ(t->jointRoataSpate->GetMaxMotorForce(), 24);
    EXPECT_EQ(t->jointRoataFata->GetMaxMotorForce(), 26);
    EXPECT_EQ(t->jointRoataFata->GetMotorSpeed(), 10);
}

TEST_F(TractorRig, SettlesOnTheGroundThroughAnotherTractor) {
    b2World& world = newWorld();
    b2BodyDef groundDef;
    b2Body* ground = world.CreateBody(&groundDef);
    b2PolygonShape plank;
    // SetAsBox takes half extents, so the plank is 100 m long and 0.2 m thick around y 7.
    plank.SetAsBox(50, 0.1f, b2Vec2(10, 7), 0);
    ground->CreateFixture(&plank, 0);
    auto first = tractor(world, "Bot2");
    auto second = tractor<Bot>(world, "Bot4");
    // Four seconds of simulated time, enough for the short drop to die out. Both tractors start at
    // the same spot, so any contact between them would throw them apart and break the x check
    // below.
    for (int i = 0; i < 120; ++i) world.Step(1.0f / 30, 10, 10);
    for (auto* t : {first.get(), static_cast<Truck*>(second.get())}) {
        // Wheels (r 0.6 and 0.5, 1 m below the chassis) rest on the plank top at y 6.9.
        EXPECT_NEAR(t->frontWheel->GetPosition().y, 6.3, 0.1);
        EXPECT_NEAR(t->bodyB->GetPosition().x, 10, 0.2);
    }
}

// Drive control.

TEST_F(TractorRig, AcceleratingPassesTheCapAfter81FramesAndStays) {
    auto t = tractor(newWorld(), "Bot2", b2Vec2(10, 5), 8, 0.1);
    // The cap is compared before the increment is added, so the speed can end one step beyond it:
    // about 8 after 80 frames, 8.1 after the 81st, then unchanged. Sums of 0.1 are inexact in
    // binary, hence the small tolerances.
    for (int frame = 1; frame <= 80; ++frame) {
        t->getKeys(true, false, false, false, false, false);
        ASSERT_LE(t->wheelSpeed, 8) << frame;
        ASSERT_FLOAT_EQ(t->frontWheel->GetAngularVelocity(), static_cast<float>(t->wheelSpeed));
        ASSERT_FLOAT_EQ(t->backWheel->GetAngularVelocity(), static_cast<float>(t->wheelSpeed));
    }
    t->getKeys(true, false, false, false, false, false);
    EXPECT_GT(t->wheelSpeed, 8);
    EXPECT_NEAR(t->wheelSpeed, 8.1, 1e-9);
    t->getKeys(true, false, false, false, false, false);
    EXPECT_NEAR(t->wheelSpeed, 8.1, 1e-9);
}

// One control step from a given wheel speed. The two results differ only when no pedal is pressed,
// as the wheels are then left alone.
struct PedalCase {
    double wheelSpeed;
    bool accelerate, brake;
    double commanded;  // the wheels' angular velocity after the frame
    double after;      // wheelSpeed after the frame
};

// googletest finds this by argument-dependent lookup, so it must stay in the namespace of
// PedalCase.
void PrintTo(const PedalCase& c, std::ostream* os) {
    *os << "wheel speed " << c.wheelSpeed << std::boolalpha << ", accelerate " << c.accelerate << ", brake "
        << c.brake << " -> wheels commanded " << c.commanded << ", wheel speed " << c.after;
}

class TractorPedals : public TractorRig, public ::testing::WithParamInterface<PedalCase> {};

TEST_P(TractorPedals, CommandTheWheels) {
    const PedalCase c = GetParam();
    auto t = tractor(newWorld(), "Bot2", b2Vec2(10, 5), 8, 0.1);
    t->wheelSpeed = c.wheelSpeed;
    // A spin of 7 matches no commanded value in the cases, so a wheel still at 7 afterwards was
    // not written to.
    t->frontWheel->SetAngularVelocity(7);
    t->backWheel->SetAngularVelocity(7);
    t->getKeys(c.accelerate, c.brake, false, false, false, false);
    EXPECT_NEAR(t->wheelSpeed, c.after, 1e-9);
    EXPECT_NEAR(t->frontWheel->GetAngularVelocity(), c.commanded, 1e-6);
    EXPECT_NEAR(t->backWheel->GetAngularVelocity(), c.commanded, 1e-6);
}

// With both pedals the brake acts first. From 5 it stops the wheels at 0 and accelerating then
// gives 0.1; from -1 it leaves them in reverse, and accelerating then stops them at 0.
INSTANTIATE_TEST_SUITE_P(Cases, TractorPedals,
                         ::testing::Values(PedalCase{5, false, true, 0, 0},        // brake stops forward spin
                                           PedalCase{0, false, true, -0.1, -0.1},  // then reverses
                                           PedalCase{-2, true, false, 0, 0},       // and the other way
                                           PedalCase{5, true, true, 0.1,
                                                     0.1},                   // both: brake, then accelerate
                                           PedalCase{-1, true, true, 0, 0},  //
                                           PedalCase{-8, false, true, -8, -8},  // reverse cap
                                           PedalCase{3, false, false, 7, 3}),   // free wheels keep their spin
                         [](const auto& info) {
                             const PedalCase& c = info.param;
                             const char* pedals = c.accelerate && c.brake ? "_Both"
                                                  : c.accelerate          ? "_Accelerate"
                                                  : c.brake               ? "_Brake"
                                                                          : "_Free";
                             // Test names must be unique within the suite, and two cases start
                             // from 5, so the pedals are part of the name.
                             return "From" + testnames::number(c.wheelSpeed) + pedals;
                         });

TEST_F(TractorRig, ReleasedPedalsFreeTheWheelMotors) {
    auto t = tractor(newWorld(), "Bot2");
    // The motor torque is already 0 on a new tractor, so values other than 0 are set first to show
    // that the step really resets them.
    t->motor1->SetMaxMotorTorque(5);
    t->motor2->SetMotorSpeed(3);
    t->getKeys(false, false, false, false, false, false);
    EXPECT_EQ(t->motor1->GetMaxMotorTorque(), 0);
    EXPECT_EQ(t->motor2->GetMotorSpeed(), 0);
}

TEST_F(TractorRig, BoostDoublesTheCapFor99FramesAndFades) {
    auto t = tractor(newWorld(), "Bot2", b2Vec2(10, 5), 8, 0.1);
    pf::DisplayObject* effect = t->corpMasina->getChildByName("effectboost");
    // Boost is requested through the chassis body's record, and the next getKeys picks it up.
    data(t->bodyB).boost = true;
    std::map<int, double> alpha;
    for (int frame = 1; frame <= 99; ++frame) {
        t->getKeys(false, false, false, false, false, false);
        ASSERT_EQ(t->speed, 16) << frame;
        ASSERT_TRUE(effect->visible);
        alpha[frame] = effect->alpha;
    }
    // The effect gains 0.04 a frame, so it reaches 1 after 25 frames.
    EXPECT_NEAR(alpha[1], 0.04, 1e-9);
    EXPECT_NEAR(alpha[25], 1, 1e-6);  // faded in
    EXPECT_NEAR(alpha[60], alpha[25], 0.05);
    EXPECT_EQ(alpha[65], alpha[61]);  // held from 39 to 35 frames left
    // After frame n there are 100 - n frames left: 35 at frame 65, the last one held, and 34 at
    // frame 66, where the fade begins.
    EXPECT_NEAR(alpha[66], alpha[65] - 0.04, 1e-9);
    // The hundredth frame ends the boost: cap, effect and request flag go back, and the counter is
    // refilled to 100 for the next one.
    t->getKeys(false, false, false, false, false, false);
    EXPECT_EQ(t->speed, 8);
    EXPECT_FALSE(effect->visible);
    EXPECT_FALSE(data(t->bodyB).boost);
    EXPECT_EQ(t->boostTime, 100);
    // The tractor's own flag is checked one frame after the request flag on the body was cleared.
    t->getKeys(false, false, false, false, false, false);
    EXPECT_FALSE(t->boost);
}

TEST_F(TractorRig, SlowHalvesTheCapFor99Frames) {
    auto t = tractor(newWorld(), "Bot2", b2Vec2(10, 5), 8, 0.1);
    data(t->bodyB).slow = true;
    // At 0.1 a frame the halved cap of 4 is reached after about 40 frames, leaving more than half
    // of the loop to show that the speed holds there.
    for (int frame = 1; frame <= 99; ++frame) {
        t->getKeys(true, false, false, false, false, false);
        ASSERT_EQ(t->speed, 4) << frame;
    }
    // The ramp stops at the halved cap, at most one step past it.
    EXPECT_GE(t->wheelSpeed, 4);
    EXPECT_LT(t->wheelSpeed, 4.1 + 1e-9);
    t->getKeys(false, false, false, false, false, false);
    EXPECT_EQ(t->speed, 8);
    EXPECT_FALSE(data(t->bodyB).slow);
    EXPECT_EQ(t->slowTime, 100);
}

TEST_F(TractorRig, SlowWinsOverARunningBoost) {
    auto t = tractor(newWorld(), "Bot2", b2Vec2(10, 5), 8, 0.1);
    data(t->bodyB).boost = true;
    data(t->bodyB).slow = true;
    t->getKeys(false, false, false, false, false, false);
    // Half of the base 8. The two effects neither cancel out to 8 nor leave the boosted 16.
    EXPECT_EQ(t->speed, 4);
}

TEST_F(TractorRig, MineExplosionShowsOnceAndTakesItselfAway) {
    auto t = tractor(newWorld(), "Bot2");
    BodyUserData& wheel = data(t->frontWheel);
    // The wheel's record carries the hit, with the place and rotation for the explosion. The
    // control step consumes the flag, so the second call below adds no further clip.
    wheel.mina = true;
    wheel.pozitie = {3000, 450};
    wheel.rotatie = -8.53;
    t->getKeys(false, false, false, false, false, false);
    EXPECT_FALSE(wheel.mina);
    // Three tractor pieces and the explosion, which is added last and so sits at index 3.
    ASSERT_EQ(level->numChildren(), 4);
    // Held here too, so what it does after taking itself away can still be looked at.
    auto explosion = std::dynamic_pointer_cast<pf::Clip>(level->getChildAt(3)->shared_from_this());
    ASSERT_NE(explosion, nullptr);
    EXPECT_EQ(explosion->x, 3000);
    EXPECT_EQ(explosion->y, 450);
    EXPECT_EQ(explosion->rotation, -8.53);
    t->getKeys(false, false, false, false, false, false);
    EXPECT_EQ(level->numChildren(), 4);

    auto* anim = explosion->childAs<pf::Clip>("anim");
    // A clip starts on frame 1, so 37 advances bring it to 38. The next one reaches 39, where the
    // animation stops and the explosion leaves the level.
    for (int i = 0; i < 37; ++i) anim->advance();
    EXPECT_EQ(anim->currentFrame(), 38);
    EXPECT_EQ(level->numChildren(), 4);
    anim->advance();
    EXPECT_EQ(anim->currentFrame(), 39);
    EXPECT_FALSE(anim->isPlaying());
    EXPECT_EQ(level->numChildren(), 3);
    EXPECT_EQ(explosion->parent(), nullptr);
    // Nothing but this test keeps it: the level let go of it.
    EXPECT_EQ(explosion.use_count(), 1);
}

// Opponents.

/// Turns every body of the world rigidly about `pivot`, keeping the joints satisfied.
void turnAssembly(b2World& world, b2Vec2 pivot, float angle) {
    // Rotating each offset from the pivot and adding the same angle to each body keeps their
    // relative poses. Turning the chassis alone would strain the joints, and the solver's
    // correction would drown the small push being measured.
    const b2Rot r(angle);
    for (b2Body* b = world.GetBodyList(); b; b = b->GetNext()) {
        b->SetTransform(pivot + b2Mul(r, b->GetPosition() - pivot), b->GetAngle() + angle);
    }
}

// Each pair is a chassis angle in radians and the sign of the extra spin expected, 0 for none.
class BotRighting : public TractorRig, public ::testing::WithParamInterface<std::pair<float, int>> {};

TEST_P(BotRighting, PushesBackOnlyBeyondTheThreshold) {
    const auto [angle, sign] = GetParam();
    // Twin opponents in weightless worlds; one takes only the plain tractor step.
    b2World& a = newWorld(b2Vec2(0, 0));
    b2World& b = newWorld(b2Vec2(0, 0));
    auto righted = tractor<Bot>(a, "Bot4");
    auto plain = tractor<Bot>(b, "Bot4");
    turnAssembly(a, righted->bodyB->GetPosition(), angle);
    turnAssembly(b, plain->bodyB->GetPosition(), angle);
    ASSERT_EQ(righted->bodyB->GetAngle(), angle);
    righted->getKeys(true, false, false, false, false, false);
    // The qualified name bypasses the opponent's override, so this twin gets the base class's
    // control step only.
    plain->Truck::getKeys(true, false, false, false, false, false);
    a.Step(1.0f / 30, 10, 10);
    b.Step(1.0f / 30, 10, 10);
    // Both twins drive alike, so subtracting leaves just what the opponent's own step added. Box2D
    // turns applied torque into velocity during Step, which is why both worlds advance first.
    const double dw = righted->bodyB->GetAngularVelocity() - plain->bodyB->GetAngularVelocity();
    if (sign == 0) {
        // Exact equality holds because identical worlds given identical steps produce identical
        // floats.
        EXPECT_EQ(dw, 0);
    } else {
        EXPECT_GT(dw * sign, 1e-4);
    }
}

// The threshold itself, 0.2, brings no push, and 0.21 does, against the lean. At 6.2 the chassis
// is only about 0.08 short of a full turn, which would fall inside the threshold if angles were
// reduced.
INSTANTIATE_TEST_SUITE_P(Angles, BotRighting,
                         ::testing::Values(std::pair{0.2f, 0}, std::pair{-0.2f, 0}, std::pair{0.21f, -1},
                                           std::pair{-0.21f, 1},
                                           // A full turn on: the angle is not reduced.
                                           std::pair{6.2f, -1}));

}  // namespace
}  // namespace tractor
