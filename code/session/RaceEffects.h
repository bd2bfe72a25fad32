#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/display/Geometry.h"
#include "platform/display/ParticleLayer.h"

class b2Body;

namespace pf {
class Container;
}

namespace tractor {

class Truck;
struct RaceReport;

/// What a race shows and plays on top of its physics: dust from the wheels, exhaust puffs,
/// the wreck's smoke, sparks and camera shake, the landing's squash and thud, confetti at
/// the finish, speed streaks while boosted, and the rival hidden behind another dimmed.
///
/// It reads the race and writes only looks: sprite opacity and scale, its particle layer
/// and an offset of the level container that the camera never sees (liftShake takes it
/// away before the camera runs). Bodies, flags, controls and the clock are never touched,
/// so a race runs the same with or without it.
class RaceEffects {
public:
    /// A one-shot sound by library symbol; the game decides whether sound is on.
    using Cue = std::function<void(const std::string& symbol)>;

    /// `levelContainer` holds the race's sprites and receives the particle layer on top;
    /// `report` is the race's account of what its contact rules saw (wrecks, finishes,
    /// pickups), read from one frame to the next. All of them must outlive this.
    RaceEffects(pf::Container& levelContainer, Truck& player, std::vector<Truck*> rivals,
                const RaceReport& report, Cue cue);
    ~RaceEffects();

    /// Before the camera: the shake's offset goes, so the camera sees the level where it is.
    void liftShake();
    /// After the physics step and the sprite copy. `running` is false while the race is
    /// paused: everything stays as it is, the shake's offset included.
    void frame(bool running);

    const pf::ParticleLayer& particles() const { return *particles_; }
    pf::ParticleLayer& particles() { return *particles_; }
    /// No camera shake, gentler confetti: the player asked for less motion.
    bool reducedMotion = false;
    /// Frames of camera shake left.
    int shakeFrames() const { return shakeLeft_; }
    /// The particle pool's size: every effect together stays within it.
    static constexpr std::size_t kCapacity = 160;

private:
    /// What is followed of one tractor from frame to frame.
    struct Follow {
        Truck* truck = nullptr;
        /// Frames since a wheel last touched the ground.
        int airFrames = 0;
        /// Frames of squash left after a landing.
        int squashLeft = 0;
        /// Dust owed by each wheel, in particles (fractions carried over).
        double dustOwed[2] = {0, 0};
        int exhaustCountdown = 0;
        /// How much darker it is drawn while another tractor covers it.
        double shade = 0;
    };

    /// The race's events since the last frame: a wreck, the player's finish, a pickup.
    void takeEvents();
    void followWheels(Follow& f, bool isPlayer);
    void dust(b2Body* wheel, const pf::Point& ground, double& owed);
    struct DustLook;
    static const DustLook kLandingDust;
    static const DustLook kWheelDust;
    /// One puff of dust: the wheels' and a landing's, which differ only in `look`.
    void dustPuff(const pf::Point& position, const pf::Point& velocity, const DustLook& look);
    void exhaust(Follow& f);
    void squash(Follow& f);
    void wreckBurst(const pf::Point& at);
    void confetti(const pf::Point& around);
    void sparkle(const pf::Point& at);
    void streaks(const b2Body& chassis);
    void dimHidden();
    void shake();
    /// Where the player's chassis touches the ground, in level pixels (its centre when no
    /// touching contact is found).
    pf::Point chassisContact() const;

    double random();
    double between(double lo, double hi) { return lo + (hi - lo) * random(); }

    pf::Container& level_;
    std::vector<Follow> tractors_;
    const RaceReport& report_;
    /// Events of the report already seen.
    std::size_t eventsSeen_ = 0;
    Cue cue_;
    std::shared_ptr<pf::ParticleLayer> particles_;
    bool wrecked_ = false;
    bool finished_ = false;
    int shakeLeft_ = 0;
    pf::Point shakeNow_;
    /// The level container's position without the shake, while the shake is on it.
    pf::Point unshaken_;
    bool shaken_ = false;
    std::uint64_t seed_ = 0x2545F4914F6CDD1Dull;
};

}  // namespace tractor
