#include "code/session/RaceEffects.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>

#include "code/race/BodyUserData.h"
#include "code/race/RaceReport.h"
#include "code/race/Truck.h"
#include "code/race/Units.h"
#include "platform/display/Container.h"

namespace tractor {

namespace {

constexpr double kFrame = 1.0 / 30;
/// More than a quarter second off the ground is a jump; coming down from one lands.
constexpr int kJumpFrames = 8;
constexpr int kSquashFrames = 8;
/// A rival covered by another tractor is drawn this much darker.
constexpr double kCoveredShade = 0.4;
constexpr int kShakeFrames = 14;
/// Pixels, at the shake's start.
constexpr double kShakeAmplitude = 7;

pf::Point pixels(const b2Vec2& metres) { return {metres.x * kPixelsPerMetre, metres.y * kPixelsPerMetre}; }

pf::DisplayObject* spriteOf(const b2Body* body) {
    BodyUserData* data = body ? BodyUserData::of(body) : nullptr;
    return data && data->display ? data->display.get() : nullptr;
}

bool isGround(const b2Body* body) {
    BodyUserData* data = BodyUserData::of(body);
    return data && data->display && (data->name() == "terrain" || data->name() == "box_tile");
}

/// Where the body touches the ground now, in level pixels; false when it does not.
bool groundContact(b2Body* body, pf::Point& at) {
    if (!body) return false;
    for (b2ContactEdge* edge = body->GetContactList(); edge; edge = edge->next) {
        const b2Contact* contact = edge->contact;
        if (!contact->IsTouching() || !isGround(edge->other)) continue;
        b2WorldManifold manifold;
        contact->GetWorldManifold(&manifold);
        at =
            contact->GetManifold()->pointCount > 0 ? pixels(manifold.points[0]) : pixels(body->GetPosition());
        return true;
    }
    return false;
}

pf::Color rgba(std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a) { return {r, g, b, a}; }

}  // namespace

/// A puff of dust off the ground, all but where it starts and how it flies off.
struct RaceEffects::DustLook {
    /// Its vertical acceleration, pixels per second squared (negative: it rises).
    double rise;
    double drag;
    double size;
    double endSizeFrom, endSizeTo;
    std::uint8_t alpha;
    double lifeFrom, lifeTo;
};

/// A landing throws up more, and thicker, than a rolling wheel.
const RaceEffects::DustLook RaceEffects::kLandingDust{-10, 2.2, 3, 6, 7, 210, 0.5, 0.8};
const RaceEffects::DustLook RaceEffects::kWheelDust{-15, 1.8, 2.5, 5, 7, 185, 0.5, 0.9};

RaceEffects::RaceEffects(pf::Container& levelContainer, Truck& player, std::vector<Truck*> rivals,
                         const RaceReport& report, Cue cue)
    : level_(levelContainer),
      report_(report),
      eventsSeen_(report.events.size()),
      cue_(std::move(cue)),
      particles_(std::make_shared<pf::ParticleLayer>("fx/particles", kCapacity)) {
    particles_->name = "particles";
    for (Truck* rival : rivals) tractors_.push_back({rival});
    // The player last: tractors_ runs in drawing order, bottom first.
    tractors_.push_back({&player});
    level_.addChild(particles_);
}

RaceEffects::~RaceEffects() {
    if (particles_->parent() == &level_) level_.removeChild(particles_.get());
}

double RaceEffects::random() {
    seed_ ^= seed_ << 13;
    seed_ ^= seed_ >> 7;
    seed_ ^= seed_ << 17;
    return static_cast<double>(seed_ >> 11) * (1.0 / 9007199254740992.0);
}

void RaceEffects::liftShake() {
    // Put back exactly, not by subtracting: the camera's whole-pixel cuts see the same x.
    if (!shaken_) return;
    level_.x = unshaken_.x;
    level_.y = unshaken_.y;
    shaken_ = false;
}

void RaceEffects::frame(bool running) {
    if (running) {
        for (std::size_t i = 0; i < tractors_.size(); ++i) {
            Follow& f = tractors_[i];
            const bool isPlayer = i + 1 == tractors_.size();
            followWheels(f, isPlayer);
            exhaust(f);
            squash(f);
        }
        takeEvents();
        Truck& player = *tractors_.back().truck;
        if (BodyUserData* chassis = BodyUserData::of(player.bodyB); chassis && chassis->boost)
            streaks(*player.bodyB);
        dimHidden();
        particles_->step(kFrame);
        shake();
    }
    // The same offset again while paused: the picture holds still where it was.
    liftShake();
    unshaken_ = {level_.x, level_.y};
    level_.x += shakeNow_.x;
    level_.y += shakeNow_.y;
    shaken_ = true;
}

void RaceEffects::takeEvents() {
    Truck& player = *tractors_.back().truck;
    for (; eventsSeen_ < report_.events.size(); ++eventsSeen_) {
        const RaceEvent& e = report_.events[eventsSeen_];
        switch (e.kind) {
            case RaceEvent::Kind::wrecked:
                // The cab may touch several planks as it goes over: one moment for all.
                if (wrecked_) break;
                wrecked_ = true;
                wreckBurst(chassisContact());
                if (!reducedMotion) shakeLeft_ = kShakeFrames;
                cue_("Crunch");
                break;
            case RaceEvent::Kind::finished:
                if (finished_ || e.who != "Masina") break;
                finished_ = true;
                confetti(pixels(player.bodyB->GetPosition()));
                cue_("Horn");
                break;
            case RaceEvent::Kind::pickup:
                if (e.who == "Masina") sparkle(pixels(player.bodyB->GetPosition()));
                break;
            case RaceEvent::Kind::spike:
                break;
        }
    }
}

void RaceEffects::followWheels(Follow& f, bool isPlayer) {
    Truck& t = *f.truck;
    b2Body* wheels[2] = {t.backWheel, t.frontWheel};
    pf::Point ground[2];
    bool touching[2] = {groundContact(wheels[0], ground[0]), groundContact(wheels[1], ground[1])};
    if (!touching[0] && !touching[1]) {
        ++f.airFrames;
        return;
    }
    if (f.airFrames >= kJumpFrames) {
        f.squashLeft = kSquashFrames;
        if (isPlayer) cue_("Thud");
        const pf::Point at = touching[0] ? ground[0] : ground[1];
        for (int k = 0; k < 12; ++k) {
            const pf::Point position{at.x + between(-14, 14), at.y - between(0, 3)};
            dustPuff(position, {between(-70, 70), between(-40, -10)}, kLandingDust);
        }
    }
    f.airFrames = 0;
    for (int w = 0; w < 2; ++w) {
        if (touching[w]) dust(wheels[w], ground[w], f.dustOwed[w]);
    }
}

void RaceEffects::dust(b2Body* wheel, const pf::Point& ground, double& owed) {
    const b2Vec2 v = wheel->GetLinearVelocity();
    const double spin = wheel->GetAngularVelocity();
    const b2Fixture* rim = wheel->GetFixtureList();
    const double radius = rim ? rim->GetShape()->m_radius : 0.5;
    const double speed = v.Length();
    const double slip = std::fabs(spin * radius - v.x);
    // Metres per second in, puffs per frame out: a wheel at full pace raises about one every
    // three frames, one spinning on the spot nearly one a frame.
    owed = std::min(owed + 0.045 * speed + 0.12 * slip, 2.0);
    if (speed < 0.3 && slip < 0.3) owed = 0;
    const double back = spin >= 0 ? -1 : 1;
    while (owed >= 1) {
        owed -= 1;
        const pf::Point position{ground.x + between(-4, 4), ground.y - between(1, 4)};
        dustPuff(position, {back * between(10, 50) + v.x * kPixelsPerMetre * 0.15, between(-45, -10)},
                 kWheelDust);
    }
}

void RaceEffects::dustPuff(const pf::Point& position, const pf::Point& velocity, const DustLook& look) {
    pf::Particle p;
    p.position = position;
    p.velocity = velocity;
    p.acceleration = {0, look.rise};
    p.drag = look.drag;
    p.size = look.size;
    p.endSize = between(look.endSizeFrom, look.endSizeTo);
    p.color = rgba(184, 150, 100, look.alpha);
    p.endColor = rgba(214, 190, 150, 0);
    p.life = between(look.lifeFrom, look.lifeTo);
    particles_->emit(p);
}

void RaceEffects::exhaust(Follow& f) {
    Truck& t = *f.truck;
    BodyUserData* chassis = BodyUserData::of(t.bodyB);
    if (!chassis || !t.accelerate || chassis->finished || chassis->life <= 0) return;
    if (--f.exhaustCountdown > 0) return;
    // Slowed down, the engine sputters: puffs twice as often, and darker.
    const bool slowed = chassis->slow;
    f.exhaustCountdown = slowed ? 2 : 4;
    auto* body = dynamic_cast<pf::Container*>(chassis->display.get());
    pf::DisplayObject* stack = body ? body->getChildByName("exhaust") : nullptr;
    if (!stack) return;
    pf::Particle p;
    p.position = body->transform().apply({stack->x, stack->y});
    p.velocity = {between(-15, 5), between(-45, -25)};
    p.acceleration = {0, -10};
    p.drag = 1.2;
    p.size = 2;
    p.endSize = between(6, 9);
    p.color = slowed ? rgba(40, 36, 34, 200) : rgba(80, 76, 72, 150);
    p.endColor = slowed ? rgba(90, 86, 82, 0) : rgba(150, 146, 140, 0);
    p.life = between(0.6, 0.9);
    particles_->emit(p);
}

void RaceEffects::squash(Follow& f) {
    pf::DisplayObject* body = spriteOf(f.truck->bodyB);
    if (!body) return;
    // Squashed along the chassis' own up and down, and a little wider, easing back.
    const double k = static_cast<double>(f.squashLeft) / kSquashFrames;
    body->scaleY = 1 - 0.2 * k;
    body->scaleX = 1 + 0.08 * k;
    if (f.squashLeft > 0) --f.squashLeft;
}

void RaceEffects::wreckBurst(const pf::Point& at) {
    for (int k = 0; k < 26; ++k) {
        pf::Particle p;
        p.position = {at.x + between(-10, 10), at.y + between(-8, 2)};
        const double a = between(-3.0, -0.1);
        const double s = between(15, 60);
        p.velocity = {std::cos(a) * s, std::sin(a) * s};
        p.acceleration = {0, -20};
        p.drag = 1.5;
        p.size = 4;
        p.endSize = 7;
        p.color = rgba(58, 54, 50, 235);
        p.endColor = rgba(120, 114, 108, 0);
        p.life = between(1.0, 1.5);
        particles_->emit(p);
    }
    for (int k = 0; k < 16; ++k) {
        pf::Particle p;
        p.position = at;
        const double a = between(-2.8, -0.35);
        const double s = between(120, 260);
        p.velocity = {std::cos(a) * s, std::sin(a) * s};
        p.acceleration = {0, 420};
        p.drag = 0.6;
        p.size = 1.4;
        p.endSize = 0.8;
        p.stretch = 3.5;
        p.look = pf::ParticleLook::Chip;
        p.color = rgba(255, 236, 120, 255);
        p.endColor = rgba(255, 110, 30, 0);
        p.life = between(0.35, 0.6);
        particles_->emit(p);
    }
}

void RaceEffects::confetti(const pf::Point& around) {
    static constexpr std::uint32_t kColours[] = {0xe0402c, 0xf7c531, 0x5cb83a, 0x3a8fd8, 0xff8fa3, 0xffffff};
    // With less motion: a third of the pieces, falling slower and barely turning.
    const double calm = reducedMotion ? 0.35 : 1;
    for (int k = 0; k < static_cast<int>(80 * calm); ++k) {
        pf::Particle p;
        p.position = {around.x + between(-140, 160), around.y - between(70, 190)};
        p.velocity = {between(-40, 40) * calm, between(-90, 10) * calm};
        p.acceleration = {0, 130};
        p.drag = 0.9;
        p.size = 2.6;
        p.endSize = 2.4;
        p.rotation = between(0, 180);
        p.spin = between(-400, 400) * calm * calm;
        p.look = pf::ParticleLook::Chip;
        p.color = pf::Color::rgb(kColours[static_cast<std::size_t>(random() * 6) % 6]);
        p.endColor = p.color;
        p.endColor.a = 0;
        p.life = between(1.6, 2.3);
        particles_->emit(p);
    }
}

void RaceEffects::sparkle(const pf::Point& at) {
    for (int k = 0; k < 14; ++k) {
        pf::Particle p;
        const double a = between(0, 6.283);
        const double s = between(40, 110);
        p.position = {at.x + std::cos(a) * 6, at.y - 10 + std::sin(a) * 6};
        p.velocity = {std::cos(a) * s, std::sin(a) * s};
        p.drag = 2.5;
        p.size = 1.6;
        p.endSize = 0.6;
        p.rotation = 45;
        p.spin = between(-200, 200);
        p.look = pf::ParticleLook::Chip;
        p.color = rgba(255, 240, 150, 255);
        p.endColor = rgba(255, 255, 255, 0);
        p.life = between(0.4, 0.6);
        particles_->emit(p);
    }
}

void RaceEffects::streaks(const b2Body& chassis) {
    const pf::Point at = pixels(chassis.GetPosition());
    for (int k = 0; k < 2; ++k) {
        pf::Particle p;
        p.position = {at.x + between(-50, 10), at.y + between(-30, 18)};
        // Still on the ground while the tractor rushes on: they fall behind it.
        p.velocity = {between(-260, -180), 0};
        p.size = 0.9;
        p.endSize = 0.6;
        p.stretch = 14;
        p.look = pf::ParticleLook::Chip;
        p.color = rgba(255, 255, 255, 210);
        p.endColor = rgba(255, 244, 200, 0);
        p.life = between(0.2, 0.32);
        particles_->emit(p);
    }
}

void RaceEffects::dimHidden() {
    // Tractors never collide and run through each other: one covered by another drawn
    // above it is drawn darker, as if in its shadow, so the two read as two. Darker, not
    // fainter: only the ghost of the best run is see-through.
    for (std::size_t i = 0; i + 1 < tractors_.size(); ++i) {
        Follow& f = tractors_[i];
        pf::DisplayObject* body = spriteOf(f.truck->bodyB);
        if (!body) continue;
        bool covered = false;
        for (std::size_t j = i + 1; j < tractors_.size() && !covered; ++j) {
            const pf::DisplayObject* above = spriteOf(tractors_[j].truck->bodyB);
            covered = above && std::fabs(above->x - body->x) < 55 && std::fabs(above->y - body->y) < 45;
        }
        f.shade += ((covered ? kCoveredShade : 0.0) - f.shade) * 0.3;
        if (f.shade < 0.01) f.shade = 0;
        const b2Body* parts[] = {f.truck->bodyB, f.truck->frontWheel, f.truck->backWheel};
        for (const b2Body* part : parts) {
            if (pf::DisplayObject* sprite = spriteOf(part)) sprite->shade = f.shade;
        }
    }
}

void RaceEffects::shake() {
    if (shakeLeft_ <= 0) {
        shakeNow_ = {};
        return;
    }
    const double amplitude = kShakeAmplitude * shakeLeft_ / kShakeFrames;
    shakeNow_ = {between(-1, 1) * amplitude, between(-1, 1) * amplitude * 0.7};
    --shakeLeft_;
}

pf::Point RaceEffects::chassisContact() const {
    b2Body* chassis = tractors_.back().truck->bodyB;
    pf::Point at = pixels(chassis->GetPosition());
    groundContact(chassis, at);
    return at;
}

}  // namespace tractor
