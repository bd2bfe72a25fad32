/*
 * Answers where the ground is within a rectangle of a race course. of() turns level records into
 * box outlines sorted by their left ends, and within() cuts a smaller view from an existing one.
 * onScreen() works out the visible rectangle in metres and uses one or the other. The height and
 * inside queries look only at planks, through eachNear(), which depends on that sorting and on the
 * running right ends from findReach(). Both must therefore be in place before a view is queried.
 */
#include "app/CourseView.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "code/race/Race.h"
#include "code/state/StageMetrics.h"
#include "platform/display/Geometry.h"

namespace tractor {

namespace {

// Width and height act as half sides. With rotation 0, width 2 and height 0.5 at (10, 5), the
// width runs down the y axis, so the box spans x 9.5 to 10.5 and y 3 to 7.
CourseView::Plank outline(const LevelRecord& r) {
    // The builder turns the box by rotation + pi/2: `width` runs along (cos a, sin a).
    const double a = r.rotation + pf::kPi / 2;
    const double ux = std::cos(a) * r.width, uy = std::sin(a) * r.width;
    const double nx = -std::sin(a) * r.height, ny = std::cos(a) * r.height;
    CourseView::Plank p{};
    // The signs go round the box, so corners i and (i + 1) % 4 share an edge; surfaceY() and
    // inside() rely on this.
    const double su[4] = {-1, 1, 1, -1};
    const double sn[4] = {-1, -1, 1, 1};
    for (int i = 0; i < 4; ++i) {
        p.cx[i] = r.x + su[i] * ux + sn[i] * nx;
        p.cy[i] = r.y + su[i] * uy + sn[i] * ny;
    }
    p.minX = *std::min_element(p.cx, p.cx + 4);
    p.maxX = *std::max_element(p.cx, p.cx + 4);
    p.minY = *std::min_element(p.cy, p.cy + 4);
    p.maxY = *std::max_element(p.cy, p.cy + 4);
    return p;
}

}  // namespace

CourseView CourseView::of(const std::vector<LevelRecord>& records, double left, double top, double right,
                          double bottom) {
    CourseView view;
    view.left_ = left;
    view.right_ = right;
    for (const LevelRecord& r : records) {
        // No corner lies further from the centre than the two half sides together: most
        // of a course is passed over before any trigonometry (this runs every frame).
        const double reach = (std::abs(r.width) + std::abs(r.height)) * (1 + 1e-9) + 1e-9;
        if (r.x + reach < left || r.x - reach > right || r.y + reach < top || r.y - reach > bottom) continue;
        if (r.type != "rectangle" || (r.name != "terrain" && r.name != "death")) continue;
        Plank p = outline(r);
        // The reach test lets through boxes that only come near the area; their real extent
        // decides.
        if (p.maxX < left || p.minX > right || p.maxY < top || p.minY > bottom) continue;
        if (r.name == "death") {
            view.spikes_.push_back(p);
            continue;
        }
        view.planks_.push_back(p);
    }
    auto byLeft = [](const Plank& a, const Plank& b) { return a.minX < b.minX; };
    std::sort(view.planks_.begin(), view.planks_.end(), byLeft);
    std::sort(view.spikes_.begin(), view.spikes_.end(), byLeft);
    view.findReach();
    return view;
}

// The running maximum never falls from left to right. It must be rebuilt whenever planks_ changes,
// as its entries match by index.
void CourseView::findReach() {
    reachRight_.resize(planks_.size());
    double reach = -none;
    for (std::size_t i = 0; i < planks_.size(); ++i)
        reachRight_[i] = reach = std::max(reach, planks_[i].maxX);
}

template <class Visit>
void CourseView::eachNear(double x, Visit visit) const {
    // The first plank beginning right of x; the walk goes back from the one before it.
    const auto end = std::upper_bound(planks_.begin(), planks_.end(), x,
                                      [](double at, const Plank& p) { return at < p.minX; });
    for (auto i = static_cast<std::size_t>(end - planks_.begin()); i-- > 0;) {
        // No plank from here back to the first reaches x. With spans 0 to 10 and 3 to 4 and x at
        // 4.5, the second is passed over but its reach of 10 keeps the walk going to the first.
        if (reachRight_[i] < x) return;
        if (x <= planks_[i].maxX && !visit(planks_[i])) return;
    }
}

CourseView CourseView::onScreen(const Race& race, const StageMetrics& stage, const CourseView* whole) {
    if (!race.levelContainer || !race.levelContainer->stage()) return {};
    // The visible stage area, from the left edge of the widened stage.
    const double x0 = stage.STAGEOFFSETTO0;
    const double x1 = x0 + stage.STAGEWIDTHScale;
    const double y1 = stage.STAGEHEIGHTScale;
    const pf::Point a = race.levelContainer->globalToLocal({x0, 0});
    const pf::Point b = race.levelContainer->globalToLocal({x1, y1});
    const double s = Race::world_scale;
    // Sorts the mapped corners, so left stays below right whichever way the mapping turns them.
    // Dividing by world_scale gives metres.
    const double left = std::min(a.x, b.x) / s, top = std::min(a.y, b.y) / s;
    const double right = std::max(a.x, b.x) / s, bottom = std::max(a.y, b.y) / s;
    if (whole) return whole->within(left, top, right, bottom);
    return of(LevelStore::getLevel(static_cast<std::uint32_t>(race.currentLevel)), left, top, right, bottom);
}

CourseView CourseView::within(double left, double top, double right, double bottom) const {
    CourseView view;
    view.left_ = left;
    view.right_ = right;
    // The same test as of(): planks and spikes stay in their order, left ends rising.
    auto inArea = [&](const Plank& p) {
        return !(p.maxX < left || p.minX > right || p.maxY < top || p.minY > bottom);
    };
    for (const Plank& p : planks_) {
        if (inArea(p)) view.planks_.push_back(p);
    }
    for (const Plank& p : spikes_) {
        if (inArea(p)) view.spikes_.push_back(p);
    }
    // The cut shifts the indices, so the reaches of the larger view no longer fit.
    view.findReach();
    return view;
}

double CourseView::surfaceY(double x) const {
    // A kept plank may stick out past the view's sides; the ground there still counts as unseen.
    if (x < left_ || x > right_) return none;
    double best = none;
    eachNear(x, [&](const Plank& p) {
        // Nothing in this box can be higher than what was found. The walk goes on, as a plank
        // further left may be.
        if (p.minY >= best) return true;
        for (int i = 0; i < 4; ++i) {
            const int j = (i + 1) % 4;
            const double xa = p.cx[i], xb = p.cx[j];
            if ((x < xa && x < xb) || (x > xa && x > xb)) continue;
            // A vertical edge gives its upper end, which avoids dividing by zero. Otherwise an
            // edge from (0, 2) to (4, 1) gives 1.75 at x = 1.
            const double y =
                xa == xb ? std::min(p.cy[i], p.cy[j]) : p.cy[i] + (p.cy[j] - p.cy[i]) * (x - xa) / (xb - xa);
            best = std::min(best, y);
        }
        return true;
    });
    return best;
}

bool CourseView::inside(double x, double y) const {
    bool found = false;
    eachNear(x, [&](const Plank& p) {
        if (y < p.minY || y > p.maxY) return true;
        // A box is convex: inside when on the same side of all four edges.
        int side = 0;
        bool in = true;
        for (int i = 0; i < 4 && in; ++i) {
            const int j = (i + 1) % 4;
            const double cross = (p.cx[j] - p.cx[i]) * (y - p.cy[i]) - (p.cy[j] - p.cy[i]) * (x - p.cx[i]);
            // A product of exactly zero, a point on the edge's line, counts as negative.
            const int s = cross > 0 ? 1 : -1;
            if (side == 0) side = s;
            in = s == side;
        }
        found = in;
        return !found;
    });
    return found;
}

double CourseView::highestBetween(double x0, double x1, double step) const {
    double best = none;
    // The slack keeps the last sample when repeated adding of step lands just past x1. Unseen
    // samples are infinite and cannot win the minimum.
    for (double x = x0; x <= x1 + 1e-9; x += step) best = std::min(best, surfaceY(x));
    return best;
}

double CourseView::lowestBetween(double x0, double x1, double step) const {
    double worst = -none;
    for (double x = x0; x <= x1 + 1e-9; x += step) {
        const double y = surfaceY(x);
        // An unseen sample is infinite and would win the maximum, so it is left out.
        if (y != none) worst = std::max(worst, y);
    }
    return worst == -none ? none : worst;
}

}  // namespace tractor
