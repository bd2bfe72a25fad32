#pragma once

#include <vector>

#include "code/state/Tuning.h"
#include "platform/library/Library.h"

namespace tractor {

/// The garage's stat pips of the player's four tractors: top speed, the suspension's hold
/// and the mass, each as the race makes it, from 1 pip for the least of the four to 5 for
/// the best. The tractors are built once, on the first asking.
class TractorStats {
public:
    TractorStats(pf::Library& library, const Tuning& tuning) : library_(library), tuning_(tuning) {}

    /// The pips of `tractor` (0 to 3), with each tractor's engine as `upgrades` has it when
    /// first asked; empty for another number or a tractor that cannot be built.
    std::vector<int> pips(int tractor, const std::vector<double>& upgrades);

private:
    pf::Library& library_;
    const Tuning& tuning_;
    /// Each tractor's top speed (m/s), the suspension's hold (N) and the whole tractor's
    /// mass (kg); worked out once.
    std::vector<std::vector<double>> stats_;
};

}  // namespace tractor
