#pragma once

#include "tools/synth/Dsp.h"

namespace synth {

/// A three-cylinder diesel: what changes between idling and working.
struct Engine {
    double rpm = 750;
    /// How many whole engine cycles (two turns of the crank) the loop holds.
    int cycles = 10;
    /// 0 idling, 1 pulling hard: more hiss, a harder knock, a louder turbo.
    double load = 0;
    std::uint64_t seed = 7;

    /// One loop of whole cycles, seamless end to start.
    Buffer renderLoop(int rate) const;
};

}  // namespace synth
