#include "code/custom_contact_listener.h"

#include <cmath>

#include "code/BodyUserData.h"
#include "code/Main.h"

namespace tractor {

namespace {

struct Side {
    b2Body* body;
    BodyUserData& data;
};

/// Runs `apply(first, second)` when one body carries a tag accepted by `isFirst` and the
/// other the tag `second`, whichever of the two the engine reports first.
template <class IsFirst, class Apply>
void rule(Side a, Side b, IsFirst isFirst, const char* second, Apply apply) {
    if (isFirst(a.data.name()) && b.data.name() == second) {
        apply(a, b);
    } else if (isFirst(b.data.name()) && a.data.name() == second) {
        apply(b, a);
    }
}

auto tag(const char* wanted) {
    return [wanted](const std::string& name) { return name == wanted; };
}

bool stillThere(const BodyUserData& pickup) { return pickup.display->visible; }
void takeAway(BodyUserData& pickup) { pickup.display->visible = false; }

}  // namespace

void custom_contact_listener::sound(const std::string& symbol) const {
    if (Main::soundOn && playSound) playSound(symbol);
}

void custom_contact_listener::EndContact(b2Contact*) {}

void custom_contact_listener::BeginContact(b2Contact* contact) {
    b2Body* bodyA = contact->GetFixtureA()->GetBody();
    b2Body* bodyB = contact->GetFixtureB()->GetBody();
    BodyUserData* dataA = BodyUserData::of(bodyA);
    BodyUserData* dataB = BodyUserData::of(bodyB);
    if (!dataA || !dataB) return;
    const Side a{bodyA, *dataA};
    const Side b{bodyB, *dataB};

    rule(a, b, tag("Masina"), "terrain", [](Side chassis, Side) { chassis.data.life = 0; });
    rule(
        a, b, [](const std::string& n) { return n == "Roata" || n == "Masina"; }, "death",
        [](Side, Side) { Main::gameOver = true; });
    rule(a, b, tag("Masina"), "finish", [](Side chassis, Side) {
        Main::levelPass = true;
        chassis.data.finished = true;
    });
    rule(a, b, tag("Bot"), "finish", [](Side chassis, Side) { chassis.data.finished = true; });
    rule(a, b, tag("Masina"), "Boost", [this](Side chassis, Side pickup) {
        if (!stillThere(pickup.data)) return;
        sound("Acc");
        chassis.data.boost = true;
        takeAway(pickup.data);
    });
    rule(a, b, tag("Masina"), "Slow", [this](Side chassis, Side pickup) {
        if (!stillThere(pickup.data)) return;
        sound("SlowS");
        chassis.data.slow = true;
        takeAway(pickup.data);
    });
    rule(a, b, tag("Roata"), "Mina", [this](Side wheel, Side pickup) {
        if (!stillThere(pickup.data)) return;
        mine(wheel.body, pickup.body, wheel.data, pickup.data);
    });
    rule(a, b, tag("Masina"), "Key", [this](Side chassis, Side pickup) {
        if (!stillThere(pickup.data)) return;
        sound("Repair");
        chassis.data.life += 10;
        takeAway(pickup.data);
    });
    // No level tags a body "Box" (a crate's pieces are "box_tile"), so races score nothing;
    // the rule stays for levels that place a collectable of that name.
    rule(a, b, tag("Masina"), "Box", [this](Side, Side pickup) {
        if (!stillThere(pickup.data)) return;
        sound("Colect");
        const double n = Main::currentLevel == 5 ? 4 : Main::currentLevel;
        Main::levelpoints += 2 * std::pow(10.0, n);
        takeAway(pickup.data);
    });
}

void custom_contact_listener::mine(b2Body* wheel, b2Body* mineBody, BodyUserData& wheelData,
                                   BodyUserData& mineData) const {
    sound("MinaS");
    // From the mine body's position, which for a level body is the world origin: the
    // record's place lives in the shape, not the body.
    const b2Vec2 w = wheel->GetPosition();
    const b2Vec2 m = mineBody->GetPosition();
    const double angle = std::atan2(static_cast<double>(w.y) - m.y, static_cast<double>(w.x) - m.x);
    const b2Vec2 impulse(static_cast<float>(-mineImpulse * std::sin(angle)),
                         static_cast<float>(-mineImpulse * std::cos(angle)));
    wheel->ApplyLinearImpulse(impulse, wheel->GetWorldCenter(), true);
    wheelData.mina = true;
    wheelData.pozitie = {mineData.display->x, mineData.display->y};
    wheelData.rotatie = -angle * 180 / pf::kPi;
    mineData.display->visible = false;
}

}  // namespace tractor
