/*
 * Splits a mappings text into lines, trims them and keeps those that pass a test of shape. The
 * bindings are not examined beyond the presence of a colon after the name, so a kept line is
 * plausible rather than proven valid.
 */
#include "platform/events/GamepadMappings.h"

#include <algorithm>
#include <cctype>

namespace pf::GamepadMappings {

namespace {

bool looksLikeMapping(std::string_view line) {
    if (line.size() > kMaxLineBytes) return false;
    if (!std::all_of(line.begin(), line.end(), [](char c) {
            const auto u = static_cast<unsigned char>(c);
            // Unsigned on purpose: a byte from 0x80 up would be negative in a signed char.
            // Accented letters and inner tabs therefore fail the line.
            return u >= 0x20 && u < 0x7f;
        })) {
        return false;
    }
    const auto comma = line.find(',');
    if (comma == std::string_view::npos) return false;
    const std::string_view guid = line.substr(0, comma);
    const bool hex = guid.size() == 32 && std::all_of(guid.begin(), guid.end(), [](char c) {
                         return std::isxdigit(static_cast<unsigned char>(c)) != 0;
                     });
    if (!hex && guid != "xinput") return false;
    const auto second = line.find(',', comma + 1);
    // A name, then bindings of the form key:value.
    return second != std::string_view::npos && second > comma + 1 &&
           line.find(':', second + 1) != std::string_view::npos;
}

}  // namespace

std::vector<std::string> lines(std::string_view text, int* skipped) {
    std::vector<std::string> out;
    int bad = 0;
    while (!text.empty()) {
        const auto end = text.find('\n');
        std::string_view line = text.substr(0, end);
        // A last line without a newline must empty the text here, since npos + 1 wraps to 0 and
        // would repeat it forever.
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
        while (!line.empty() && (line.back() == '\r' || line.back() == ' ' || line.back() == '\t'))
            line.remove_suffix(1);
        while (!line.empty() && (line.front() == ' ' || line.front() == '\t')) line.remove_prefix(1);
        if (line.empty() || line.front() == '#') continue;
        if (looksLikeMapping(line)) {
            out.emplace_back(line);
        } else {
            ++bad;
        }
    }
    if (skipped) *skipped = bad;
    return out;
}

}  // namespace pf::GamepadMappings
