#include "app/CourseView.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "code/Main.h"
#include "platform/display/Geometry.h"

namespace tractor {

namespace {

CourseView::Plank outline(const LevelRecord& r) {
    // The builder turns the box by rotation + pi/2: `width` runs along (cos a, sin a).
    const double a = r.rotation + pf::kPi / 2;
    const double ux = std::cos(a) * r.width, uy = std::sin(a) * r.width;
    const double nx = -std::sin(a) * r.height, ny = std::cos(a) * r.height;
    CourseView::Plank p{};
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
        if (p.maxX < left || p.minX > right || p.maxY < top || p.minY > bottom) continue;
        if (r.name == "death") {
            view.spikes_.push_back(p);
            continue;
        }
        view.planks_.push_back(p);
        view.widest_ = std::max(view.widest_, p.maxX - p.minX);
    }
    auto byLeft = [](const Plank& a, const Plank& b) { return a.minX < b.minX; };
    std::sort(view.planks_.begin(), view.planks_.end(), byLeft);
    std::sort(view.spikes_.begin(), view.spikes_.end(), byLeft);
    return view;
}

template <class Visit>
void CourseView::eachNear(double x, Visit visit) const {
    auto from = std::lower_bound(planks_.begin(), planks_.end(), x - widest_,
                                 [](const Plank& p, double at) { return p.minX < at; });
    for (auto it = from; it != planks_.end() && it->minX <= x; ++it) {
        if (x <= it->maxX && !visit(*it)) return;
    }
}

CourseView CourseView::onScreen(const Main& root) {
    if (!root.levelContainer || !root.levelContainer->stage()) return {};
    // The visible stage area, from the left edge of the widened stage.
    const double x0 = Main::STAGEOFFSETTO0;
    const double x1 = x0 + Main::STAGEWIDTHScale;
    const double y1 = Main::STAGEHEIGHTScale;
    const pf::Point a = root.levelContainer->globalToLocal({x0, 0});
    const pf::Point b = root.levelContainer->globalToLocal({x1, y1});
    const double s = Main::world_scale;
    return of(LevelStore::getLevel(static_cast<std::uint32_t>(root.raceLevel())), std::min(a.x, b.x) / s,
              std::min(a.y, b.y) / s, std::max(a.x, b.x) / s, std::max(a.y, b.y) / s);
}

double CourseView::surfaceY(double x) const {
    if (x < left_ || x > right_) return none;
    double best = none;
    eachNear(x, [&](const Plank& p) {
        if (p.minY >= best) return true;
        for (int i = 0; i < 4; ++i) {
            const int j = (i + 1) % 4;
            const double xa = p.cx[i], xb = p.cx[j];
            if ((x < xa && x < xb) || (x > xa && x > xb)) continue;
            const double y = xa == xb ? std::min(p.cy[i], p.cy[j])
                                      : p.cy[i] + (p.cy[j] - p.cy[i]) * (x - xa) / (xb - xa);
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
    for (double x = x0; x <= x1 + 1e-9; x += step) best = std::min(best, surfaceY(x));
    return best;
}

double CourseView::lowestBetween(double x0, double x1, double step) const {
    double worst = -none;
    for (double x = x0; x <= x1 + 1e-9; x += step) {
        const double y = surfaceY(x);
        if (y != none) worst = std::max(worst, y);
    }
    return worst == -none ? none : worst;
}

}  // namespace tractor
