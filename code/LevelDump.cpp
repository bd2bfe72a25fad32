/*
 * Writes a level as text with one JSON object per line and no enclosing array. Records come from
 * LevelStore::getLevel, and each is built up in a string by helpers that append to its end, so
 * keys appear in the order of the calls. Optional fields without a value are left out.
 */
#include "code/LevelDump.h"

#include <charconv>
#include <ostream>

namespace tractor {

namespace {

void appendNumber(std::string& out, double value) {
    // The longest shortest-form double, such as -2.2250738585072014e-308, takes 24 characters, so
    // 32 always suffice. No terminator is written, hence the append up to result.ptr.
    char buffer[32];
    // Shortest form that reads back as the very same double.
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    out.append(buffer, result.ptr);
}

void appendString(std::string& out, const std::string& value) {
    out += '"';
    for (char c : value) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (static_cast<unsigned char>(c) < 0x20) {
            static const char hex[] = "0123456789abcdef";
            out += "\\u00";
            out += hex[(c >> 4) & 0xf];
            out += hex[c & 0xf];
        } else {
            out += c;
        }
    }
    out += '"';
}

void appendKey(std::string& out, const char* key) {
    // Before the first key the string is just "{", size 1, so no comma is added.
    if (out.size() > 1) out += ',';
    out += '"';
    out += key;
    out += "\":";
}

}  // namespace

std::string levelRecordJson(const LevelRecord& r) {
    std::string out = "{";
    appendKey(out, "x");
    appendNumber(out, r.x);
    appendKey(out, "y");
    appendNumber(out, r.y);
    appendKey(out, "width");
    appendNumber(out, r.width);
    appendKey(out, "height");
    appendNumber(out, r.height);
    appendKey(out, "rotation");
    appendNumber(out, r.rotation);
    appendKey(out, "type");
    appendString(out, r.type);
    appendKey(out, "name");
    appendString(out, r.name);
    if (r.sensor) {
        appendKey(out, "sensor");
        out += *r.sensor ? "true" : "false";
    }
    appendKey(out, "bodyType");
    out += std::to_string(r.bodyType);
    if (r.f) {
        appendKey(out, "f");
        appendNumber(out, *r.f);
    }
    if (r.d) {
        appendKey(out, "d");
        appendNumber(out, *r.d);
    }
    if (r.rest) {
        appendKey(out, "rest");
        appendNumber(out, *r.rest);
    }
    if (r.showLast) {
        appendKey(out, "showLast");
        out += *r.showLast ? "true" : "false";
    }
    out += '}';
    return out;
}

void dumpLevelJson(std::uint32_t n, std::ostream& out) {
    for (const LevelRecord& record : LevelStore::getLevel(n)) {
        out << levelRecordJson(record) << '\n';
    }
}

}  // namespace tractor
