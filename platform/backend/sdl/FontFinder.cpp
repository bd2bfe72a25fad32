/*
 * Picks an installed font file by walking a fixed preference list for the key, then falling back
 * to a search of the system font folder. The caller's covers test can pass over a candidate, but a
 * rejected file is still used if no other candidate is accepted.
 */
#include "platform/backend/sdl/FontFinder.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <system_error>

namespace pf {

namespace {
const char* const kFontRoot = "/usr/share/fonts";
}

std::vector<std::string> FontFinder::candidates(const std::string& fontKey) {
    // Cabin has Western Europe's letters only; Open Sans, of the same open humanist build,
    // has Central and Eastern Europe's and Cyrillic too.
    if (fontKey == "display") {
        return {"/usr/share/fonts/opentype/cabin/Cabin-Bold.otf",
                "/usr/share/fonts/truetype/open-sans/OpenSans-Bold.ttf",
                "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"};
    }
    return {"/usr/share/fonts/opentype/cabin/Cabin-SemiBold.otf",
            "/usr/share/fonts/opentype/cabin/Cabin-Regular.otf",
            "/usr/share/fonts/truetype/open-sans/OpenSans-Semibold.ttf",
            "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"};
}

std::string FontFinder::find(const std::string& fontKey,
                             const std::function<bool(const std::string&)>& covers) {
    std::error_code ec;
    std::string first;
    for (const auto& path : candidates(fontKey)) {
        // With an error code passed, a missing path gives false instead of throwing.
        if (!std::filesystem::is_regular_file(path, ec)) continue;
        if (!covers || covers(path)) return path;
        if (first.empty()) first = path;
    }
    // The folder search runs only when no candidate exists, and its result is not put to covers.
    return first.empty() ? firstFontUnder(kFontRoot) : first;
}

std::string FontFinder::firstFontUnder(const std::string& dir) {
    namespace fs = std::filesystem;
    std::error_code ec;
    std::vector<std::string> found;
    for (fs::recursive_directory_iterator it(dir, fs::directory_options::skip_permission_denied, ec), end;
         !ec && it != end; it.increment(ec)) {
        if (!it->is_regular_file(ec)) continue;
        auto ext = it->path().extension().string();
        // The unsigned char parameter keeps tolower() defined for bytes above 127; ".TTF" matches
        // as ".ttf".
        std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
        if (ext == ".ttf" || ext == ".otf") found.push_back(it->path().string());
    }
    if (found.empty()) return "";
    // Directory order is unspecified, so the smallest path is taken to give the same font each
    // run.
    return *std::min_element(found.begin(), found.end());
}

}  // namespace pf
