#pragma once

#include <string>
#include <vector>

namespace tractor {

/// Something the contact rules saw happen in a step, in the order the engine reported it.
/// It holds values only: the report outlives the bodies, which the teardown frees.
struct RaceEvent {
    enum class Kind {
        finished,  ///< a chassis touched the finish line (`who`: "Masina" or "Bot")
        wrecked,   ///< the player's chassis touched the course (`who`: "Masina")
        spike,     ///< a wheel or the player's chassis ran into a spike (`who`: that body's tag)
        pickup,    ///< a pickup was taken (`who`: the taker's tag, `what`: the pickup's tag)
    };
    Kind kind;
    /// The tag of the body that took part: "Masina" is the player's chassis alone.
    std::string who;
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
