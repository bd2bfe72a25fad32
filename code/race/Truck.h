#pragma once

#include <box2d/box2d.h>

#include <memory>
#include <optional>
#include <string>

#include "code/race/RaceBodies.h"
#include "platform/display/Clip.h"
#include "platform/display/Geometry.h"
#include "platform/library/Library.h"

namespace tractor {

/// A tractor: a polygon chassis, two wheels on sprung arms and two rigid cross arms, all
/// dynamic bodies of the race's world, laid out from the template symbol named `tip`.
/// It is a clip only by descent and is never displayed; its sprites go into the level
/// container. The world owns the bodies and joints; the race teardown destroys them.
class Truck : public pf::Clip {
public:
    /// Stores the world, the scale and the container; builds nothing yet. The user data of
    /// the tractor's bodies and its followed bodies go into the race's `bodies`.
    Truck(b2World* world, double world_scale, std::shared_ptr<pf::Clip> levelContainer, pf::Library& library,
          RaceBodies& bodies);

    /// Builds the assembly at `position` (metres) from the template `tip`, then sets the
    /// drive values. An upgrade level of 3 adds 5 rad/s to the top wheel speed.
    void setProperties(b2Vec2 position, const std::string& tip, double maxSpeed = 20,
                       double acceleration = 0.2, double front = 26, double back = 24, double upgrade = 0,
                       double frontSpeed = 10, double backSpeed = 10);
    void setupCar();
    /// One arm between a mounting point `a` and a wheel point `b` (template pixels).
    b2Body* makeBody(pf::Point a, pf::Point b, const std::string& tag, double density);
    /// A plain revolute joint anchored at the chassis origin plus `offset` (metres), or plus
    /// the second body's `capat1` when no offset is given. nullptr without both bodies.
    b2RevoluteJoint* makeRevoluteJoint(b2Body* first, b2Body* second,
                                       std::optional<b2Vec2> offset = std::nullopt);

    /// One frame of drive control. `control` and `frana` are accepted and unused.
    virtual void getKeys(bool accelerate, bool brake, bool turnLeft, bool turnRight, bool control,
                         bool frana);
    /// The player drives a Truck and the opponents are Bots: the player's chassis is tagged
    /// "Masina", an opponent's "Bot".
    virtual bool isPlayer() const { return true; }

    b2World* _world;
    double world_scale;
    std::shared_ptr<pf::Clip> levelContainer;

    /// Chassis origin at set-up, metres.
    b2Vec2 POSITION{0, 0};
    std::string tip;
    /// The template instance, read for its markers only.
    std::shared_ptr<pf::Clip> poz;
    std::shared_ptr<pf::Clip> corpMasina;

    b2Body* bodyB = nullptr;
    b2Body* frontWheel = nullptr;
    b2Body* backWheel = nullptr;
    /// Back wheel on its arm, front wheel on its arm.
    b2RevoluteJoint* motor1 = nullptr;
    b2RevoluteJoint* motor2 = nullptr;
    /// Back and front sprung arm on the chassis.
    b2PrismaticJoint* jointRoataSpate = nullptr;
    b2PrismaticJoint* jointRoataFata = nullptr;

    /// Wheel speeds in rad/s; acceleration in rad/s per frame.
    double maxSpeed = 0;
    double speed = 0;
    double acceleration = 0;
    /// Suspension motors: maximum force (N) and speed (m/s).
    double putereSuspensieFata = 0;
    double putereSuspensieSpate = 0;
    double vitezaSuspensieFata = 0;
    double vitezaSuspensieSpate = 0;
    double wheelSpeed = 0;
    /// Effect lengths and frames left.
    double boostPeriod = 100;
    double boostTime = 100;
    double slowPeriod = 100;
    double slowTime = 100;
    double maxLife = 50;
    /// Copies of the chassis flags, refreshed by getKeys.
    double life = 50;
    bool finished = false;
    bool boost = false;
    bool slow = false;
    /// The last controls given.
    bool accelerate = false;
    bool brake = false;
    bool turnLeft = false;
    bool turnRight = false;

protected:
    pf::Library& library_;
    RaceBodies& bodies_;

private:
    /// A fresh library instance, or an empty clip when the library has no such symbol.
    std::shared_ptr<pf::Clip> instance(const std::string& symbol) const;
    pf::Point marker(const std::string& childName) const;
    b2Body* makeWheel(const std::string& symbol, float friction);
    void makeSpring(pf::Point joint, pf::Point wheel, b2Body* wheelBody, b2RevoluteJoint*& motor,
                    b2PrismaticJoint*& slider);
    void showExplosion(b2Body* wheel);
};

}  // namespace tractor
