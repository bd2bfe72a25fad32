#pragma once

#include "tools/synth/Dsp.h"

namespace synth {

/// The background tune: a banjo melody with rolls over bass, a strummed off-beat and brushed
/// drums, in G, 32 bars at 140 beats a minute (about 55 s). It loops end to start without
/// a seam, since the game starts it again from 0 each time it ends.
Buffer renderMusic(int rate);

}  // namespace synth
