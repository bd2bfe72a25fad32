#include "tools/levelgen/SourceWriter.h"

#include <charconv>

namespace levelgen {

namespace {

const char* banner =
    "// Written by tools/levelgen from its level table; do not edit by hand.\n"
    "// Re-run: build/tools/levelgen/levelgen <repo>/code/levels\n";

}  // namespace

std::string number(double value) {
    char buffer[32];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

std::string levelSource(int n, const std::vector<tractor::LevelRecord>& records) {
    std::string out = banner;
    out += "#include \"code/levels/LevelRecordForms.h\"\n\nnamespace tractor {\n\nusing namespace levelforms;\n\n";
    out += "const std::vector<LevelRecord> LevelStore::level" + std::to_string(n) + " = {\n";
    for (const tractor::LevelRecord& r : records) {
        const std::string at = number(r.x) + ", " + number(r.y);
        if (r.name == "Key" || r.name == "Boost" || r.name == "Slow" || r.name == "Mina") {
            out += "    pickup(\"" + r.name + "\", " + at + ", " + number(r.width) + "),\n";
            continue;
        }
        if (r.name == "Box") {
            out += "    crate(" + at + "),\n";
            continue;
        }
        // The gate is upright, so its last figure is its height rather than a rotation.
        const bool gate = r.name == "finish";
        const std::string form = gate                ? "finish"
                                 : r.name == "death" ? "spikes"
                                 : r.name == "d"     ? "loose"
                                 : r.showLast        ? "wall"
                                                     : "plank";
        out += "    " + form + "(" + at + ", " + number(r.width) + ", " + number(gate ? r.height : r.rotation) + "),\n";
    }
    out += "};\n\n}  // namespace tractor\n";
    return out;
}

std::string startPointSource(const std::vector<tractor::StartPoint>& points) {
    std::string out = banner;
    out += "#include \"code/courses/LevelStore.h\"\n\nnamespace tractor {\n\n";
    out += "StartPoint LevelStore::startPoint(std::uint32_t n) {\n";
    out += "    static constexpr StartPoint points[] = {\n";
    for (const tractor::StartPoint& p : points) out += "        {" + number(p.x) + ", " + number(p.y) + "},\n";
    out += "    };\n";
    out += "    if (n < 1 || n > " + std::to_string(points.size()) + ") return {};\n";
    out += "    return points[n - 1];\n}\n\n}  // namespace tractor\n";
    return out;
}

}  // namespace levelgen
