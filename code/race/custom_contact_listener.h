#pragma once

#include <box2d/box2d.h>

#include <functional>
#include <string>

#include "code/race/RaceReport.h"

namespace tractor {

struct BodyUserData;

/// The game's rules for two bodies that begin to touch, by their tags. It only raises
/// flags on the bodies' user data and in its race's report (and throws a wheel off a mine,
/// which creates or destroys nothing); the drive control and the race loop act on them in
/// the next frame.
class custom_contact_listener : public b2ContactListener {
public:
    explicit custom_contact_listener(RaceReport& report) : report_(report) {}

    void BeginContact(b2Contact* contact) override;

    /// Plays a library sound once from its start; empty until audio is plugged in. Called
    /// only while soundOn says sound is switched on.
    std::function<void(const std::string& symbol)> playSound;
    /// Whether sound is switched on now; empty: it is.
    std::function<bool()> soundOn;
    /// The race's level (1-10), for the points of a collectable.
    double currentLevel = 1;

    /// Impulse that throws a wheel off a mine, N s.
    static constexpr double mineImpulse = 30;

private:
    void sound(const std::string& symbol) const;
    /// Throws a wheel off a mine and marks where the explosion shows; the mine is taken away
    /// by its rule.
    void mine(b2Body* wheel, b2Body* mineBody, BodyUserData& wheelData, const BodyUserData& mineData) const;
    void note(RaceEvent::Kind kind, const BodyUserData& who, const std::string& what = "");

    RaceReport& report_;
};

}  // namespace tractor
