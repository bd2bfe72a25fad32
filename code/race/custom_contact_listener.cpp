#include "code/race/custom_contact_listener.h"

#include <cmath>

#include "code/race/BodyUserData.h"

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
    if ((!soundOn || soundOn()) && playSound) playSound(symbol);
}

void custom_contact_listener::note(RaceEvent::Kind kind, const BodyUserData& who, const std::string& what) {
    report_.events.push_back({kind, who.name(), what});
}

void custom_contact_listener::BeginContact(b2Contact* contact) {
    b2Body* bodyA = contact->GetFixtureA()->GetBody();
    b2Body* bodyB = contact->GetFixtureB()->GetBody();
    BodyUserData* dataA = BodyUserData::of(bodyA);
    BodyUserData* dataB = BodyUserData::of(bodyB);
    if (!dataA || !dataB) return;
    const Side a{bodyA, *dataA};
    const Side b{bodyB, *dataB};

    rule(a, b, tag("Masina"), "terrain", [this](Side chassis, Side) {
        chassis.data.life = 0;
        note(RaceEvent::Kind::wrecked, chassis.data);
    });
    rule(
        a, b, [](const std::string& n) { return n == "Roata" || n == "Masina"; }, "death",
        [this](Side who, Side) {
            report_.gameOver = true;
            note(RaceEvent::Kind::spike, who.data);
        });
    rule(a, b, tag("Masina"), "finish", [this](Side chassis, Side) {
        report_.levelPass = true;
        chassis.data.finished = true;
        note(RaceEvent::Kind::finished, chassis.data);
    });
    rule(a, b, tag("Bot"), "finish", [this](Side chassis, Side) {
        chassis.data.finished = true;
        note(RaceEvent::Kind::finished, chassis.data);
    });
    pickupRule(a, b, "Masina", "Boost", [this](Side chassis, Side item) {
        sound("Acc");
        chassis.data.boost = true;
        note(RaceEvent::Kind::pickup, chassis.data, item.data.name());
    });
    pickupRule(a, b, "Masina", "Slow", [this](Side chassis, Side item) {
        sound("SlowS");
        chassis.data.slow = true;
        note(RaceEvent::Kind::pickup, chassis.data, item.data.name());
    });
    pickupRule(a, b, "Roata", "Mina", [this](Side wheel, Side item) {
        mine(wheel.body, item.body, wheel.data, item.data);
        note(RaceEvent::Kind::pickup, wheel.data, item.data.name());
    });
    pickupRule(a, b, "Masina", "Key", [this](Side chassis, Side item) {
        sound("Repair");
        chassis.data.life += 10;
        note(RaceEvent::Kind::pickup, chassis.data, item.data.name());
    });
    // No level tags a body "Box" (a crate's pieces are "box_tile"), so races score nothing;
    // the rule stays for levels that place a collectable of that name.
    pickupRule(a, b, "Masina", "Box", [this](Side chassis, Side item) {
        sound("Colect");
        const double n = currentLevel == 5 ? 4 : currentLevel;
        report_.levelpoints += 2 * std::pow(10.0, n);
        note(RaceEvent::Kind::pickup, chassis.data, item.data.name());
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
