#include "code/shell/TractorStats.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "code/race/Race.h"
#include "code/race/Truck.h"

namespace tractor {

namespace {

/// 1 pip for the least of the four, 5 for the best, the others between by their share.
int pipsFor(double v, double least, double most) {
    if (most - least < 1e-9) return 3;
    return 1 + static_cast<int>(std::lround(4 * (v - least) / (most - least)));
}

}  // namespace

std::vector<int> TractorStats::pips(int tractor, const std::vector<double>& upgrades) {
    constexpr int kTractors = 4;
    if (tractor < 0 || tractor >= kTractors) return {};
    if (stats_.empty()) {
        // Each tractor built as a race builds it, alone in a world of its own: its wheel's
        // reach at top spin, its suspension's hold and its bodies' mass are the race's own.
        for (int k = 0; k < kTractors; ++k) {
            const auto t = static_cast<std::size_t>(k);
            Race probe(1, std::make_shared<pf::Clip>(), library_);
            probe.addPlayer(b2Vec2(10, 10), k, tuning_.playerSpeed[t], tuning_.playerSuspensieFata[t],
                            tuning_.playerSuspensieSpate[t], upgrades[t]);
            const Truck* truck = probe.masina.get();
            if (!truck || !truck->backWheel || !truck->backWheel->GetFixtureList()) return {};
            const double radius = truck->backWheel->GetFixtureList()->GetShape()->m_radius;
            double mass = 0;
            for (const b2Body* b = probe._world->GetBodyList(); b; b = b->GetNext()) mass += b->GetMass();
            stats_.push_back({tuning_.playerSpeed[t] * radius,
                              tuning_.playerSuspensieFata[t] + tuning_.playerSuspensieSpate[t], mass});
        }
    }
    std::vector<int> pips;
    for (std::size_t s = 0; s < stats_.front().size(); ++s) {
        double least = stats_.front()[s], most = least;
        for (const auto& stats : stats_) {
            least = std::min(least, stats[s]);
            most = std::max(most, stats[s]);
        }
        pips.push_back(pipsFor(stats_[static_cast<std::size_t>(tractor)][s], least, most));
    }
    return pips;
}

}  // namespace tractor
