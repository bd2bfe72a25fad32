#pragma once

#include <functional>
#include <string>

#include <box2d/box2d.h>

namespace tractor {

struct BodyUserData;

/// The game's rules for two bodies that begin to touch, by their tags. It only raises
/// flags on the bodies' user data and on Main (and throws a wheel off a mine, which
/// creates or destroys nothing); the drive control and the race loop act on them in the
/// next frame. One listener serves every race of the run.
class custom_contact_listener : public b2ContactListener {
public:
    void BeginContact(b2Contact* contact) override;

    /// Plays a library sound once from its start; empty until audio is plugged in. Called
    /// only while sound is switched on.
    std::function<void(const std::string& symbol)> playSound;

    /// Impulse that throws a wheel off a mine, N s.
    static constexpr double mineImpulse = 30;

private:
    void sound(const std::string& symbol) const;
    /// Throws a wheel off a mine and marks where the explosion shows; the mine is taken away
    /// by its rule.
    void mine(b2Body* wheel, b2Body* mineBody, BodyUserData& wheelData, const BodyUserData& mineData) const;
};

}  // namespace tractor
