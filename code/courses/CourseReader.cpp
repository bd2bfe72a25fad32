/*
 * Parses a course's XML text into a Course, or reports the first fault found with its line and
 * record. The text goes through pugixml, then the header, then the children of the root one by
 * one; each record element is looked up as a kind, read by that kind's shape, completed by
 * makeRecord and checked before it is kept. Rules that concern the whole course run last, once all
 * records are in. Inside, a fault travels up as a Refusal holding a byte offset, and only
 * readCourse turns that into a line number and an error for the caller.
 */
#include "code/courses/CourseReader.h"

#include <algorithm>
#include <iterator>
#include <pugixml.hpp>
#include <set>
#include <vector>

#include "code/courses/CourseKinds.h"
#include "code/courses/CourseNumbers.h"
#include "platform/files/FolderFile.h"

namespace tractor {

namespace {

using coursekinds::Kind;
using coursekinds::Shape;

/// Why reading stopped, at the node that caused it.
struct Refusal {
    // Byte position in the course text; lineAt turns it into a line.
    std::ptrdiff_t offset;
    // Counted from 1; 0 when the fault belongs to no record.
    int record;
    std::string message;
};

/// The element name of each record read, for the messages about a whole course.
using Elements = std::vector<std::string>;

// Serves one document: the lists of offsets and element names grow with the records and are not
// cleared, so a second read needs a new Reader. The helpers return a refusal on a fault and
// nullopt on success, and callers pass a refusal straight up.
class Reader {
public:
    Reader(std::string_view text, const CourseVocabulary& words) : text_(text), words_(words) {}

    /// Fills `course`; a refusal when the document is not a course this game reads.
    std::optional<Refusal> read(Course& course) {
        pugi::xml_document doc;
        // The buffer is declared as UTF-8, so pugixml does not convert it and the offsets it
        // reports count bytes of `text_`.
        const pugi::xml_parse_result parsed =
            doc.load_buffer(text_.data(), text_.size(), pugi::parse_default, pugi::encoding_utf8);
        // Blank text also fails to parse, so this test comes before the parser's verdict to give
        // the plainer message.
        if (text_.find_first_not_of(" \t\r\n") == std::string_view::npos)
            return Refusal{0, 0, "the file is empty"};
        if (!parsed) {
            std::string why = parsed.description();
            // Nothing closes after the fault: the end of the file is missing.
            const auto at = static_cast<std::size_t>(std::max<std::ptrdiff_t>(parsed.offset, 0));
            if (at >= text_.size() || text_.find('>', at) == std::string_view::npos)
                why += " (is the file cut short?)";
            return Refusal{parsed.offset, 0, std::string("not a well-formed XML document: ") + why};
        }
        const pugi::xml_node root = doc.document_element();
        if (std::string_view(root.name()) != "course")
            return Refusal{
                root.offset_debug(), 0,
                std::string("the document is a <") + std::string(root.name()) + ">, not a <course>"};
        // The header comes before the children, so a file of another format is refused for its
        // format and not for some element that this format does not know.
        if (auto r = readHeader(root, course)) return r;
        // A start point of 0,0 looks the same as one never read, so a flag records that the
        // element was there.
        bool start = false;
        for (pugi::xml_node node = root.first_child(); node; node = node.next_sibling()) {
            if (node.type() == pugi::node_pcdata || node.type() == pugi::node_cdata) {
                const std::string_view value = node.value();
                const std::size_t first = value.find_first_not_of(" \t\r\n");
                // The offset is moved on to the first visible character, because the text node may
                // begin with line breaks and the reported line would otherwise be too early.
                if (first != std::string_view::npos)
                    return Refusal{node.offset_debug() + static_cast<std::ptrdiff_t>(first), 0,
                                   "text between the elements"};
                continue;
            }
            if (node.type() != pugi::node_element) continue;
            const std::string_view name = node.name();
            if (name == "start") {
                if (start) return Refusal{node.offset_debug(), 0, "a second <start>"};
                start = true;
                if (auto r = only(node, {"x", "y"}, 0)) return r;
                if (auto r = number(node, "x", course.start.x, 0)) return r;
                if (auto r = number(node, "y", course.start.y, 0)) return r;
                continue;
            }
            if (name == "medals") {
                // The optional itself tells whether medals were read before. It is set only after
                // all three times have been read, so it never holds half a set.
                if (course.medals) return Refusal{node.offset_debug(), 0, "a second <medals>"};
                CourseMedals m;
                if (auto r = only(node, {"gold", "silver", "bronze"}, 0)) return r;
                if (auto r = number(node, "gold", m.goldMs, 0)) return r;
                if (auto r = number(node, "silver", m.silverMs, 0)) return r;
                if (auto r = number(node, "bronze", m.bronzeMs, 0)) return r;
                course.medals = m;
                continue;
            }
            if (name == "rivals") {
                // An empty list means no rivals yet; both numbers are stored together, so the list
                // holds either none or two.
                if (!course.rivals.empty()) return Refusal{node.offset_debug(), 0, "a second <rivals>"};
                double first = 0, second = 0;
                if (auto r = only(node, {"first", "second"}, 0)) return r;
                if (auto r = number(node, "first", first, 0)) return r;
                if (auto r = number(node, "second", second, 0)) return r;
                course.rivals = {first, second};
                continue;
            }
            // Every name not handled above must be a record kind. Start, medals and rivals may
            // therefore stand anywhere among the records without affecting record numbers.
            const Kind* kind = coursekinds::kindOfElement(name);
            if (!kind)
                return Refusal{node.offset_debug(), 0,
                               std::string("unknown element <") + std::string(name) + ">"};
            // Tested before the element is read, so the list cannot grow past the limit.
            if (course.records.size() >= CourseLimits::kMaxRecords)
                return Refusal{node.offset_debug(), static_cast<int>(course.records.size()) + 1,
                               "more than 4000 records"};
            const int at = static_cast<int>(course.records.size()) + 1;
            // Noted before reading, since a record that fails never gets into `elements_` and
            // elementOf must still be able to name it.
            current_ = std::string(name);
            LevelRecord record;
            if (auto r = readRecord(node, *kind, at, record)) return r;
            // The record is checked while its node is at hand, so the refusal can point at the
            // element; only a record that passes is added.
            if (auto e = checkRecord(record, words_)) return Refusal{node.offset_debug(), at, *e};
            // The three lists grow together: entry i of each belongs to record i + 1. The messages
            // about the whole course rely on this.
            course.records.push_back(std::move(record));
            offsets_.push_back(node.offset_debug());
            elements_.emplace_back(name);
        }
        if (!start) return Refusal{root.offset_debug(), 0, "the course has no <start>"};
        // The check gives a record number with its message, or 0 when no single record is to
        // blame. A fault in record 3 is placed at offsets_[2], one without a record at the root
        // element.
        if (auto e = checkCourse(course, words_)) {
            const std::ptrdiff_t at =
                e->first > 0 ? offsets_[static_cast<std::size_t>(e->first - 1)] : root.offset_debug();
            return Refusal{at, e->first, e->second};
        }
        return std::nullopt;
    }

    /// The element of record `at` (from 1), as far as the reader got.
    std::string elementOf(int at) const {
        // A number beyond the finished records means the one being read when the refusal came,
        // whose name is in `current_`.
        return at >= 1 && at <= static_cast<int>(elements_.size())
                   ? elements_[static_cast<std::size_t>(at - 1)]
                   : current_;
    }

private:
    std::optional<Refusal> readHeader(const pugi::xml_node& root, Course& course) {
        if (auto r = only(root, {"format", "name", "season", "look"}, 0)) return r;
        const pugi::xml_attribute format = root.attribute("format");
        if (!format) return Refusal{root.offset_debug(), 0, "the <course> has no format"};
        double version = 0;
        if (auto r = number(root, "format", version, 0)) return r;
        // Compared as a number, so another spelling of the same value is accepted; the message
        // quotes the text as the file has it.
        if (version != Course::kFormat)
            return Refusal{root.offset_debug(), 0,
                           std::string("format ") + std::string(format.value()) +
                               " is not one this game reads (it reads format " +
                               std::to_string(Course::kFormat) + ")"};
        course.name = root.attribute("name").value();
        // A missing season becomes custom, but one that is present and empty stays empty. A
        // missing name or look gives an empty string.
        course.season = root.attribute("season") ? root.attribute("season").value() : "custom";
        course.look = root.attribute("look").value();
        return std::nullopt;
    }

    // Fills `r` from the attributes the kind's shape allows. Each case first refuses unknown
    // attributes, then reads the required ones, then the optional ones, whose fields keep their
    // earlier value when absent.
    std::optional<Refusal> readRecord(const pugi::xml_node& node, const Kind& kind, int at, LevelRecord& r) {
        // Set before the attributes are read so that an optional height can replace it: spikes are
        // 0.12 unless the element says otherwise.
        r.height = kind.height;
        switch (kind.shape) {
            case Shape::plankLike:
                if (auto e = only(node, {"x", "y", "width", "rotation", "height"}, at)) return e;
                for (auto [key, out] :
                     {std::pair{"x", &r.x}, {"y", &r.y}, {"width", &r.width}, {"rotation", &r.rotation}})
                    if (auto e = number(node, key, *out, at)) return e;
                if (node.attribute("height"))
                    if (auto e = number(node, "height", r.height, at)) return e;
                break;
            case Shape::box:
                if (auto e = only(node, {"x", "y", "width", "height", "rotation"}, at)) return e;
                for (auto [key, out] :
                     {std::pair{"x", &r.x}, {"y", &r.y}, {"width", &r.width}, {"height", &r.height}})
                    if (auto e = number(node, key, *out, at)) return e;
                if (node.attribute("rotation"))
                    if (auto e = number(node, "rotation", r.rotation, at)) return e;
                break;
            case Shape::pickup:
                if (auto e = only(node, {"x", "y", "half", "rotation", "picture"}, at)) return e;
                // A pickup's `half` is kept in `width`; the element has no height attribute of its
                // own.
                for (auto [key, out] : {std::pair{"x", &r.x}, {"y", &r.y}, {"half", &r.width}})
                    if (auto e = number(node, key, *out, at)) return e;
                if (node.attribute("rotation"))
                    if (auto e = number(node, "rotation", r.rotation, at)) return e;
                r.picture = node.attribute("picture").value();
                break;
            case Shape::crate:
                if (auto e = only(node, {"x", "y"}, at)) return e;
                if (auto e = number(node, "x", r.x, at)) return e;
                if (auto e = number(node, "y", r.y, at)) return e;
                break;
            case Shape::polygon:
                if (auto e = only(node, {"points"}, at)) return e;
                if (auto e = points(node, r.points, at)) return e;
                break;
            case Shape::any:
                if (auto e = readAny(node, at, r)) return e;
                break;
        }
        // The kind adds what the element does not spell out. The record is moved into the call and
        // the finished one takes its place, so nothing may be read into `r` before this line and
        // expected to bypass makeRecord.
        r = coursekinds::makeRecord(kind, std::move(r));
        return std::nullopt;
    }

    // Reads the catch-all form. Type, name, place, size and rotation are required; the others may
    // be left out, and an absent one stays unset instead of becoming 0 or false.
    std::optional<Refusal> readAny(const pugi::xml_node& node, int at, LevelRecord& r) {
        if (auto e = only(node,
                          {"type", "name", "x", "y", "width", "height", "rotation", "sensor", "bodyType", "f",
                           "d", "rest", "showLast", "points", "picture"},
                          at))
            return e;
        // Only presence is tested here; an empty value gets past this loop.
        for (const char* key : {"type", "name"})
            if (!node.attribute(key))
                return Refusal{node.offset_debug(), at, std::string(key) + " is missing"};
        r.type = node.attribute("type").value();
        r.name = node.attribute("name").value();
        r.picture = node.attribute("picture").value();
        for (auto [key, out] : {std::pair{"x", &r.x},
                                {"y", &r.y},
                                {"width", &r.width},
                                {"height", &r.height},
                                {"rotation", &r.rotation}})
            if (auto e = number(node, key, *out, at)) return e;
        for (auto [key, out] : {std::pair{"f", &r.f}, {"d", &r.d}, {"rest", &r.rest}}) {
            if (!node.attribute(key)) continue;
            // Read into a plain double first, because number needs a double to write to and the
            // field is an optional.
            double v = 0;
            if (auto e = number(node, key, v, at)) return e;
            *out = v;
        }
        for (auto [key, out] : {std::pair{"sensor", &r.sensor}, {"showLast", &r.showLast}}) {
            if (!node.attribute(key)) continue;
            const std::string_view v = node.attribute(key).value();
            // Only these two exact words count, so 1, yes or True is refused.
            if (v != "true" && v != "false")
                return Refusal{node.offset_debug(), at, std::string(key) + " must be true or false"};
            *out = v == "true";
        }
        if (node.attribute("bodyType")) {
            double v = 0;
            if (auto e = number(node, "bodyType", v, at)) return e;
            // Tested as a double before the cast, so 1.5, nan or a huge value is refused and the
            // conversion to int is exact.
            if (v != 0 && v != 1 && v != 2)
                return Refusal{node.offset_debug(), at, "bodyType must be 0, 1 or 2"};
            r.bodyType = static_cast<int>(v);
        }
        if (node.attribute("points"))
            if (auto e = points(node, r.points, at)) return e;
        return std::nullopt;
    }

    // Refuses an attribute not in `keys`, and content inside an element that must be empty.
    // Missing attributes are not noticed here; number and the callers see to those.
    std::optional<Refusal> only(const pugi::xml_node& node, std::initializer_list<std::string_view> keys,
                                int at) {
        std::set<std::string_view> seen;
        for (const pugi::xml_attribute& a : node.attributes()) {
            const std::string_view key = a.name();
            if (std::find(keys.begin(), keys.end(), key) == keys.end())
                return Refusal{
                    node.offset_debug(), at,
                    std::string("<") + std::string(node.name()) + "> has no attribute " + std::string(key)};
        }
        // The root is exempt because its children are the course and read goes through them
        // itself. Whitespace alone between the tags is dropped by the parser's default settings
        // and does not count as content.
        for (const pugi::xml_node& child : node.children()) {
            if ((child.type() == pugi::node_element || child.type() == pugi::node_pcdata) &&
                std::string_view(node.name()) != "course")
                return Refusal{child.offset_debug(), at,
                               std::string("<") + std::string(node.name()) + "> holds nothing"};
        }
        return std::nullopt;
    }

    // Reads a required attribute. An optional one must be tested for presence by the caller first,
    // as absence is a refusal here.
    std::optional<Refusal> number(const pugi::xml_node& node, const char* key, double& out, int at) {
        const pugi::xml_attribute a = node.attribute(key);
        if (!a) return Refusal{node.offset_debug(), at, std::string(key) + " is missing"};
        const std::string_view v = a.value();
        const char* end = nullptr;
        // The number must take up the whole value: 12px stops at the p and is refused, although
        // `out` has been written by then. Callers must not use `out` after a refusal.
        if (v.empty() || !readCourseNumber(v.data(), v.data() + v.size(), out, end) ||
            end != v.data() + v.size())
            return Refusal{node.offset_debug(), at,
                           std::string(key) + " \"" + std::string(v.substr(0, 40)) + "\" is not a number"};
        return std::nullopt;
    }

    // Appends the corners of a list such as "0,0 4,0 4,2" to `out`. An empty or missing list adds
    // none and is not refused here.
    std::optional<Refusal> points(const pugi::xml_node& node, std::vector<CoursePoint>& out, int at) {
        const std::string_view v = node.attribute("points").value();
        const char* p = v.data();
        const char* end = v.data() + v.size();
        auto skip = [&] {
            while (p < end && (*p == ' ' || *p == '\t' || *p == '\n' || *p == '\r')) ++p;
        };
        skip();
        while (p < end) {
            // Tested before the next pair is read, so a list of exactly the allowed length passes
            // and one more corner is refused.
            if (out.size() >= CourseLimits::kMaxPolygonPoints)
                return Refusal{node.offset_debug(), at, "a polygon has at most 8 corners"};
            CoursePoint c;
            const char* afterX = nullptr;
            // The comma must follow x directly. The test against `end` comes first so that the
            // character is read only if there is one.
            if (!readCourseNumber(p, end, c.x, afterX) || afterX == end || *afterX != ',')
                return Refusal{node.offset_debug(), at, "points must be x,y pairs with spaces between"};
            const char* afterY = nullptr;
            if (!readCourseNumber(afterX + 1, end, c.y, afterY))
                return Refusal{node.offset_debug(), at, "points must be x,y pairs with spaces between"};
            p = afterY;
            // Whatever follows y must be white space or the end; without this test 1,2;3,4 would
            // fail only at the next pair, and 1,2-3,4 would pass as two corners.
            if (p < end && *p != ' ' && *p != '\t' && *p != '\n' && *p != '\r')
                return Refusal{node.offset_debug(), at, "points must be x,y pairs with spaces between"};
            out.push_back(c);
            skip();
        }
        return std::nullopt;
    }

    std::string_view text_;
    // Held by reference: the vocabulary must outlive the reader. The default argument of
    // readCourse does, as it lives until that call is over.
    const CourseVocabulary& words_;
    // Where each accepted record's element begins, for faults found only after the whole course is
    // read.
    std::vector<std::ptrdiff_t> offsets_;

    Elements elements_;
    std::string current_;
};

int lineAt(std::string_view text, std::ptrdiff_t offset) {
    const std::size_t end =
        std::min(text.size(), static_cast<std::size_t>(std::max<std::ptrdiff_t>(offset, 0)));
    return 1 +
           static_cast<int>(std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(end), '\n'));
}

}  // namespace

std::string CourseError::text() const {
    std::string out = file;
    if (line > 0) out.append(":").append(std::to_string(line));
    out.append(": ");
    if (record > 0) {
        out.append("record ").append(std::to_string(record));
        if (!element.empty()) out.append(" <").append(element).append(">");
        out.append(": ");
    }
    return out.append(message);
}

CourseReading readCourse(std::string_view text, const std::string& file, const CourseVocabulary& words) {
    CourseReading reading;
    if (text.size() > CourseLimits::kMaxFileBytes) {
        reading.error = CourseError{file, 0, 0, "the file is over 2 MiB"};
        return reading;
    }
    Reader reader(text, words);
    if (auto refusal = reader.read(reading.course)) {
        reading.error = CourseError{file, lineAt(text, refusal->offset), refusal->record, refusal->message};
        if (refusal->record > 0) reading.error->element = reader.elementOf(refusal->record);
        // Records read before the fault are thrown away, so a refused reading carries a default
        // course and not part of one.
        reading.course = Course{};
    }
    return reading;
}

CourseReading readCourseFile(const std::string& path, const CourseVocabulary& words) {
    CourseReading reading;
    // Without blocking, regular files only: a pipe or a device put in the courses folder
    // must not stall the level select.
    const pf::folder::Read r = pf::folder::read(path, CourseLimits::kMaxFileBytes);
    // Only a file that was read goes on to be parsed; each other status becomes an error without a
    // line, beside a default course. The size limit is given to the read itself, so TooLarge has
    // the same message as readCourse.
    switch (r.status) {
        case pf::folder::Read::Status::Ok:
            return readCourse(r.text(), path, words);
        case pf::folder::Read::Status::Missing:
            reading.error = CourseError{path, 0, 0, "the file cannot be opened"};
            break;
        case pf::folder::Read::Status::Unreadable:
            reading.error = CourseError{path, 0, 0, "the file cannot be opened (" + r.error + ")"};
            break;
        case pf::folder::Read::Status::TooLarge:
            reading.error = CourseError{path, 0, 0, "the file is over 2 MiB"};
            break;
    }
    return reading;
}

}  // namespace tractor
