/*
 * Walks each hill line from left to right and lets random rolls decide what stands at each stop.
 * The far walk compares its roll with fixed limits per skyline, while the near walk shares its
 * roll out by the weights from propMix(). Both loops also move x forward inside their bodies after
 * wide groups, so the next stop clears them. Pictures further along a slope look up the hill
 * height at their own x. The shared ArtRandom makes the order of draws part of the result.
 */
#include <vector>

#include "code/art/LevelArtSceneryParts.h"

// What stands on the hills: the skyline along the far ones, and the near ones' buildings,
// trees, fences, animals and crops in the mix the look's props call for.

namespace tractor::levelart::scenery {

using pf::Point;

namespace {

// How often each kind of thing stands on the near hills, by the look's props.
struct PropMix {
    // These are relative weights and need not add up to 1, because addNearProps() divides by their
    // sum. For the farm mix the sum is 1.42, so a building weight of 0.42 comes up about 30% of
    // the time.
    double building, tree, fence, hay, cow, flowers, bush, special;
    Art treeArt, specialArt;
    Art flowerArt = Sunflower, bushArt = Bush;
};

// The braces fill PropMix in member order: eight weights, the tree, the special art, then
// optionally the flower and bush art. The snowyFarm entry names Sunflower only to reach bushArt
// behind it.
PropMix propMix(Props props) {
    switch (props) {
        case Props::harvest:
            return {0.32, 0.22, 0.08, 0.34, 0.02, 0.2, 0.04, 0, Poplar, Poplar};
        case Props::orchard:
            return {0.22, 0.1, 0.1, 0.04, 0.04, 0.02, 0.04, 0.66, Oak, AppleTree};
        case Props::vineyard:
            return {0.24, 0.12, 0.02, 0.02, 0.0, 0.04, 0.04, 0.76, Poplar, Vines};
        case Props::pasture:
            return {0.3, 0.3, 0.24, 0.06, 0.34, 0.0, 0.06, 0, Oak, Oak};
        case Props::winter:
            return {0.34, 0.0, 0.2, 0.0, 0.0, 0.0, 0.0, 0.8, Pine, Pine};
        case Props::stubble:
            return {0.3, 0.16, 0.1, 0.36, 0.03, 0.14, 0.0, 0.6, AutumnPoplar, Stubble, CornShock};
        case Props::appleHarvest:
            return {0.22, 0.08, 0.1, 0.06, 0.02, 0.0, 0.04, 0.7, AutumnOak, AppleCrates};
        case Props::pumpkins:
            return {0.26, 0.16, 0.08, 0.12, 0.0, 0.18, 0.0, 0.6, AutumnOak, Pumpkins, CornShock};
        case Props::autumnWoods:
            return {0.24, 0.5, 0.1, 0.14, 0.06, 0.0, 0.06, 0.5, AutumnOak, AutumnOak};
        case Props::lateAutumn:
            return {0.3, 0.5, 0.2, 0.06, 0.1, 0.0, 0.06, 0.3, BareTree, AutumnRed};
        case Props::frost:
            return {0.3, 0.5, 0.24, 0.08, 0.04, 0.0, 0.0, 0.2, FrostTree, Pine};
        case Props::snowyFarm:
            return {0.34, 0.3, 0.2, 0.0, 0.0, 0.0, 0.16, 0.5, SnowTree, Pine, Sunflower, Snowman};
        case Props::farm:
            break;
    }
    // The farm mix also serves a props value that has no case above.
    return {0.42, 0.62, 0.1, 0.08, 0.07, 0.07, 0.06, 0, Oak, Oak};
}

}  // namespace

void addSkyline(pf::Container& into, const Line& far, double left, double right, const LevelLook& look,
                ArtRandom& rnd) {
    // Starting far to the left lets the first stop already pass the 900 px spacing test.
    double lastVillage = left - 2000;
    for (double x = left + rnd.between(20, 80); x < right; x += rnd.between(50, 210)) {
        const double base = far.at(x) + 4, roll = rnd.next();
        switch (look.skyline) {
            case Skyline::pines:
                place(into, Pine, x, base, 34 * rnd.between(0.8, 1.25), 0.85);
                break;
            case Skyline::village:
                // Failing either the spacing or the 35% chance puts a tree here instead, so the
                // skyline has no hole.
                if (x - lastVillage > 900 && roll < 0.35) {
                    lastVillage = x;
                    place(into, Village, x, base + 2, 44, 0.85);
                    // Added to the loop's own step, this leaves at least 110 px before the next
                    // tree, beyond the village's half width of about 37 px.
                    x += 60;
                } else {
                    const Art tree = snowy(look) ? (roll < 0.7 ? Pine : SnowTree) : roll < 0.7 ? Oak : Poplar;
                    place(into, tree, x, base, 30 * rnd.between(0.8, 1.2), 0.8);
                }
                break;
            case Skyline::autumnWoods: {
                const Art tree = roll < 0.4 ? AutumnOak : roll < 0.7 ? AutumnRed : AutumnPoplar;
                place(into, tree, x, base, (tree == AutumnPoplar ? 36 : 30) * rnd.between(0.8, 1.2), 0.8);
                break;
            }
            case Skyline::bareTrees:
                // Three in four are the look's bare tree; the rest keep their leaves or needles.
                place(into,
                      roll < 0.75                       ? bareTree(look)
                      : look.props == Props::lateAutumn ? AutumnPoplar
                                                        : Pine,
                      x, base, 32 * rnd.between(0.8, 1.2), 0.8);
                break;
            case Skyline::windpumps:
                if (roll < 0.22) {
                    place(into, Windpump, x, base, 56, 0.8);
                    break;
                }
                // The same roll is used again and is at least 0.22 here, so with the 0.6 limit
                // about 0.38 / 0.78, or 49%, of these trees are oaks.
                [[fallthrough]];
            case Skyline::oaks:
            case Skyline::poplars: {
                const bool oak = look.skyline == Skyline::poplars ? roll < 0.25 : roll < 0.6;
                place(into, oak ? Oak : Poplar, x, base, (oak ? 30 : 36) * rnd.between(0.8, 1.2), 0.8);
                break;
            }
        }
    }
}

// Each stop makes one weighted choice, and x then grows by 130 to 300 px on top of what the chosen
// group added. Lamp positions are only collected, so the caller can draw them over the dimming
// layer.
std::vector<Point> addNearProps(pf::Container& into, const Line& mid, double left, double right, double gateX,
                                const LevelLook& look, ArtRandom& rnd) {
    const PropMix mix = propMix(look.props);
    const double total =
        mix.building + mix.tree + mix.fence + mix.hay + mix.cow + mix.flowers + mix.bush + mix.special;
    // More than 800 px before the first stop, so a building is allowed there at once.
    double lastBig = left - 1000;
    std::vector<Point> lamps;
    for (double x = left + rnd.between(60, 200); x < right - 60; x += rnd.between(130, 300)) {
        const double base = mid.at(x) + 6;
        // Each branch below takes its weight off the roll, and the first to bring it under zero
        // wins. In the farm mix a draw of 0.5 gives 0.71; buildings leave 0.29, and trees take it
        // to -0.33, so a tree is chosen. The branches must therefore be tested in order, each
        // subtracting once.
        double roll = rnd.next() * total;
        const bool nearGate = std::fabs(x - gateX) < 330;
        // The stored x is already 40 px left of its stop, so a new lamp needs a stop more than 340
        // px after the last lamp's. The test comes before the choice of prop, so stops that end in
        // `continue` count too.
        if (look.lamps && (lamps.empty() || x - lamps.back().x > 380))
            lamps.push_back({x - 40, mid.at(x - 40) + 8});
        if ((roll -= mix.building) < 0) {
            // Within 800 px of the last building, or near the gate, a single tree is placed.
            // lastBig stays as it was, so the next building is not put off by it.
            if (x - lastBig <= 800 || nearGate) {
                place(into, mix.treeArt, x, base,
                      mix.treeArt == Pine ? rnd.between(70, 96) : rnd.between(66, 92));
                continue;
            }
            lastBig = x;
            const double pick = rnd.next();
            // Barns take 40%, farmhouses 30% and windpumps 30%. A snowy look has no windpump here,
            // so its farmhouses take the remaining 60%.
            if (pick < 0.4) {
                place(into, Barn, x, base, 100);
                place(into, Silo, x + 74, mid.at(x + 74) + 6, 118);
                if (!snowy(look)) place(into, Haybale, x - 78, mid.at(x - 78) + 8, 30);
                x += 90;
            } else if (pick < 0.7 || snowy(look)) {
                // The tree is added first because the farmhouse overlaps it and should stand in
                // front.
                place(into, mix.treeArt, x + 66, mid.at(x + 66) + 6, mix.treeArt == Pine ? 96 : 84);
                place(into, Farmhouse, x, base, 86);
                x += 60;
            } else {
                place(into, Windpump, x, base, 150);
            }
        } else if ((roll -= mix.tree) < 0) {
            Art tree = mix.treeArt;
            // Oak and AutumnOak stand for a mixture: 65% oak and 35% poplar here, then 45%
            // AutumnOak, 30% AutumnRed and 25% AutumnPoplar below. Other kinds pass through
            // unchanged, apart from BareTree.
            if (tree == Oak) tree = rnd.next() < 0.65 ? Oak : Poplar;
            if (tree == AutumnOak) {
                const double pick = rnd.next();
                tree = pick < 0.45 ? AutumnOak : pick < 0.75 ? AutumnRed : AutumnPoplar;
            }
            // Late in the year some trees have lost their leaves, some still hold them.
            if (tree == BareTree && rnd.next() < 0.3) tree = AutumnRed;
            place(into, tree, x, base, rnd.between(66, 92));
        } else if ((roll -= mix.fence) < 0) {
            // The stop is left empty, as a run of up to 306 px could cross in front of the gate.
            if (nearGate) continue;
            // Four to nine panels of 34 px, the post spacing placeFenceRun() divides by, so the
            // posts come out evenly at that distance.
            const double length = 34.0 * (4 + int(rnd.next() * 6));
            placeFenceRun(into, mid, x - 60, length);
            // The run ends at x - 60 + length. Moving to 40 px short of that, plus a step of at
            // least 130, puts the next stop at least 90 px past the fence.
            x += length - 100;
        } else if ((roll -= mix.hay) < 0) {
            // One to three bales; at 30 px tall each is 42 px wide, so 34 px steps make them
            // overlap into a row.
            for (int k = 0, n = 1 + int(rnd.next() * 3); k < n; ++k)
                place(into, Haybale, x + k * 34, mid.at(x + k * 34) + 8, 30);
            x += 60;
        } else if ((roll -= mix.cow) < 0) {
            place(into, Cow, x, base + 6, 34);
        } else if ((roll -= mix.flowers) < 0) {
            // Corn shocks take over the flowers' share of the roll, and `continue` skips the
            // sunflowers while still taking the loop's step.
            if (mix.flowerArt == CornShock) {
                for (int k = 0; k < 3; ++k)
                    place(into, CornShock, x + k * 26, mid.at(x + k * 26) + 8, rnd.between(40, 50));
                x += 50;
                continue;
            }
            for (int k = 0; k < 4; ++k)
                place(into, Sunflower, x + k * 13, mid.at(x + k * 13) + 10, rnd.between(38, 50));
        } else if ((roll -= mix.bush) < 0) {
            if (mix.bushArt == Snowman)
                place(into, Snowman, x, base + 4, 40);
            else
                place(into, Bush, x, base + 4, 28);
        } else if (mix.specialArt == Stubble) {
            // A harvested field, sometimes with a bale or a scarecrow left on it.
            const int strips = 2 + int(rnd.next() * 2);
            // A strip 24 px tall is about 113 px wide, so strips 76 px apart overlap and read as
            // one field.
            for (int k = 0; k < strips; ++k) place(into, Stubble, x + k * 76, mid.at(x + k * 76) + 12, 24);
            // 40% get a bale, 20% a scarecrow and 40% nothing.
            const double extra = rnd.next();
            if (extra < 0.4)
                place(into, Haybale, x + 40, mid.at(x + 40) + 6, 28);
            else if (extra < 0.6)
                place(into, Scarecrow, x + 60, mid.at(x + 60) + 6, 54);
            x += strips * 76 - 60;
        } else if (mix.specialArt == AppleCrates) {
            place(into, AppleTree, x, base, rnd.between(62, 74));
            place(into, AppleCrates, x + 50, mid.at(x + 50) + 8, 30);
            place(into, AppleTree, x + 100, mid.at(x + 100) + 6, rnd.between(62, 74));
            x += 110;
        } else if (mix.specialArt == Pumpkins) {
            for (int k = 0; k < 2; ++k) place(into, Pumpkins, x + k * 50, mid.at(x + k * 50) + 10, 22);
            if (rnd.next() < 0.45) place(into, Scarecrow, x + 112, mid.at(x + 112) + 6, 56);
            x += 100;
        } else if (mix.specialArt == Vines) {
            // Heights fall from 34 to 32 to 30 along the row, and the overlapping pictures hide
            // the joins.
            for (int k = 0; k < 3; ++k) place(into, Vines, x + k * 52, mid.at(x + k * 52) + 10, 34 - k * 2);
            x += 110;
        } else {
            for (int k = 0; k < 3; ++k) {
                // The spacing is drawn anew for each tree and multiplied by k: the first stays at
                // x, the second lands 40 to 56 px on and the third 80 to 112. The first draw has
                // no effect on the position but still advances rnd.
                const double tx = x + k * rnd.between(40, 56);
                place(into, mix.specialArt, tx, mid.at(tx) + 6,
                      mix.specialArt == Pine ? rnd.between(64, 92) : rnd.between(58, 76));
            }
            x += 120;
        }
    }
    // Ordered from left to right, and empty when the look has no lamps.
    return lamps;
}

}  // namespace tractor::levelart::scenery
