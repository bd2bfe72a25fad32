/*
 * Turns an SVG drawing into a course. The title and description give the name and settings, then
 * Walker goes down the element tree, applies the transforms and collects the labelled shapes in
 * level pixels. courseFromSvg turns those shapes into records in metres, with groundLine thinning
 * the drawn track before planks and polygons are laid along it. The finished course goes through
 * checkCourse last. A failure is told in the result's error, while its notes gather remarks along
 * the way.
 */
#include "code/courses/SvgCourse.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <map>
#include <numbers>
#include <optional>
#include <pugixml.hpp>

#include "code/courses/CourseKinds.h"
#include "code/courses/SvgPaths.h"

namespace tractor {

namespace {

constexpr double kPx = 30;  // level pixels to the metre
constexpr double kPi = std::numbers::pi;
constexpr double kPieceLength = 15;  // a curve is cut into pieces about this long (px)

using svg::Affine;
using svg::Numbers;
using svg::parseTransform;
using svg::Point;
constexpr double kPlankHalf = 0.1;    // a plank's half-thickness (m)
constexpr double kGroundDepth = 1.5;  // how far under the ground its polygons reach (m)

/// What an element stands for: its label, else its id, up to the first character that
/// is not a letter, in lower case ("Spike 3", "mine-2" and "crate_a" are a spike, a mine
/// and a crate).
std::string kindOf(const pugi::xml_node& node) {
    // pugixml does not resolve namespaces, so the attribute is found only under this literal
    // prefix.
    std::string name = node.attribute("inkscape:label").value();
    if (name.empty()) name = node.attribute("id").value();
    std::string word;
    for (char ch : name) {
        // Stopping at the first non-letter means a name such as "3 spikes" yields an empty word
        // and no kind.
        if (!std::isalpha(static_cast<unsigned char>(ch))) break;
        word += static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    }
    // Just these four plurals are folded. "boosts" stays as it is and matches no kind.
    if (word == "spikes") word = "spike";
    if (word == "mines") word = "mine";
    if (word == "crates") word = "crate";
    if (word == "keys") word = "key";
    return word;
}

bool isObjectKind(const std::string& k) {
    static const char* const kinds[] = {"ground", "start", "finish", "spike", "mine",
                                        "crate",  "boost", "slow",   "key",   "wall"};
    return std::find(std::begin(kinds), std::end(kinds), k) != std::end(kinds);
}

// Starts inside out, so the first point added sets all four sides. A box around a single point
// counts as filled, since left then equals right.
struct Box {
    double left = 1e300, top = 1e300, right = -1e300, bottom = -1e300;
    double angle = 0;  ///< the element's own turn (radians), for a turned rectangle
    bool empty() const { return left > right; }
    void add(Point p) {
        left = std::min(left, p.x);
        right = std::max(right, p.x);
        top = std::min(top, p.y);
        bottom = std::max(bottom, p.y);
    }
    // For a turned rectangle this is still the true centre, although the sides are those of the
    // upright box around it. Call it only on a box that has points.
    Point centre() const { return {(left + right) / 2, (top + bottom) / 2}; }
};

// A missing or unreadable attribute gives 0, and a unit after the number is ignored, so "10mm"
// reads as 10.
double attr(const pugi::xml_node& n, const char* name) { return n.attribute(name).as_double(0); }

struct Found {
    std::string kind;
    Box box;                  ///< in level pixels, after the transforms
    double w = 0, h = 0;      ///< the shape's own size, before turning
    std::vector<Point> line;  ///< the ground's points, in level pixels
};

// Read found only when error is empty, because the walk stops at the first bad transform and
// leaves the list partial.
class Walker {
public:
    explicit Walker(std::vector<std::string>& notes) : notes_(notes) {}
    std::vector<Found> found;
    std::string error;

    void walk(const pugi::xml_node& node, const Affine& parent) {
        Affine m = parent;
        if (const char* t = node.attribute("transform").value(); *t) {
            auto own = parseTransform(t);
            if (!own) {
                error = std::string("a transform the converter cannot read: \"") + t + "\"";
                return;
            }
            // The element's own transform applies first and its parents' after it, so m takes the
            // element's coordinates straight to the drawing's. These units are used one to one as
            // level pixels.
            m = parent * *own;
        }
        const std::string tag = node.name();
        const std::string kind = kindOf(node);
        // A label on a group does not make it an object; its children are judged by their own
        // labels.
        if (tag != "g" && tag != "svg" && isObjectKind(kind)) {
            Found f;
            f.kind = kind;
            shape(node, tag, m, f);
            // An element that yields no points, such as a text or an empty path, leaves the box
            // empty and is dropped.
            if (!f.box.empty() || !f.line.empty()) found.push_back(std::move(f));
            // The children of an object are not visited, so nothing inside it can become a second
            // object.
            return;
        }
        for (const pugi::xml_node& child : node.children()) {
            if (child.type() == pugi::node_element && error.empty()) walk(child, m);
        }
    }

private:
    void shape(const pugi::xml_node& n, const std::string& tag, const Affine& m, Found& f) {
        // All four corners are needed, because after a turn any of them may be the outermost.
        auto corners = [&](double x, double y, double w, double h) {
            for (Point p : {Point{x, y}, Point{x + w, y}, Point{x, y + h}, Point{x + w, y + h}})
                f.box.add(m(p));
            // The length of the transformed x axis is the scale without the turn. Under a scale of
            // 2 and a turn of 30 degrees, a width of 60 gives 120, where the upright box would
            // give some other number.
            f.w = w * std::hypot(m.a, m.b);
            f.h = h * std::hypot(m.c, m.d);
            f.box.angle = m.angle();
        };
        if (tag == "rect" || tag == "image" || tag == "use") {
            // A missing width and height collapse to one point at x, y. That still counts as
            // found, and courseFromSvg applies its minimum sizes to it.
            corners(attr(n, "x"), attr(n, "y"), attr(n, "width"), attr(n, "height"));
        } else if (tag == "circle") {
            const double r = attr(n, "r");
            corners(attr(n, "cx") - r, attr(n, "cy") - r, 2 * r, 2 * r);
        } else if (tag == "ellipse") {
            const double rx = attr(n, "rx"), ry = attr(n, "ry");
            corners(attr(n, "cx") - rx, attr(n, "cy") - ry, 2 * rx, 2 * ry);
        } else if (tag == "path" || tag == "polyline" || tag == "polygon" || tag == "line") {
            std::vector<Point> pts;
            if (tag == "path") {
                pts = svg::samplePath(n.attribute("d").value(), kPieceLength, notes_);
            } else if (tag == "line") {
                pts = {{attr(n, "x1"), attr(n, "y1")}, {attr(n, "x2"), attr(n, "y2")}};
            } else {
                Numbers in(n.attribute("points").value());
                // Reads whole pairs only, so in "0,0 10,5 20" the last number is dropped and two
                // points remain.
                while (true) {
                    auto x = in.number();
                    auto y = in.number();
                    if (!x || !y) break;
                    pts.push_back({*x, *y});
                }
            }
            for (Point& p : pts) {
                p = m(p);
                f.box.add(p);
            }
            // These shapes have no turn of their own to read, so their size is that of the upright
            // box and the angle stays 0.
            f.w = f.box.right - f.box.left;
            f.h = f.box.bottom - f.box.top;
            // Only paths, polylines, polygons and lines ever fill this, so a rectangle labelled
            // "ground" has no line and cannot serve as the track.
            if (f.kind == "ground") f.line = std::move(pts);
        }
    }

    std::vector<std::string>& notes_;
};

/// The ground's points in metres from left to right, with points too close together
/// and straight runs made one.
std::vector<Point> groundLine(std::vector<Point> px) {
    // Later steps count on running left to right: the plank normal then points down and the
    // polygons have positive width. Just the two end points decide the direction.
    if (px.size() >= 2 && px.front().x > px.back().x) std::reverse(px.begin(), px.end());
    std::vector<Point> m;
    for (Point p : px) {
        const Point q{p.x / kPx, p.y / kPx};
        // The distance is to the last point kept, not the last one drawn. For points at 0, 2 and 4
        // px the second is 0.067 m away and dropped, the third 0.133 m and kept. It also keeps the
        // plank length from being zero where it is divided by.
        if (!m.empty() && std::hypot(q.x - m.back().x, q.y - m.back().y) < 0.1) continue;
        m.push_back(q);
    }
    std::vector<Point> out;
    for (std::size_t i = 0; i < m.size(); ++i) {
        if (out.size() >= 2) {
            const Point a = out[out.size() - 2], b = out.back(), c = m[i];
            const double turn = std::atan2(c.y - b.y, c.x - b.x) - std::atan2(b.y - a.y, b.x - a.x);
            // The remainder wraps the turn around a full circle: from 3.14 to -3.14 is really
            // 0.003, not 6.28. Runs are joined only while shorter than 12 m, so flat points at 0,
            // 5, 10 and 15 m become pieces of 10 and 5 m.
            if (std::fabs(std::remainder(turn, 2 * kPi)) < 0.004 && std::hypot(c.x - a.x, c.y - a.y) < 12) {
                out.back() = c;
                continue;
            }
        }
        out.push_back(m[i]);
    }
    return out;
}

// Positions are in metres, and width and height are half sizes. The element name must be one that
// kindOfElement knows, as its result is dereferenced without a check.
LevelRecord record(const char* element, double x, double y, double width, double height, double rotation) {
    LevelRecord r;
    r.x = x;
    r.y = y;
    r.width = width;
    r.height = height;
    r.rotation = rotation;
    return coursekinds::makeRecord(*coursekinds::kindOfElement(element), r);
}

std::string trimmed(std::string s) {
    const auto b = s.find_first_not_of(" \t\r\n");
    const auto e = s.find_last_not_of(" \t\r\n");
    return b == std::string::npos ? std::string() : s.substr(b, e - b + 1);
}

}  // namespace

SvgCourse courseFromSvg(std::string_view svg, const CourseVocabulary& words) {
    SvgCourse out;
    pugi::xml_document doc;
    const auto parsed = doc.load_buffer(svg.data(), svg.size());
    if (!parsed) {
        out.error = std::string("the drawing is not a well-formed SVG document: ") + parsed.description();
        return out;
    }
    const pugi::xml_node root = doc.document_element();
    if (std::string_view(root.name()) != "svg") {
        out.error = "the drawing is not an SVG document";
        return out;
    }
    Course& c = out.course;
    c.name = trimmed(root.child("title").text().get());
    if (c.name.empty()) c.name = "My Course";
    c.look = "Noon Fields";
    c.season = "custom";
    std::string desc = root.child("desc").text().get();
    // Each line is read as "key: value". Lines without a colon and unknown keys are passed over,
    // keys must be in lower case, and a repeated key overrides the earlier one.
    for (std::size_t at = 0; at < desc.size();) {
        std::size_t end = desc.find('\n', at);
        if (end == std::string::npos) end = desc.size();
        const std::string line = desc.substr(at, end - at);
        at = end + 1;
        // Only the first colon splits the line, so a value may contain more of them.
        const auto colon = line.find(':');
        if (colon == std::string::npos) continue;
        const std::string key = trimmed(line.substr(0, colon)), value = trimmed(line.substr(colon + 1));
        if (key == "look") c.look = value;
        if (key == "season") c.season = value;
        if (key == "rivals") {
            Numbers in(value);
            auto a = in.number();
            auto b = in.number();
            // Both numbers are required; with one alone the course keeps its default rivals.
            if (a && b) c.rivals = {*a, *b};
        }
    }

    Walker walker(out.notes);
    walker.walk(root, Affine{});
    if (!walker.error.empty()) {
        out.error = walker.error;
        return out;
    }
    std::map<std::string, int> counts;
    // These point into walker.found, so that list must not change from here on.
    const Found* ground = nullptr;
    const Found* start = nullptr;
    const Found* wall = nullptr;
    std::vector<LevelRecord> objects, finishes;
    for (const Found& f : walker.found) {
        ++counts[f.kind];
        const Point centre = f.box.centre();
        const double x = centre.x / kPx, y = centre.y / kPx;
        // The first usable shape wins for ground, start and wall; later ones are counted but build
        // nothing.
        if (f.kind == "ground" && !ground && f.line.size() >= 2) ground = &f;
        if (f.kind == "start" && !start) start = &f;
        if (f.kind == "wall" && !wall) wall = &f;
        if (f.kind == "finish") {
            // The height goes in as the first size because a record with rotation 0 is built
            // standing. A shape of 30 by 300 px gives half sizes of 5 and 0.5 m, and the minimums
            // make a finish at least 1 m tall and 0.5 m wide.
            finishes.push_back(
                record("finish", x, y, std::max(f.h, 30.0) / kPx / 2, std::max(f.w, 15.0) / kPx / 2, 0));
        } else if (f.kind == "spike") {
            // Taking off a quarter turn cancels the one added when the level is built, so the
            // strip lies along the drawn shape. Its half-thickness is fixed at 0.12 m whatever
            // height was drawn.
            objects.push_back(
                record("spikes", x, y, std::max(f.w, 6.0) / kPx / 2, 0.12, f.box.angle - kPi / 2));
        } else if (f.kind == "crate") {
            // The drawn size is ignored, since a crate is always built 1 m across.
            objects.push_back(record("crate", x, y, 0.5, 0.5, 0));
        } else if (f.kind == "mine" || f.kind == "boost" || f.kind == "slow" || f.kind == "key") {
            // The shorter side decides: 24 by 40 px gives a half size of 24 / 30 / 2 = 0.4 m.
            const double half = std::clamp(std::min(f.w, f.h) / kPx / 2, 0.15, 1.0);
            objects.push_back(record(f.kind.c_str(), x, y, half, half, 0));
        }
    }
    if (!ground) {
        out.error = "no ground: draw the track as one path labelled \"ground\"";
        return out;
    }
    if (!start) {
        out.error = "no start: put a shape labelled \"start\" where the player's tractor stands";
        return out;
    }
    if (finishes.empty()) {
        out.error = "no finish: put a tall rectangle labelled \"finish\" across the track";
        return out;
    }
    // The start stays in level pixels, while the records are in metres.
    c.start = {start->box.centre().x, start->box.centre().y};

    const std::vector<Point> line = groundLine(ground->line);
    // A drawn line can pass the earlier check with two points and still end up here with one, when
    // all of it lies within 0.1 m.
    if (line.size() < 2) {
        out.error = "the ground is shorter than a plank";
        return out;
    }
    // The left wall closes the course behind the start, as on every built-in course.
    if (wall) {
        // The longer side becomes the wall's length, and the rotation stands it up or lays it flat
        // to match. The thickness is fixed.
        const bool upright = wall->h >= wall->w;
        const Point centre = wall->box.centre();
        c.records.push_back(record("wall", centre.x / kPx, centre.y / kPx,
                                   (upright ? wall->h : wall->w) / kPx / 2, 0.1, upright ? 0 : -kPi / 2));
    } else {
        // Reaches from 10.5 m above the first ground point to 0.5 m below it, with its right face
        // exactly on that point.
        c.records.push_back(record("wall", line.front().x - 0.1, line.front().y - 5, 5.5, 0.1, 0));
    }
    int planks = 0, polygons = 0;
    for (std::size_t i = 0; i + 1 < line.size(); ++i) {
        const Point p = line[i], q = line[i + 1];
        const double length = std::hypot(q.x - p.x, q.y - p.y);
        // A unit vector square to the plank. For a piece running right it is (0, 1), which is
        // downwards as y grows down. From (0, 0) to (4, 0) the plank's centre is (2, 0.1), its
        // half-length 2.05 and its top face at y = 0.
        const Point down{-(q.y - p.y) / length, (q.x - p.x) / length};
        // The plank's top face is the drawn line; its ends overlap the next plank's a
        // little, so no seam catches a wheel.
        c.records.push_back(record("plank", (p.x + q.x) / 2 + down.x * kPlankHalf,
                                   (p.y + q.y) / 2 + down.y * kPlankHalf, length / 2 + 0.05, kPlankHalf,
                                   std::atan2(q.y - p.y, q.x - p.x) - kPi / 2));
        ++planks;
    }
    for (std::size_t i = 0; i + 1 < line.size(); ++i) {
        const Point p = line[i], q = line[i + 1];
        // Upright or backward pieces would give a sliver or a polygon turned inside out, so they
        // get a plank alone.
        if (q.x - p.x < 0.05) continue;
        // Solid ground under the plank, so that a wheel that sinks through is still held.
        const double base = std::max(p.y, q.y) + kGroundDepth;
        LevelRecord r;
        // The top edge starts 0.2 m below the line, a plank's full thickness. For flat ground at y
        // = 10 the polygon reaches from 10.2 to 11.5, and on a slope the lower end still has 1.3 m
        // of depth.
        r.points = {{p.x, p.y + 2 * kPlankHalf}, {q.x, q.y + 2 * kPlankHalf}, {q.x, base}, {p.x, base}};
        c.records.push_back(coursekinds::makeRecord(*coursekinds::kindOfElement("polygon"), r));
        ++polygons;
    }
    // Objects and finishes come after the wall, planks and polygons, and the level is built in
    // this list order.
    for (LevelRecord& r : objects) c.records.push_back(std::move(r));
    for (LevelRecord& r : finishes) c.records.push_back(std::move(r));

    out.notes.push_back("ground: " + std::to_string(planks) + " planks and " + std::to_string(polygons) +
                        " polygons from " + std::to_string(line.size()) + " points");
    for (const char* k : {"spike", "mine", "crate", "boost", "slow", "key", "finish"}) {
        if (counts[k]) out.notes.push_back(std::string(k) + ": " + std::to_string(counts[k]));
    }
    // A positive first value is the number of the offending record; otherwise the message stands
    // alone. The course stays filled in beside the error, so callers must look at the error first.
    if (auto e = checkCourse(c, words)) {
        out.error = e->first > 0 ? "record " + std::to_string(e->first) + ": " + e->second : e->second;
    }
    return out;
}

}  // namespace tractor
