/*
 * Writes level records as JSON, one object to a line, by appending to a string. The fields keep a
 * fixed order, and the append helpers take care of commas, quoting and number form.
 */
#include "app/LevelDump.h"

#include <charconv>
#include <ostream>

namespace tractor {

namespace {

// The shortest form of a double takes at most 24 characters, so the buffer is large enough.
// to_chars ignores the locale, so the decimal sign is always a point.
void appendNumber(std::string& out, double value) {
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

// A length of 1 means out holds just the opening brace, so the first key gets no comma. The key is
// not escaped and must be plain text.
void appendKey(std::string& out, const char* key) {
    if (out.size() > 1) out += ',';
    out += '"';
    out += key;
    out += "\":";
}

void appendNumberField(std::string& out, const char* key, double value) {
    appendKey(out, key);
    appendNumber(out, value);
}

void appendBoolField(std::string& out, const char* key, bool value) {
    appendKey(out, key);
    out += value ? "true" : "false";
}

}  // namespace

std::string levelRecordJson(const LevelRecord& r) {
    std::string out = "{";
    appendNumberField(out, "x", r.x);
    appendNumberField(out, "y", r.y);
    appendNumberField(out, "width", r.width);
    appendNumberField(out, "height", r.height);
    appendNumberField(out, "rotation", r.rotation);
    appendKey(out, "type");
    appendString(out, r.type);
    appendKey(out, "name");
    appendString(out, r.name);
    // An unset optional field is left out, which keeps it distinct from false or 0.
    if (r.sensor) appendBoolField(out, "sensor", *r.sensor);
    appendKey(out, "bodyType");
    out += std::to_string(r.bodyType);
    if (r.f) appendNumberField(out, "f", *r.f);
    if (r.d) appendNumberField(out, "d", *r.d);
    if (r.rest) appendNumberField(out, "rest", *r.rest);
    if (r.showLast) appendBoolField(out, "showLast", *r.showLast);
    out += '}';
    return out;
}

void dumpLevelJson(std::uint32_t n, std::ostream& out) {
    for (const LevelRecord& record : LevelStore::getLevel(n)) {
        out << levelRecordJson(record) << '\n';
    }
}

}  // namespace tractor
