/*
 * Puts tagged boxes and wheels into a real Box2D world without gravity, steps it once, and checks
 * what the contact listener did to the bodies' data, the race report and the requested sounds. The
 * listener runs inside the step, so a test makes its bodies, steps, and then reads the results.
 * The world, listener, report and data sit in one fixture, made afresh for each test. A table runs
 * each rule with the pair reported in both orders; the tests after it cover bodies without data,
 * repeated touches, several rules at once, muted sound and the mine's throw.
 */
#include <box2d/box2d.h>
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <ostream>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "code/race/BodyUserData.h"
#include "code/race/RaceBodies.h"
#include "code/race/custom_contact_listener.h"
#include "code/shell/Main.h"
#include "platform/display/Clip.h"

namespace tractor {
namespace {

/// The real listener, noting which tag the engine reported first.
class ReportingListener : public custom_contact_listener {
public:
    using custom_contact_listener::custom_contact_listener;
    // Notes fixture A's tag before the real rule runs. A body without user data adds no entry, so
    // an empty list does not prove that nothing touched.
    void BeginContact(b2Contact* contact) override {
        if (const BodyUserData* d = BodyUserData::of(contact->GetFixtureA()->GetBody()))
            reportedFirst.push_back(d->name());
        custom_contact_listener::BeginContact(contact);
    }
    std::vector<std::string> reportedFirst;
};

class ContactRig : public ::testing::Test {
protected:
    void SetUp() override {
        listener.playSound = [this](const std::string& s) { sounds.push_back(s); };
        // Read at the moment of the call, so a test can switch the sound off after SetUp.
        listener.soundOn = [this] { return soundOn; };
        world.SetContactListener(&listener);
    }
    void TearDown() override {
        for (b2Body* b = world.GetBodyList(); b;) {
            // Fetched before the body is destroyed, since DestroyBody frees the node that GetNext
            // reads.
            b2Body* next = b->GetNext();
            world.DestroyBody(b);
            b = next;
        }
        // Comes last, because destroying a touching body makes Box2D call EndContact on the
        // listener while the bodies still point at their data.
        bodies.releaseAll();
    }

    /// A box at `at` tagged `tag` (no user data when the tag is empty).
    b2Body* body(const std::string& tag, b2BodyType type, b2Vec2 at, float half = 0.5f) {
        b2BodyDef def;
        def.type = type;
        def.position = at;
        b2Body* b = world.CreateBody(&def);
        b2PolygonShape box;
        box.SetAsBox(half, half);
        b->CreateFixture(&box, 1);
        if (!tag.empty()) {
            auto sprite = std::make_shared<pf::Clip>();
            sprite->name = tag;
            BodyUserData* data = bodies.make(sprite);
            // A middle value, so that a loss (terrain gives 0), a gain (Key gives 60) and no
            // change can be told apart.
            data->life = 50;
            BodyUserData::attach(b, data);
        }
        return b;
    }

    // One step is enough: Box2D finds new pairs and reports their first touch before it solves the
    // motion, so bodies created overlapping are reported in this very step.
    void step() { world.Step(1.0f / 30, 10, 10); }

    b2World world{b2Vec2(0, 0)};
    RaceReport report;
    RaceBodies bodies;
    ReportingListener listener{report};
    bool soundOn = true;
    std::vector<std::string> sounds;
};

struct RuleCase {
    const char* mover;  // tag of the body that runs into the other
    const char* other;
    double life;  // the mover's life after the contact (from 50)
    bool gameOver, levelPass, finished, boost, slow, mina;
    bool otherVisible;
    const char* sound;  // "" for none
};

void PrintTo(const RuleCase& c, std::ostream* os) {
    *os << c.mover << " into " << c.other << ": life " << c.life << std::boolalpha << ", gameOver "
        << c.gameOver << ", levelPass " << c.levelPass << ", finished " << c.finished << ", boost " << c.boost
        << ", slow " << c.slow << ", mina " << c.mina << ", other visible " << c.otherVisible << ", sound \""
        << c.sound << '"';
}

class ContactRules : public ContactRig, public ::testing::WithParamInterface<std::tuple<RuleCase, bool>> {};

// The 1 m boxes sit 0.5 m apart, so they overlap from the start and need no speed to touch. The
// two branches differ in creation order alone; places and body types stay the same.
TEST_P(ContactRules, ApplyWhicheverBodyTheEngineReportsFirst) {
    const auto& [c, moverFirst] = GetParam();
    // The engine reports the pair in the order the bodies were made.
    b2Body* mover = nullptr;
    b2Body* other = nullptr;
    if (moverFirst) {
        mover = body(c.mover, b2_dynamicBody, b2Vec2(0, 0));
        other = body(c.other, b2_staticBody, b2Vec2(0.5f, 0));
    } else {
        other = body(c.other, b2_staticBody, b2Vec2(0.5f, 0));
        mover = body(c.mover, b2_dynamicBody, b2Vec2(0, 0));
    }
    step();
    // Proves that the wanted order really happened and that one contact began. Without it, both
    // halves of the table could end up testing the same order.
    ASSERT_EQ(listener.reportedFirst, std::vector<std::string>{moverFirst ? c.mover : c.other});
    const BodyUserData& m = *BodyUserData::of(mover);
    EXPECT_EQ(m.life, c.life);
    EXPECT_EQ(report.gameOver, c.gameOver);
    EXPECT_EQ(report.levelPass, c.levelPass);
    EXPECT_EQ(m.finished, c.finished);
    EXPECT_EQ(m.boost, c.boost);
    EXPECT_EQ(m.slow, c.slow);
    EXPECT_EQ(m.mina, c.mina);
    EXPECT_EQ(BodyUserData::of(other)->display->visible, c.otherVisible);
    EXPECT_EQ(sounds, *c.sound ? std::vector<std::string>{c.sound} : std::vector<std::string>{});
}

// Sixteen rows times two orders make 32 tests. The rows show the limits of a rule as well as its
// effect: Masina and Bot both get finished at the finish, but levelPass is set for Masina alone,
// and Key lifts Masina from 50 to 60 while Roata leaves it visible.
INSTANTIATE_TEST_SUITE_P(
    Table, ContactRules,
    ::testing::Combine(
        ::testing::Values(
            //       mover     other      life gameO  pass   fin    boost  slow   mina   visible sound
            RuleCase{"Masina", "terrain", 0, false, false, false, false, false, false, true, ""},
            RuleCase{"Roata", "death", 50, true, false, false, false, false, false, true, ""},
            RuleCase{"Masina", "death", 50, true, false, false, false, false, false, true, ""},
            RuleCase{"Masina", "finish", 50, false, true, true, false, false, false, true, ""},
            RuleCase{"Bot", "finish", 50, false, false, true, false, false, false, true, ""},
            RuleCase{"Masina", "Boost", 50, false, false, false, true, false, false, false, "Acc"},
            RuleCase{"Masina", "Slow", 50, false, false, false, false, true, false, false, "SlowS"},
            RuleCase{"Roata", "Mina", 50, false, false, false, false, false, true, false, "MinaS"},
            RuleCase{"Masina", "Key", 60, false, false, false, false, false, false, false, "Repair"},
            // Only the player's chassis is wrecked, finishes the race or takes pickups.
            RuleCase{"Bot", "terrain", 50, false, false, false, false, false, false, true, ""},
            RuleCase{"Bot", "death", 50, false, false, false, false, false, false, true, ""},
            RuleCase{"Bot", "Boost", 50, false, false, false, false, false, false, true, ""},
            RuleCase{"Roata", "Key", 50, false, false, false, false, false, false, true, ""},
            RuleCase{"Roata", "finish", 50, false, false, false, false, false, false, true, ""},
            RuleCase{"Masina", "Mina", 50, false, false, false, false, false, false, true, ""},
            RuleCase{"box_tile", "Masina", 50, false, false, false, false, false, false, true, ""}),
        ::testing::Bool()),
    [](const auto& info) {
        // GoogleTest wants unique names of letters, digits and underscores, so a tag with a space
        // would be rejected. The suffix tells the two orders of one row apart.
        const RuleCase& c = std::get<0>(info.param);
        const bool moverFirst = std::get<1>(info.param);
        return std::string(c.mover) + "_" + c.other + (moverFirst ? "_MoverFirst" : "_OtherFirst");
    });

TEST_F(ContactRig, BodyWithoutUserDataIsIgnored) {
    b2Body* piece = body("box_tile", b2_dynamicBody, b2Vec2(0, 0));
    body("", b2_dynamicBody, b2Vec2(0.5f, 0));
    step();
    // Shows that the pair was found; otherwise the unchanged life could come from two bodies that
    // missed each other.
    EXPECT_EQ(world.GetContactCount(), 1);
    EXPECT_TRUE(listener.reportedFirst.empty() || listener.reportedFirst[0] == "box_tile");
    EXPECT_EQ(BodyUserData::of(piece)->life, 50);
}

TEST_F(ContactRig, PickupIsTakenOnce) {
    b2Body* chassis = body("Masina", b2_dynamicBody, b2Vec2(0, 0));
    b2Body* key = body("Key", b2_staticBody, b2Vec2(0.5f, 0));
    step();
    ASSERT_EQ(BodyUserData::of(chassis)->life, 60);
    // The same touch reported again, as a second chassis part would.
    listener.BeginContact(world.GetContactList());
    // A second helping would make this 70 and add another Repair to the sounds.
    EXPECT_EQ(BodyUserData::of(chassis)->life, 60);
    EXPECT_FALSE(BodyUserData::of(key)->display->visible);
    EXPECT_EQ(sounds, std::vector<std::string>{"Repair"});
}

// The static boxes are centred on three edges of the chassis, so one step brings three contacts.
// They overlap one another too, but Box2D makes no contact between two static bodies.
TEST_F(ContactRig, ReportsEveryRuleThatActedAndWhoTookPart) {
    body("Masina", b2_dynamicBody, b2Vec2(0, 0));
    body("Boost", b2_staticBody, b2Vec2(0.5f, 0));
    body("finish", b2_staticBody, b2Vec2(-0.5f, 0));
    body("Slow", b2_staticBody, b2Vec2(0, 0.5f));
    step();
    // Contacts come in no promised order, so the events are compared as a multiset, which unlike a
    // set still notices an event reported twice.
    std::multiset<std::pair<int, std::string>> seen;
    for (const RaceEvent& e : report.events) {
        EXPECT_EQ(e.who, "Masina");
        seen.insert({static_cast<int>(e.kind), e.what});
    }
    const std::multiset<std::pair<int, std::string>> want = {
        {static_cast<int>(RaceEvent::Kind::finished), ""},
        {static_cast<int>(RaceEvent::Kind::pickup), "Boost"},
        {static_cast<int>(RaceEvent::Kind::pickup), "Slow"}};
    EXPECT_EQ(seen, want);
    EXPECT_TRUE(report.levelPass);
    EXPECT_FALSE(report.gameOver);
}

TEST_F(ContactRig, SoundOffStillAppliesTheRule) {
    soundOn = false;
    b2Body* chassis = body("Masina", b2_dynamicBody, b2Vec2(0, 0));
    body("Boost", b2_staticBody, b2Vec2(0.5f, 0));
    step();
    EXPECT_TRUE(BodyUserData::of(chassis)->boost);
    EXPECT_TRUE(sounds.empty());
}

/// A mine as the level builds it: a static body at the origin whose box lies at `at`.
b2Body* levelMine(b2World& world, RaceBodies& bodies, b2Vec2 at, pf::Point sprite) {
    // A default body is static at (0, 0). The box is shifted inside it, so the body's position
    // stays the origin and does not tell where the mine lies.
    b2BodyDef def;
    b2Body* mine = world.CreateBody(&def);
    b2PolygonShape box;
    box.SetAsBox(0.5f, 0.2f, at, 0);
    b2FixtureDef fixture;
    fixture.shape = &box;
    fixture.isSensor = true;
    mine->CreateFixture(&fixture);
    auto clip = std::make_shared<pf::Clip>();
    clip->name = "Mina";
    // Sprite places are in pixels: the tests pair 100, 15.5 m with 3000, 465, which is 30 pixels
    // to the metre.
    clip->x = sprite.x;
    clip->y = sprite.y;
    BodyUserData::attach(mine, bodies.make(clip));
    return mine;
}

b2Body* wheel(b2World& world, RaceBodies& bodies, b2Vec2 at) {
    b2BodyDef def;
    def.type = b2_dynamicBody;
    def.position = at;
    b2Body* w = world.CreateBody(&def);
    b2CircleShape circle;
    circle.m_radius = 0.5f;
    // Density 4 on a radius of 0.5 m gives 4 x pi x 0.25, a mass of about 3.14 kg.
    w->CreateFixture(&circle, 4);
    auto clip = std::make_shared<pf::Clip>();
    clip->name = "Roata";
    BodyUserData::attach(w, bodies.make(clip));
    return w;
}

TEST_F(ContactRig, MineThrowsTheWheelAwayFromTheWorldOrigin) {
    b2Body* w = wheel(world, bodies, b2Vec2(100, 15));
    b2Body* mine = levelMine(world, bodies, b2Vec2(100, 15.5f), {3000, 465});
    step();
    // The sensor adds no contact force, so the velocity is the impulse alone.
    const b2Vec2 impulse = w->GetMass() * w->GetLinearVelocity();
    // The numbers describe a push of length 30 turned by atan(15 / 100) = 8.53 degrees: 30 x sin
    // gives 4.450 and 30 x cos gives 29.668. The angle fits the wheel's centre seen from the world
    // origin, where the mine's body lies; the box's own height of 15.5 would give 8.81 degrees.
    EXPECT_NEAR(impulse.x, -4.450, 1e-3);
    EXPECT_NEAR(impulse.y, -29.668, 1e-3);
    const BodyUserData& d = *BodyUserData::of(w);
    EXPECT_TRUE(d.mina);
    EXPECT_NEAR(d.rotatie, -8.53, 0.005);
    EXPECT_EQ(d.pozitie.x, 3000);
    EXPECT_EQ(d.pozitie.y, 465);
    EXPECT_FALSE(BodyUserData::of(mine)->display->visible);
    EXPECT_EQ(sounds, std::vector<std::string>{"MinaS"});
}

TEST_F(ContactRig, OneMineThrowsOnlyTheFirstWheelReported) {
    // Apart from each other, both on the mine.
    b2Body* back = wheel(world, bodies, b2Vec2(99.45f, 15));
    // Centres 1.1 m apart leave 0.1 m between the circles, and both still reach the mine's box,
    // which runs from x 99.5 to 100.5.
    b2Body* front = wheel(world, bodies, b2Vec2(100.55f, 15));
    levelMine(world, bodies, b2Vec2(100, 15.5f), {3000, 465});
    step();
    // Box2D makes the polygon of a polygon and circle pair fixture A, so both entries are the
    // mine.
    EXPECT_EQ(listener.reportedFirst.size(), 2u);
    // One wheel is thrown and the other is not; which one depends on the engine's contact order,
    // so the test leaves it open.
    EXPECT_NE(BodyUserData::of(back)->mina, BodyUserData::of(front)->mina);
    EXPECT_EQ(sounds.size(), 1u);
}

}  // namespace
}  // namespace tractor
