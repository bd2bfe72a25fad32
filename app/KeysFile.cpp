/*
 * Reads the player's key settings, one "control = KEY" to a line, and builds a map from the key
 * pressed to the usual key of the control it now works. load() fetches the text and read() parses
 * it; a faulty line is reported in problems and passed over, while the others still count. The map
 * is built only after the last line, because whether a usual key is freed depends on all the
 * bindings.
 */
#include "app/KeysFile.h"

#include <cctype>
#include <set>
#include <sstream>

#include "platform/events/Event.h"
#include "platform/files/FolderFile.h"

namespace tractor {

namespace {

// Taking \r off as well lets files with Windows line ends parse.
std::string trim(const std::string& s) {
    const auto first = s.find_first_not_of(" \t\r");
    if (first == std::string::npos) return "";
    const auto last = s.find_last_not_of(" \t\r");
    return s.substr(first, last - first + 1);
}

std::string upper(std::string s) {
    // The cast is needed: toupper() is undefined for a negative char.
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

/// The key code of a key's name, or 0.
int keyCode(const std::string& name) {
    namespace K = pf::Keyboard;
    static const std::map<std::string, int> named = {
        {"UP", K::UP},           {"DOWN", K::DOWN},          {"LEFT", K::LEFT}, {"RIGHT", K::RIGHT},
        {"SPACE", K::SPACE},     {"ENTER", K::ENTER},        {"TAB", 9},        {"SHIFT", K::SHIFT},
        {"CONTROL", K::CONTROL}, {"BACKSPACE", K::BACKSPACE}};
    if (auto it = named.find(name); it != named.end()) return it->second;
    if (name.size() == 1 && (std::isupper(static_cast<unsigned char>(name[0])) ||
                             std::isdigit(static_cast<unsigned char>(name[0])))) {
        // Letters and digits have their character as key code; read() has already put the name in
        // capitals.
        return name[0];
    }
    if (name.size() >= 2 && name[0] == 'F') {
        const std::string digits = name.substr(1);
        // At most two digits, so stoi() cannot overflow.
        if (digits.find_first_not_of("0123456789") == std::string::npos && digits.size() <= 2) {
            const int n = std::stoi(digits);
            // F11 is taken: it toggles full screen.
            if (n >= 1 && n <= 12 && n != 11) return 111 + n;
        }
    }
    return 0;
}

}  // namespace

const std::map<std::string, int>& KeysFile::controls() {
    static const std::map<std::string, int> usual = {{"accelerate", pf::Keyboard::UP},
                                                     {"brake", pf::Keyboard::DOWN},
                                                     {"lift", pf::Keyboard::LEFT},
                                                     {"tip", pf::Keyboard::RIGHT},
                                                     {"pause", pf::Keyboard::P}};
    return usual;
}

KeysFile KeysFile::load(const std::string& path) {
    const auto r = pf::folder::read(path, kMaxFileBytes);
    // Having no file is normal and gives no problem, only an empty map; any other failure is
    // reported.
    if (r.status == pf::folder::Read::Status::Missing) return {};
    if (!r.ok()) {
        KeysFile skipped;
        skipped.problems.push_back(path + ": " + r.error + "; skipped");
        return skipped;
    }
    std::istringstream in(r.text());
    return read(in);
}

KeysFile KeysFile::read(std::istream& in) {
    KeysFile file;
    std::map<std::string, int> bound;   // control -> key
    std::map<int, std::string> usedBy;  // key -> control
    int lineNo = 0;
    for (std::string line; std::getline(in, line);) {
        // Counts blank lines and comments too, so a message names the line an editor shows.
        ++lineNo;
        const std::string text = trim(line);
        // A # starts a comment only at the start of a line: in "brake = S # stop" the key name
        // becomes "S # STOP" and is refused.
        if (text.empty() || text[0] == '#') continue;
        auto bad = [&](const std::string& why) {
            file.problems.push_back("keys.ini line " + std::to_string(lineNo) + ": " + why +
                                    " (line ignored)");
        };
        const auto eq = text.find('=');
        if (eq == std::string::npos) {
            bad("expected control = KEY");
            continue;
        }
        const std::string control = trim(text.substr(0, eq));
        // Key names may be in either case, but control names must match exactly.
        const std::string keyName = upper(trim(text.substr(eq + 1)));
        if (!controls().count(control)) {
            bad("no control called '" + control + "' (accelerate, brake, lift, tip, pause)");
            continue;
        }
        const int key = keyCode(keyName);
        if (key == 0) {
            bad("no key called '" + keyName + "'");
            continue;
        }
        // The first good line for a control wins, and likewise the first control to claim a key.
        if (bound.count(control)) {
            bad(control + " was given a key already");
            continue;
        }
        if (auto it = usedBy.find(key); it != usedBy.end()) {
            bad(keyName + " is " + it->second + "'s key already");
            continue;
        }
        bound[control] = key;
        usedBy[key] = control;
    }
    for (const auto& [control, key] : bound) {
        const int usual = controls().at(control);
        // "accelerate = W" alone maps W to UP and UP to 0. With "accelerate = DOWN" and "brake =
        // UP" the two keys swap, and neither is set to 0, since both are in usedBy.
        file.keyMap[key] = usual;
        // The usual key lets go of its control, unless another control took it over.
        if (!usedBy.count(usual)) file.keyMap.emplace(usual, 0);
    }
    return file;
}

}  // namespace tractor
