/*
 * Adjusts a fully laid course in three steps that must run in order: the flats take up the spare
 * length, long pieces are cut into planks, and further cuts raise the counts of the two gentler
 * steepness classes. Cutting changes just the split data of a piece and not its place, so geometry
 * taken at the start of a cutting pass stays valid throughout. What cannot be met is recorded as a
 * problem, and the course is kept.
 */
#include <algorithm>
#include <array>
#include <cmath>

#include "tools/levelgen/CourseDraft.h"
#include "tools/levelgen/CourseDraftNotes.h"

// The passes over a laid course: its flats stretched to bring the finish to its place, long
// straights cut into planks, and planks added until each steepness class has its count.

namespace levelgen {

using namespace draft;

void CourseDraft::spreadGaps() {
    std::vector<PieceGeometry> g = geometry();
    // Relies on layFinish having added the finish plank last.
    std::size_t finish = pieces_.size() - 1;
    double finishStart = knob_.preGate > 0 ? fig_.finishX - knob_.preGate : fig_.maxX - fig_.longest;
    double extra = finishStart - g[finish].start.x;
    if (extra < 0) {
        problem(text("obstacles too long by %.2f m", -extra));
        return;
    }
    double total = 0;
    for (double w : gapWeight_) total += w;
    // The flats are level, so each metre added moves the finish by one metre and changes no
    // height. With 6 m to spare, weights 0.8, 1.2 and 1.0 get 1.6, 2.4 and 2.0 m. The total cannot
    // be 0, since layStart and layFinish both lay flats.
    for (std::size_t i = 0; i < pieces_.size(); ++i) pieces_[i].length += extra * gapWeight_[i] / total;
    notes_.push_back(text("flats stretched by %.2f m in all", extra));

    double runOut = fig_.maxX - (finishStart + fig_.longest);
    // Without preGate the finish plank ends at maxX, the remainder is 0 and neither branch
    // applies.
    if (runOut > 0.3) {
        add(0, runOut, false, Role::RunOut);
    } else if (runOut < -1e-9) {
        problem(text("finish plank overruns the course end by %.2f m", -runOut));
    }
}

void CourseDraft::splitLongStraights() {
    std::vector<PieceGeometry> g = geometry();
    for (std::size_t i = 0; i < pieces_.size(); ++i) {
        // The finish plank has the full longest length and would be cut in two by the limit below.
        if (pieces_[i].role == Role::Finish) continue;
        double most = fig_.longest - 0.05;
        // With longest 5 the limit is 4.95, so a 10 m piece gets 3 planks.
        pieces_[i].split = std::max(1, static_cast<int>(std::ceil(g[i].plankLength / most)));
    }
}

void CourseDraft::padSteepness() {
    std::vector<PieceGeometry> g = geometry();
    std::array<int, 4> count{};
    for (const Piece& p : pieces_) count[steepnessClass(p.heading)] += p.split;
    notes_.push_back(text("before padding %.0f %.0f %.0f", count[0], count[1], count[2]) +
                     text(" %.0f", count[3]));
    for (int c = 0; c < 2; ++c) {
        while (count[c] < fig_.steepness[c]) {
            // Lay one more plank of this class: a climb or descent becomes a
            // chain of median-length planks, a flat is laid in equal planks.
            std::size_t best = pieces_.size();
            double bestPart = 0;
            for (std::size_t i = 0; i < pieces_.size(); ++i) {
                const Piece& p = pieces_[i];
                if (p.role != Role::Gap && p.role != Role::RunOut && p.role != Role::Slope) continue;
                if (steepnessClass(p.heading) != c) continue;
                bool chain = p.role == Role::Slope;
                double part;
                if (chain) {
                    Piece next = p;
                    next.unit = fig_.median;
                    next.longest = fig_.longest - 0.05;
                    next.split++;
                    // Must match the reckoning in planks, which calls chainTail with the same
                    // values. For 10 m, a median of 2 and a limit of 4.95, a fourth plank leaves a
                    // tail of 4; a fifth would leave 2 and is refused below.
                    int tail = chainTail(next, g[i].plankLength);
                    part = (g[i].plankLength - (next.split - tail) * fig_.median) / tail;
                } else {
                    part = g[i].plankLength / (p.split + 1);
                }
                // Cuts that would leave parts at or below the median are refused, so padding adds
                // no short planks.
                if (part < fig_.median + 0.01) continue;
                if (part > bestPart) {
                    bestPart = part;
                    best = i;
                }
            }
            if (best == pieces_.size()) break;
            if (pieces_[best].role == Role::Slope) {
                pieces_[best].unit = fig_.median;
                pieces_[best].longest = fig_.longest - 0.05;
            }
            pieces_[best].split++;
            count[c]++;
        }
    }
    notes_.push_back(text("steepness classes %.0f %.0f %.0f", count[0], count[1], count[2]) +
                     text(" %.0f", count[3]));
    // generateLevel reads this to decide whether the waves must go deeper.
    steepShortfall_ = std::max(0, fig_.steepness[1] - count[1]);
    for (int c = 0; c < 4; ++c) {
        if (count[c] != fig_.steepness[c]) {
            problem(
                text("steepness class %.0f: laid %.0f planks, want %.0f", c, count[c], fig_.steepness[c]));
        }
    }
}

}  // namespace levelgen
