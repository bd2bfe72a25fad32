/*
 * Writes a Course as the XML text that the course reader takes. Each record is matched to the kind
 * that can make it again, and its element holds only what that kind cannot fill in by itself.
 * Attributes and elements go out in a fixed order and numbers in their shortest exact form, so
 * equal courses give equal text. A change to what is left out here must agree with the reader's
 * defaults.
 */
#include "code/courses/CourseWriter.h"

#include "code/courses/CourseKinds.h"
#include "code/courses/CourseNumbers.h"

namespace tractor {

namespace {

using coursekinds::Kind;
using coursekinds::Shape;

std::string number(double value) { return courseNumber(value); }

// The input is walked once and replacements go to a separate string, so the & of an entity just
// written is not escaped again.
std::string escaped(const std::string& text) {
    std::string out;
    for (char c : text) {
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '"':
                out += "&quot;";
                break;
            default:
                out += c;
        }
    }
    return out;
}

// Builds one tag from left to right. The text stays unfinished until close or open returns a copy
// with the ending, and attributes appear in the order of the calls.
class Element {
public:
    explicit Element(std::string_view name) { text_.append("<").append(name); }
    // Escapes the value but not the key, so keys must be plain names.
    Element& attr(std::string_view key, const std::string& value) {
        text_.append(" ").append(key).append("=\"").append(escaped(value)).append("\"");
        return *this;
    }
    Element& num(std::string_view key, double value) { return attr(key, number(value)); }
    Element& flag(std::string_view key, bool value) { return attr(key, value ? "true" : "false"); }
    std::string close() const { return text_ + "/>"; }
    std::string open() const { return text_ + ">"; }

private:
    std::string text_;
};

// Gives pairs such as "0,0 4,0 4,2". The reader needs the comma directly after x and white space
// between pairs.
std::string pointList(const std::vector<CoursePoint>& points) {
    std::string out;
    for (const CoursePoint& p : points) {
        if (!out.empty()) out += ' ';
        out += number(p.x) + "," + number(p.y);
    }
    return out;
}

// The attribute names must be those the reader allows for the same shape, since it refuses any
// other.
std::string recordElement(const LevelRecord& r) {
    const Kind& kind = coursekinds::kindOfRecord(r);
    Element e(kind.element);
    switch (kind.shape) {
        case Shape::plankLike:
            e.num("x", r.x).num("y", r.y).num("width", r.width).num("rotation", r.rotation);
            // Left out when it equals the kind's thickness, which the reader puts in before it
            // looks for a height: a plank of 0.1 has no height attribute.
            if (r.height != kind.height) e.num("height", r.height);
            break;
        case Shape::box:
            e.num("x", r.x).num("y", r.y).num("width", r.width).num("height", r.height);
            if (r.rotation != 0) e.num("rotation", r.rotation);
            break;
        case Shape::pickup:
            // The reader puts `half` back into `width`.
            e.num("x", r.x).num("y", r.y).num("half", r.width);
            if (r.rotation != 0) e.num("rotation", r.rotation);
            if (!r.picture.empty()) e.attr("picture", r.picture);
            break;
        case Shape::crate:
            e.num("x", r.x).num("y", r.y);
            break;
        case Shape::polygon:
            e.attr("points", pointList(r.points));
            break;
        case Shape::any:
            e.attr("type", r.type).attr("name", r.name);
            e.num("x", r.x)
                .num("y", r.y)
                .num("width", r.width)
                .num("height", r.height)
                .num("rotation", r.rotation);
            // An optional that is set is written even when it is false or 0, because the reader
            // leaves an absent one unset, which is a different record.
            if (r.sensor) e.flag("sensor", *r.sensor);
            if (r.bodyType != 0) e.attr("bodyType", std::to_string(r.bodyType));
            if (r.f) e.num("f", *r.f);
            if (r.d) e.num("d", *r.d);
            if (r.rest) e.num("rest", *r.rest);
            if (r.showLast) e.flag("showLast", *r.showLast);
            if (!r.points.empty()) e.attr("points", pointList(r.points));
            if (!r.picture.empty()) e.attr("picture", r.picture);
            break;
    }
    return e.close();
}

}  // namespace

std::string writeCourse(const Course& course) {
    std::string out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    out += Element("course")
               .attr("format", std::to_string(Course::kFormat))
               .attr("name", course.name)
               .attr("season", course.season)
               .attr("look", course.look)
               .open();
    // The opening tag ends without a line break, so this line supplies it.
    out += std::string("\n  ") + Element("start").num("x", course.start.x).num("y", course.start.y).close() +
           "\n";
    if (course.medals) {
        out += "  " +
               Element("medals")
                   .num("gold", course.medals->goldMs)
                   .num("silver", course.medals->silverMs)
                   .num("bronze", course.medals->bronzeMs)
                   .close() +
               "\n";
    }
    // The element has room for exactly two values; a list of another length is not written.
    if (course.rivals.size() == 2) {
        out += std::string("  ") +
               Element("rivals").num("first", course.rivals[0]).num("second", course.rivals[1]).close() +
               "\n";
    }
    // Order matters: the reader numbers records by their position in the file.
    for (const LevelRecord& r : course.records) out += std::string("  ") + recordElement(r) + "\n";
    out += "</course>\n";
    return out;
}

}  // namespace tractor
