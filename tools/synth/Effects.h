#pragma once

#include "tools/synth/Dsp.h"

namespace synth {

/// The pickup sounds, heard once each.
Buffer coinChime(int rate);    ///< points collected: two bright bell notes, up a fourth
Buffer repairClank(int rate);  ///< repair key: a wrench's clank, then a rising chime
Buffer boostWhoosh(int rate);  ///< boost: a rush of air sweeping upward
Buffer slowWobble(int rate);   ///< slow-down: a wobbling tone sinking
Buffer mineBoom(int rate);     ///< mine: a crack, a deep boom and falling debris

/// The race's cues, heard once each.
Buffer wreckCrunch(int rate);    ///< the cab hits the ground: a knock, crackle and rattle
Buffer landingThud(int rate);    ///< the tractor comes down from a jump: a short low bump
Buffer finishHorn(int rate);     ///< crossing the line: a two-note horn, twice
Buffer unlockFanfare(int rate);  ///< a tractor unlocked: a rising arpeggio with glitter

}  // namespace synth
