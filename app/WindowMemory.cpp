/*
 * Keeps the window's state as key=value lines, which load reads back over the struct's defaults.
 */
#include "app/WindowMemory.h"

#include <charconv>
#include <fstream>

namespace tractor {

namespace {

constexpr const char* kFile = "/window.ini";

// Leaves out untouched on failure, so load keeps its earlier value; "1280px" fails because parsing
// stops before the end.
bool parseSide(const std::string& s, int& out) {
    int v = 0;
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc() || p != s.data() + s.size() || v < 16 || v > 16384) return false;
    out = v;
    return true;
}

}  // namespace

WindowMemory WindowMemory::load(const std::string& dir) {
    WindowMemory m;
    std::ifstream in(dir + kFile);
    // A file that did not open yields no lines, leaving the defaults; of repeated keys the last
    // valid one wins.
    for (std::string line; std::getline(in, line);) {
        const auto eq = line.find('=');
        if (eq == std::string::npos) continue;
        const std::string key = line.substr(0, eq), value = line.substr(eq + 1);
        if (key == "fullscreen" && (value == "0" || value == "1")) m.fullscreen = value == "1";
        if (key == "width") parseSide(value, m.width);
        if (key == "height") parseSide(value, m.height);
    }
    return m;
}

bool WindowMemory::save(const std::string& dir) const {
    std::ofstream out(dir + kFile, std::ios::trunc);
    out << "fullscreen=" << (fullscreen ? 1 : 0) << "\nwidth=" << width << "\nheight=" << height << "\n";
    // Flushing first lets a failed write show in the result, as a failed open does.
    return static_cast<bool>(out.flush());
}

}  // namespace tractor
