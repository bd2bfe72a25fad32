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

/// A rule for a pickup lying on the level: it acts once, while the pickup is still shown,
/// and then takes the pickup away, so no later touch collects it again.
template <class Apply>
void pickupRule(Side a, Side b, const char* taker, const char* pickup, Apply apply) {
    rule(a, b, tag(taker), pickup, [&apply](Side who, Side item) {
        if (!item.data.display->visible) return;
        apply(who, item);
        item.data.display->visible = false;
    });
}

}  // namespace

void custom_contact_listener::sound(const std::string& symbol) const {
    if (Main::soundOn && playSound) playSound(symbol);
}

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
    pickupRule(a, b, "Masina", "Boost", [this](Side chassis, Side) {
        sound("Acc");
        chassis.data.boost = true;
    });
    pickupRule(a, b, "Masina", "Slow", [this](Side chassis, Side) {
        sound("SlowS");
        chassis.data.slow = true;
    });
    pickupRule(a, b, "Roata", "Mina",
               [this](Side wheel, Side pickup) { mine(wheel.body, pickup.body, wheel.data, pickup.data); });
    pickupRule(a, b, "Masina", "Key", [this](Side chassis, Side) {
        sound("Repair");
        chassis.data.life += 10;
    });
    // No level tags a body "Box" (a crate's pieces are "box_tile"), so races score nothing;
    // the rule stays for levels that place a collectable of that name.
    pickupRule(a, b, "Masina", "Box", [this](Side, Side) {
        sound("Colect");
        const double n = Main::currentLevel == 5 ? 4 : Main::currentLevel;
        Main::levelpoints += 2 * std::pow(10.0, n);
    });
}

void custom_contact_listener::mine(b2Body* wheel, b2Body* mineBody, BodyUserData& wheelData,
                                   const BodyUserData& mineData) const {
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
}

}  // namespace tractor
