/*
 * Judges an address by its text alone: it refuses blanks and control bytes, then matches a
 * lowercased prefix against the two schemes and looks at the byte after it.
 */
#include "platform/backend/Http.h"

#include <algorithm>
#include <cctype>

namespace pf {

bool Http::fetchable(const std::string& url) {
    const bool clean = std::none_of(url.begin(), url.end(), [](char c) {
        // Without the cast, bytes from 0x80 up would be negative where char is signed and count as
        // <= 0x20.
        const auto u = static_cast<unsigned char>(c);
        return u <= 0x20 || u == 0x7f;
    });
    if (!clean) return false;
    std::string lower = url.substr(0, std::min<std::size_t>(url.size(), 8));
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); });
    std::size_t hostStart = 0;
    if (lower.rfind("http://", 0) == 0) {
        hostStart = 7;
    } else if (lower.rfind("https://", 0) == 0) {
        hostStart = 8;
    } else {
        return false;
    }
    // Something that can be a host must follow: not another slash, not the end.
    return hostStart < url.size() && url[hostStart] != '/' && url[hostStart] != '?' && url[hostStart] != '#';
}

}  // namespace pf
