#pragma once

#include <string>
#include <vector>

namespace tractor {

struct BodyUserData;

/// Something the contact rules saw happen in a step, in the order the engine reported it.
struct RaceEvent {
    enum class Kind {
        finished,  ///< a chassis touched the finish line (`who`: its user data)
        wrecked,   ///< the player's chassis touched the course (`who`: the chassis)
        spike,     ///< a wheel or the player's chassis ran into a spike (`who`: that body)
        pickup,    ///< a pickup was taken (`who`: the taker, `what`: the pickup's tag)
    };
    Kind kind;
    const BodyUserData* who = nullptr;
    std::string what;
};

/// What the contact rules write outside the bodies: the race's two end flags, its points
/// and the events of the race so far. The race loop reads the flags in its next frame.
struct RaceReport {
    /// The race is lost (a spike).
    bool gameOver = false;
    /// The player's chassis has reached the finish.
    bool levelPass = false;
    double levelpoints = 0;
    std::vector<RaceEvent> events;
};

}  // namespace tractor
