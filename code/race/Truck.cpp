/*
 * Builds a tractor from Box2D bodies and joints laid out by a template symbol's markers, then
 * drives it one frame at a time. setProperties has to run before getKeys, because it creates the
 * bodies and joints that getKeys uses without a check. Contact rules raise flags in the user data
 * of the chassis and wheels; getKeys reads them on its next call, runs the timed effects, shows
 * mine explosions and sets the wheel speeds for the coming physics step.
 */
#include "code/race/Truck.h"

#include <cmath>

#include "code/race/BodyUserData.h"

namespace tractor {

namespace {

// Every part of every tractor shares this group, so tractors pass through themselves and
// each other and meet only the level.
constexpr int16 kTractorGroup = -1;

// Scales without flipping y, so y grows downward in the world as on the level. At 30 pixels per
// metre, (60, 15) becomes (2, 0.5).
b2Vec2 toMetres(pf::Point p, double scale) {
    return b2Vec2(static_cast<float>(p.x / scale), static_cast<float>(p.y / scale));
}

// An arm's wheel end, metres from the chassis origin.
b2Vec2 wheelEnd(const b2Body* arm) {
    // makeBody keeps its second point as capat2, and its callers here pass the wheel marker
    // second.
    const pf::Point end = BodyUserData::of(arm)->capat2;
    return b2Vec2(static_cast<float>(end.x), static_cast<float>(end.y));
}

// The explosion's animation stops on this frame and takes the explosion away.
constexpr int kExplosionLastFrame = 39;

}  // namespace

Truck::Truck(b2World* world, double world_scale, std::shared_ptr<pf::Clip> levelContainer,
             pf::Library& library, RaceBodies& bodies)
    : _world(world),
      world_scale(world_scale),
      levelContainer(std::move(levelContainer)),
      library_(library),
      bodies_(bodies) {}

void Truck::setProperties(b2Vec2 position, const std::string& tip, double maxSpeed, double acceleration,
                          double front, double back, double upgrade, double frontSpeed, double backSpeed) {
    // setupCar places the bodies relative to POSITION and derives symbol names from tip, so both
    // must be set before it runs.
    POSITION = position;
    this->tip = tip;
    setupCar();
    // Only a level of exactly 3 counts: the default 20 becomes 25. speed starts here and is the
    // cap that boost and slow later change.
    this->maxSpeed = upgrade == 3 ? maxSpeed + 5 : maxSpeed;
    this->acceleration = acceleration;
    speed = this->maxSpeed;
    putereSuspensieFata = front;
    putereSuspensieSpate = back;
    vitezaSuspensieFata = frontSpeed;
    vitezaSuspensieSpate = backSpeed;
}

std::shared_ptr<pf::Clip> Truck::instance(const std::string& symbol) const {
    if (auto clip = library_.createAs<pf::Clip>(symbol)) return clip;
    return std::make_shared<pf::Clip>();
}

pf::Point Truck::marker(const std::string& childName) const {
    // A missing marker reads as the template's origin, with no error.
    const pf::DisplayObject* m = poz->getChildByName(childName);
    return m ? pf::Point{m->x, m->y} : pf::Point{};
}

void Truck::setupCar() {
    poz = instance(tip);
    corpMasina = instance(tip + "Corp");
    levelContainer->addChild(corpMasina);

    if (isPlayer()) {
        corpMasina->name = "Masina";
        if (auto* effect = corpMasina->getChildByName("effectboost")) effect->visible = false;
    } else {
        corpMasina->name = "Bot";
    }
    BodyUserData* chassisData = bodies_.make(corpMasina);
    chassisData->life = maxLife;
    chassisData->finished = false;
    chassisData->boost = false;

    b2BodyDef chassisDef;
    chassisDef.type = b2_dynamicBody;
    chassisDef.position = POSITION;
    bodyB = _world->CreateBody(&chassisDef);
    BodyUserData::attach(bodyB, chassisData);

    // Box2D takes the convex hull of these points, so their order does not matter and a dent in
    // the outline is filled in.
    b2Vec2 outline[5];
    const char* points[5] = {"p1", "p2", "p3", "p4", "p5"};
    for (int i = 0; i < 5; ++i) outline[i] = toMetres(marker(points[i]), world_scale);
    b2PolygonShape chassisShape;
    chassisShape.Set(outline, 5);
    b2FixtureDef chassisFixture;
    chassisFixture.shape = &chassisShape;
    chassisFixture.density = 4;
    chassisFixture.friction = 1;
    chassisFixture.filter.groupIndex = kTractorGroup;
    bodyB->CreateFixture(&chassisFixture);

    // wheel1 belongs with backJoint at the rear, wheel2 with frontJoint at the front.
    const pf::Point wheel1 = marker("wheel1");
    const pf::Point wheel2 = marker("wheel2");
    const pf::Point backJoint = marker("backJoint");
    const pf::Point frontJoint = marker("frontJoint");

    frontWheel = makeWheel(tip + "WheelFront", 5);
    backWheel = makeWheel(tip + "WheelBack", 10);
    // The wheels must be in place before any joint is made: a joint's Initialize derives its local
    // anchors from where the bodies stand at that moment.
    backWheel->SetTransform(POSITION + toMetres(wheel1, world_scale), 0);
    frontWheel->SetTransform(POSITION + toMetres(wheel2, world_scale), 0);

    makeSpring(backJoint, wheel1, backWheel, motor1, jointRoataSpate);
    makeSpring(frontJoint, wheel2, frontWheel, motor2, jointRoataFata);

    // Cross arms: each ties the other wheel to this wheel's mounting point.
    b2Body* toFront = makeBody(backJoint, wheel2, "Suspensie", 1);
    // Without an offset the pin sits at the arm's capat1, here backJoint. The front wheel
    // therefore stays at a fixed distance from backJoint and swings on an arc around it as its own
    // spring slides.
    makeRevoluteJoint(bodyB, toFront);
    makeRevoluteJoint(frontWheel, toFront, wheelEnd(toFront));
    b2Body* toBack = makeBody(frontJoint, wheel1, "Suspensie", 1);
    makeRevoluteJoint(bodyB, toBack);
    makeRevoluteJoint(backWheel, toBack, wheelEnd(toBack));

    // The arms are not listed: their clips are never added to the level container, so they have no
    // sprite to move.
    bodies_.dinamicObjects.push_back(bodyB);
    bodies_.dinamicObjects.push_back(backWheel);
    bodies_.dinamicObjects.push_back(frontWheel);
}

b2Body* Truck::makeWheel(const std::string& symbol, float friction) {
    auto sprite = instance(symbol);
    levelContainer->addChild(sprite);
    // Wheels of the player and of opponents carry the same tag, so contact rules for "Roata" apply
    // to both.
    sprite->name = "Roata";
    // The symbol's own size, before anything scales it.
    const double radius = sprite->getBounds(sprite.get()).width / 2 / world_scale;

    b2BodyDef def;
    def.type = b2_dynamicBody;
    def.angularDamping = 1;
    b2Body* wheel = _world->CreateBody(&def);
    BodyUserData::attach(wheel, bodies_.make(sprite));

    b2CircleShape circle;
    circle.m_radius = static_cast<float>(radius);
    b2FixtureDef fixture;
    fixture.shape = &circle;
    fixture.density = 4;
    fixture.friction = friction;
    fixture.filter.groupIndex = kTractorGroup;
    wheel->CreateFixture(&fixture);
    return wheel;
}

void Truck::makeSpring(pf::Point joint, pf::Point wheel, b2Body* wheelBody, b2RevoluteJoint*& motor,
                       b2PrismaticJoint*& slider) {
    b2Body* arm = makeBody(joint, wheel, "Suspensie", 3);
    // The wheel turns on the arm's far end, while the arm itself can only slide along the chassis.
    // The slider's motor is given its force and speed in getKeys.
    motor = makeRevoluteJoint(wheelBody, arm, wheelEnd(arm));
    motor->EnableMotor(true);

    // With the x difference passed first, (sin, cos) of theta is the unit vector from joint to
    // wheel. For a difference of (3, 4) the axis is (0.6, 0.8).
    const double theta = std::atan2(wheel.x - joint.x, wheel.y - joint.y);
    b2PrismaticJointDef def;
    def.Initialize(bodyB, arm, bodyB->GetWorldCenter() + toMetres(joint, world_scale),
                   b2Vec2(static_cast<float>(std::sin(theta)), static_cast<float>(std::cos(theta))));
    // Negative travel moves the arm back toward its mounting point: the spring can shorten by 0.2
    // m but never stretch past its built length.
    def.lowerTranslation = -0.2f;
    def.upperTranslation = 0;
    def.enableLimit = true;
    def.enableMotor = true;
    slider = static_cast<b2PrismaticJoint*>(_world->CreateJoint(&def));
}

b2Body* Truck::makeBody(pf::Point a, pf::Point b, const std::string& tag, double density) {
    // The angle runs from b to a; the half turn makes no difference to a box centred on its body.
    const double angle = std::atan2(a.y - b.y, a.x - b.x);
    const b2Vec2 centre = POSITION + toMetres(pf::Point{(a.x + b.x) / 2, (a.y + b.y) / 2}, world_scale);
    const double length = std::sqrt((a.y - b.y) * (a.y - b.y) + (a.x - b.x) * (a.x - b.x));

    auto holder = std::make_shared<pf::Clip>();
    holder->name = tag;
    BodyUserData* data = bodies_.make(holder);
    data->capat1 = {a.x / world_scale, a.y / world_scale};
    data->capat2 = {b.x / world_scale, b.y / world_scale};

    b2BodyDef def;
    def.type = b2_dynamicBody;
    b2Body* arm = _world->CreateBody(&def);
    BodyUserData::attach(arm, data);

    b2PolygonShape box;
    // SetAsBox takes half extents. Points 50 pixels apart at a scale of 30 give a box about 1.67 m
    // long and 0.1 m thick.
    box.SetAsBox(static_cast<float>(length / 2 / world_scale), 0.05f);
    b2FixtureDef fixture;
    fixture.shape = &box;
    fixture.density = static_cast<float>(density);
    fixture.friction = 0;
    fixture.filter.groupIndex = kTractorGroup;
    arm->CreateFixture(&fixture);
    arm->SetTransform(centre, static_cast<float>(angle));
    return arm;
}

b2RevoluteJoint* Truck::makeRevoluteJoint(b2Body* first, b2Body* second, std::optional<b2Vec2> offset) {
    if (!first || !second) return nullptr;
    // The offset is added unrotated, which is right only while the chassis still stands at angle
    // 0, as it does during set-up.
    b2Vec2 anchor = bodyB->GetPosition();
    if (offset) {
        anchor += *offset;
    } else if (const BodyUserData* data = BodyUserData::of(second)) {
        anchor += b2Vec2(static_cast<float>(data->capat1.x), static_cast<float>(data->capat1.y));
    }
    b2RevoluteJointDef def;
    def.Initialize(first, second, anchor);
    return static_cast<b2RevoluteJoint*>(_world->CreateJoint(&def));
}

void Truck::getKeys(bool accelerate, bool brake, bool turnLeft, bool turnRight, bool /*control*/,
                    bool /*frana*/) {
    this->accelerate = accelerate;
    this->brake = brake;
    this->turnLeft = turnLeft;
    this->turnRight = turnRight;

    BodyUserData* chassis = BodyUserData::of(bodyB);
    // The user data is the master copy. Effects that run out must clear the flag there, or the
    // next call would copy it back as true.
    life = chassis->life;
    finished = chassis->finished;
    boost = chassis->boost;
    slow = chassis->slow;

    // setupCar builds the sliders before the suspension values are known, so they are handed over
    // here, on each call.
    jointRoataSpate->SetMaxMotorForce(static_cast<float>(putereSuspensieSpate));
    jointRoataFata->SetMaxMotorForce(static_cast<float>(putereSuspensieFata));
    jointRoataSpate->SetMotorSpeed(static_cast<float>(vitezaSuspensieSpate));
    jointRoataFata->SetMotorSpeed(static_cast<float>(vitezaSuspensieFata));

    if (boost) {
        pf::DisplayObject* effect = corpMasina->getChildByName("effectboost");
        // From 100, the first call leaves 99 and the cap stays doubled for 99 calls; the 100th
        // resets the timer. Another boost picked up meanwhile does not restart it, since the flag
        // is already set.
        boostTime -= 1;
        if (effect) {
            if (boostTime == boostPeriod - 1) {
                effect->visible = true;
                effect->alpha = 0;
            }
            // Steps of 0.04 fade the effect in over 25 frames; the fade out begins when 34 are
            // left.
            if (boostTime >= 40 && effect->alpha < 1) effect->alpha += 0.04;
            if (boostTime < 35) effect->alpha -= 0.04;
        }
        if (boostTime > 0) {
            speed = 2 * maxSpeed;
        } else {
            if (effect) effect->visible = false;
            speed = maxSpeed;
            boostTime = boostPeriod;
            chassis->boost = false;
        }
    }

    // Runs after the boost, so while both are active the halved cap replaces the doubled one.
    if (slow) {
        slowTime -= 1;
        if (slowTime > 0) {
            speed = maxSpeed / 2;
        } else {
            speed = maxSpeed;
            slowTime = slowPeriod;
            chassis->slow = false;
        }
    }

    showExplosion(frontWheel);
    showExplosion(backWheel);

    // Braking forward motion first drops the speed to zero in one frame; holding on then builds up
    // reverse, one acceleration step per call.
    if (brake) {
        if (wheelSpeed > 0) {
            wheelSpeed = 0;
        } else if (wheelSpeed > -speed) {
            wheelSpeed -= acceleration;
        }
        frontWheel->SetAngularVelocity(static_cast<float>(wheelSpeed));
        backWheel->SetAngularVelocity(static_cast<float>(wheelSpeed));
    }
    // Mirrors the brake and runs after it. With both held, the speed settles at zero or a single
    // step forward. From rest, steps of 0.2 need about 100 frames to reach 20.
    if (accelerate) {
        if (wheelSpeed < 0) {
            wheelSpeed = 0;
        } else if (wheelSpeed < speed) {
            wheelSpeed += acceleration;
        }
        frontWheel->SetAngularVelocity(static_cast<float>(wheelSpeed));
        backWheel->SetAngularVelocity(static_cast<float>(wheelSpeed));
    }
    // A motor with no torque exerts nothing, so the wheels roll freely. wheelSpeed is kept, and
    // the next press in the same direction resumes from it.
    if (!accelerate && !brake) {
        for (b2RevoluteJoint* motor : {motor1, motor2}) {
            motor->SetMotorSpeed(0);
            motor->SetMaxMotorTorque(0);
        }
    }

    // With y downward, positive torque turns the chassis clockwise on screen; both keys together
    // cancel out.
    if (turnRight) bodyB->ApplyTorque(120, true);
    if (turnLeft) bodyB->ApplyTorque(-120, true);
}

void Truck::showExplosion(b2Body* wheel) {
    BodyUserData* data = BodyUserData::of(wheel);
    // The contact rule for mines raises this flag and stores the place and rotation used below.
    if (!data || !data->mina) return;
    auto explosion = library_.create("expMina");
    if (explosion) {
        explosion->x = data->pozitie.x;
        explosion->y = data->pozitie.y;
        explosion->rotation = data->rotatie;
        levelContainer->addChild(explosion);
        auto* holder = dynamic_cast<pf::Container*>(explosion.get());
        // Without an "anim" clip inside, no script is attached and nothing here removes the
        // explosion.
        if (auto* anim = holder ? dynamic_cast<pf::Clip*>(holder->getChildByName("anim")) : nullptr) {
            // The animation takes its explosion off the level when it is over.
            anim->addFrameScript(kExplosionLastFrame, [anim] {
                anim->stop();
                pf::DisplayObject* owner = anim->parent();
                if (owner && owner->parent()) owner->parent()->removeChild(owner);
            });
        }
    }
    // Cleared even when the symbol is missing, so one mine is handled once.
    data->mina = false;
}

}  // namespace tractor
