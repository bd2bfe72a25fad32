/*
 * Checks a link's text before open() hands it on, comparing the lowercased part before the first
 * colon with a short list of schemes.
 */
#include "platform/backend/Links.h"

#include <algorithm>
#include <cctype>

namespace pf {

bool Links::allowed(const std::string& url) {
    const auto colon = url.find(':');
    // "https:" has its colon at index 5 and a size of 6, so 6 >= 6 refuses it.
    if (colon == std::string::npos || colon + 1 >= url.size()) return false;
    const bool clean = std::none_of(url.begin(), url.end(), [](char c) {
        const auto u = static_cast<unsigned char>(c);
        return u <= 0x20 || u == 0x7f;
    });
    if (!clean) return false;
    std::string scheme = url.substr(0, colon);
    std::transform(scheme.begin(), scheme.end(), scheme.begin(),
                   [](char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); });
    return scheme == "https" || scheme == "http" || scheme == "market";
}

}  // namespace pf
