#pragma once

#include "tools/synth/Dsp.h"

namespace synth {

/// The pickup sounds, heard once each.
Buffer coinChime(int rate);    ///< points collected: two bright bell notes, up a fourth
Buffer repairClank(int rate);  ///< repair key: a wrench's clank, then a rising chime
Buffer boostWhoosh(int rate);  ///< boost: a rush of air sweeping upward
Buffer slowWobble(int rate);   ///< slow-down: a wobbling tone sinking
Buffer mineBoom(int rate);     ///< mine: a crack, a deep boom and falling debris

}  // namespace synth
