/*
 * Keeps the window's full-screen flag and size as key=value lines in a small file. Loading hands
 * the file's text to the parser, which starts from the struct's defaults and overwrites only the
 * values it accepts, so a damaged line costs no more than its own value. Saving writes the same
 * three keys the parser looks for, and the two must change together.
 */
#include "app/WindowMemory.h"

#include <charconv>
#include <cstdio>

#include "platform/backend/ScreenLimits.h"
#include "platform/backend/Store.h"
#include "platform/files/FolderFile.h"

namespace tractor {

namespace {

constexpr const char* kFile = "window.ini";

// The whole value must be a decimal number from 16 to kMaxScreenSide: "720px" or a trailing
// carriage return fails the end check. On failure out keeps what it had.
bool parseSide(std::string_view s, int& out) {
    int v = 0;
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc() || p != s.data() + s.size() || v < 16 || v > pf::kMaxScreenSide) return false;
    out = v;
    return true;
}

}  // namespace

WindowMemory WindowMemory::parse(std::string_view text) {
    WindowMemory m;
    while (!text.empty()) {
        const auto end = text.find('\n');
        const std::string_view line = text.substr(0, end);
        // A last line without a newline has end at npos, where end + 1 would wrap to 0 and the
        // loop would never finish.
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
        const auto eq = line.find('=');
        if (eq == std::string_view::npos) continue;
        const std::string_view key = line.substr(0, eq), value = line.substr(eq + 1);
        if (key == "fullscreen" && (value == "0" || value == "1")) m.fullscreen = value == "1";
        if (key == "width") parseSide(value, m.width);
        if (key == "height") parseSide(value, m.height);
    }
    return m;
}

WindowMemory WindowMemory::load(const std::string& dir) {
    if (dir.empty()) return {};
    const std::string path = dir + "/" + kFile;
    const auto r = pf::folder::read(path, kMaxFileBytes);
    if (r.status == pf::folder::Read::Status::Missing) return {};
    if (!r.ok()) {
        std::fprintf(stderr, "tractor-race: %s: %s; skipped\n", path.c_str(), r.error.c_str());
        return {};
    }
    const std::string text = r.text();
    return parse(text);
}

bool WindowMemory::save(const std::string& dir, const pf::Store* store) const {
    if (store && !store->saving()) return false;
    const std::string text = "fullscreen=" + std::to_string(fullscreen ? 1 : 0) +
                             "\nwidth=" + std::to_string(width) + "\nheight=" + std::to_string(height) + "\n";
    std::string error;
    return pf::folder::replace(dir, kFile, pf::folder::Bytes(text.begin(), text.end()), error);
}

}  // namespace tractor
