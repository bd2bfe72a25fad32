#pragma once

#include <cstdint>

#include "tools/synth/Dsp.h"

namespace synth {

/// A plucked string (Karplus-Strong): a burst of noise circulating in a tuned delay line,
/// losing its highs a little on every pass.
struct Pluck {
    double freq = 440;
    /// Seconds to fall by 60 dB.
    double t60 = 1;
    /// 0.5: the classic dull averaging filter; lower keeps more of the highs ringing.
    double damping = 0.5;
    /// Where along the string it is picked (fraction from the bridge): small is twangy.
    double pickPosition = 0.12;
    /// Cut-off of the noise burst, Hz: a softer pick or a thumb is lower.
    double excitationHz = 6000;
    /// Share of noise in the pick's shape; the rest is the string's own bent shape, whose
    /// overtones fall off smoothly (all noise sounds scratchy, none sounds synthetic).
    double noise = 0.3;
    double seconds = 1.5;
    std::uint64_t seed = 1;

    Buffer render(int rate) const;
};

}  // namespace synth
