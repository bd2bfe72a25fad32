/*
 * Plays a text script against a headless game, one command per line. run splits each line into
 * words and hands them to execute, which turns them into input events, frames to run or checks,
 * and answers with an empty string on success or a message on failure. The first message stops the
 * run and is kept in error_ with its line number. Commands registered through addCommand are
 * looked up after the built-in ones and follow the same convention.
 */
#include "app/ScriptRunner.h"

#include <charconv>
#include <map>
#include <sstream>

#include "app/CommandLine.h"
#include "app/HeadlessGame.h"
#include "code/shell/GamepadControls.h"
#include "code/shell/Main.h"
#include "platform/display/Button.h"
#include "platform/display/Stage.h"
#include "platform/events/Gamepad.h"

namespace tractor {

namespace {

// The whole string must be a number in int range: "12x", "+5" and an empty string fail, while "-3"
// passes, so callers check the sign themselves.
bool parseInt(const std::string& s, int& out) {
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && p == s.data() + s.size();
}

bool parseDouble(const std::string& s, double& out) {
    std::istringstream in(s);
    in >> out;
    // Nothing may follow the number: "0.5" passes, "0.5x" leaves the x unread and fails.
    return in && in.peek() == std::char_traits<char>::eof();
}

/// A key code, or the name of a key the game listens to.
bool parseKey(const std::string& s, int& out) {
    static const std::map<std::string, int> names = {
        {"UP", pf::Keyboard::UP},       {"DOWN", pf::Keyboard::DOWN},   {"LEFT", pf::Keyboard::LEFT},
        {"RIGHT", pf::Keyboard::RIGHT}, {"SPACE", pf::Keyboard::SPACE}, {"CONTROL", pf::Keyboard::CONTROL},
        {"BACK", pf::Keyboard::BACK}};
    if (auto it = names.find(s); it != names.end()) {
        out = it->second;
        return true;
    }
    // Names are matched in capitals only; other words must be numeric codes, so "37" gives 37 and
    // "up" fails.
    return parseInt(s, out);
}

// One hidden ancestor hides the object, and a chain of parents that ends without a Stage means it
// is not shown. Null gives false, which findVisibleButton relies on when its search finds nothing.
bool visibleOnStage(const pf::DisplayObject* o) {
    for (; o; o = o->parent()) {
        if (!o->visible) return false;
        if (dynamic_cast<const pf::Stage*>(o)) return true;
    }
    return false;
}

const pf::DisplayObject* findButton(const pf::Container& c, const std::string& name) {
    // Topmost first, as a player sees it.
    const auto& kids = c.children();
    for (auto it = kids.rbegin(); it != kids.rend(); ++it) {
        const pf::DisplayObject* o = it->get();
        if (!o->visible) continue;
        auto* cont = dynamic_cast<const pf::Container*>(o);
        // A container of that name that is not a button is no match, but its children are still
        // searched.
        if (o->name == name && cont && cont->buttonMode) return o;
        if (cont) {
            if (auto* found = findButton(*cont, name)) return found;
        }
    }
    return nullptr;
}

}  // namespace

// Makes script text printable on one line. The backslash is escaped too, so an escape cannot be
// confused with the same characters in the script. The limit counts input characters, and an
// escaped one takes four in the output.
std::string echoed(const std::string& line, std::size_t shown) {
    static const char hex[] = "0123456789abcdef";
    std::string out;
    for (std::size_t i = 0; i < line.size() && i < shown; ++i) {
        // Unsigned, so that bytes from 0x80 up give hex digits 8 to f below and not a negative
        // index.
        const auto c = static_cast<unsigned char>(line[i]);
        if (c >= 0x20 && c < 0x7f && c != '\\') {
            out += static_cast<char>(c);
        } else {
            out += "\\x";
            // High half first: a tab, 9, becomes \x09.
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    if (line.size() > shown) out += "... (" + std::to_string(line.size()) + " characters)";
    return out;
}

// Takes the middle of the target's bounds, e.g. (60, 40) for a 100 by 40 box at (10, 20), and maps
// it to screen coordinates, which the input events carry. Press and release follow at the same
// point with no frame run between them.
void tapCentre(pf::Application& app, pf::HeadlessBackend& backend, const pf::DisplayObject& target) {
    const pf::Rect r = target.getBounds(nullptr);
    const pf::Point p = app.stage()
                            .screenMatrix(backend.screenWidth(), backend.screenHeight())
                            .apply({r.x + r.width / 2, r.y + r.height / 2});
    app.handleInput({pf::InputEvent::Kind::MouseDown, p.x, p.y});
    app.handleInput({pf::InputEvent::Kind::MouseUp, p.x, p.y});
}

// Splits at any run of white space. There is no quoting, so a button name or file name containing
// a space cannot be given as one word.
std::vector<std::string> splitWords(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> words;
    for (std::string w; in >> w;) words.push_back(w);
    return words;
}

ScriptRunner::ScriptRunner(HeadlessGame& game) : game_(game) {}

pf::Application& ScriptRunner::app() { return game_.app; }
Main& ScriptRunner::root() { return *game_.root; }

// A second command of the same name replaces the first. One named like a built-in command is never
// reached, since execute tests those first.
void ScriptRunner::addCommand(const std::string& name, Command fn) { commands_[name] = std::move(fn); }

void ScriptRunner::frames(int n) { game_.frames(n); }

void ScriptRunner::deliver(const pf::InputEvent& e) { game_.app.handleInput(e); }

pf::Point ScriptRunner::toScreen(pf::Point stagePoint) const {
    return game_.app.stage()
        .screenMatrix(game_.backend.screenWidth(), game_.backend.screenHeight())
        .apply(stagePoint);
}

pf::DisplayObject* ScriptRunner::findVisibleButton(const std::string& name) const {
    auto* found = findButton(game_.app.stage(), name);
    // findButton does not test the container it starts from, so the whole chain up to the stage is
    // checked here.
    return visibleOnStage(found) ? const_cast<pf::DisplayObject*>(found) : nullptr;
}

std::string ScriptRunner::topScreen() const {
    if (game_.root->numChildren() == 0) return "";
    // The last child is the topmost one, so its name stands for the current screen.
    return game_.root->getChildAt(game_.root->numChildren() - 1)->name;
}

// Returns 0 when the script ends or quits and 1 at the first failing line.
int ScriptRunner::run(std::istream& script) {
    std::string line;
    int lineNo = 0;
    while (std::getline(script, line)) {
        // Blank lines and comments count too, so the number in a message matches the script.
        ++lineNo;
        auto words = splitWords(line);
        if (words.empty() || words[0][0] == '#') continue;
        bool quit = false;
        std::string err = execute(words, quit);
        if (!err.empty()) {
            // The message is escaped as well, because it can repeat words of the script.
            error_ = "line " + std::to_string(lineNo) + " (" + echoed(line) + "): " + echoed(err, 240);
            return 1;
        }
        // Besides the quit command, the game itself may have begun quitting during the line.
        if (quit || game_.app.quitting()) break;
    }
    return 0;
}

// Needs at least one word, which run ensures by skipping blank lines. Each command checks its word
// count before it reads further words.
std::string ScriptRunner::execute(const std::vector<std::string>& w, bool& quit) {
    const std::string& cmd = w[0];
    if (cmd == "wait") {
        int n = 0;
        if (w.size() != 2 || !parseInt(w[1], n) || n < 0) return "expected: wait FRAMES";
        if (n > kMaxFrames)
            return "a wait may last a day at most (" + std::to_string(kMaxFrames) + " frames)";
        frames(n);
    } else if (cmd == "click") {
        if (w.size() != 2) return "expected: click NAME";
        pf::DisplayObject* b = findVisibleButton(w[1]);
        if (!b) return "no visible button named " + w[1] + " on screen";
        tapCentre(game_.app, game_.backend, *b);
    } else if (cmd == "key") {
        int code = 0;
        if (w.size() != 3 || (w[1] != "down" && w[1] != "up") || !parseKey(w[2], code))
            return "expected: key down|up CODE (a number, or UP, DOWN, LEFT, RIGHT, SPACE, CONTROL, BACK)";
        pf::InputEvent e{w[1] == "down" ? pf::InputEvent::Kind::KeyDown : pf::InputEvent::Kind::KeyUp};
        e.keyCode = code;
        deliver(e);
    } else if (cmd == "touch") {
        int id = 0;
        double x = 0, y = 0;
        if (w.size() != 5 || (w[1] != "begin" && w[1] != "end") || !parseInt(w[2], id) || id == 0 ||
            !parseDouble(w[3], x) || !parseDouble(w[4], y))
            return "expected: touch begin|end ID X Y (ID not 0)";
        pf::Point p = toScreen({x, y});
        pf::InputEvent e{w[1] == "begin" ? pf::InputEvent::Kind::TouchBegin : pf::InputEvent::Kind::TouchEnd,
                         p.x, p.y};
        e.id = id;
        deliver(e);
    } else if (cmd == "pad") {
        // One pad, as if plugged in from the start.
        pf::InputEvent e{pf::InputEvent::Kind::PadAxis};
        // The event starts as an axis move; the button form below changes its kind.
        e.pad = 1;
        if (w.size() == 3 && (w[1] == "down" || w[1] == "up")) {
            e.kind = w[1] == "down" ? pf::InputEvent::Kind::PadDown : pf::InputEvent::Kind::PadUp;
            e.control = pf::Pad::buttonFromName(w[2]);
            if (e.control < 0) return "no pad button " + w[2] + " (A, B, X, Y, BACK, START, DPAD_UP, ...)";
        } else if (w.size() == 4 && w[1] == "axis") {
            e.control = pf::Pad::axisFromName(w[2]);
            if (e.control < 0)
                return "no pad axis " + w[2] + " (LEFTX, LEFTY, TRIGGERLEFT, TRIGGERRIGHT, ...)";
            if (!parseDouble(w[3], e.value) || e.value < -1 || e.value > 1)
                return "an axis runs from -1 to 1";
        } else {
            return "expected: pad down|up BUTTON, or pad axis AXIS VALUE";
        }
        deliver(e);
    } else if (cmd == "focus") {
        if (w.size() != 2 || (w[1] != "lost" && w[1] != "gained")) return "expected: focus lost|gained";
        deliver({w[1] == "lost" ? pf::InputEvent::Kind::FocusLost : pf::InputEvent::Kind::FocusGained});
    } else if (cmd == "screenshot") {
        if (w.size() != 2) return "expected: screenshot FILE";
        // Draws the present state without running a frame, so a script has to wait first for
        // anything that takes frames to appear.
        game_.app.draw();
        if (!game_.app.backend().renderer().savePng(w[1])) return "could not write " + w[1];
    } else if (cmd == "expect-screen") {
        if (w.size() != 2) return "expected: expect-screen NAME";
        std::string top = topScreen();
        if (top != w[1])
            return "the screen is " + (top.empty() ? std::string("empty") : top) + ", not " + w[1];
    } else if (cmd == "expect-focus") {
        if (w.size() != 2) return "expected: expect-focus NAME";
        // Without a gamepad object there is no focus ring, which is reported like a ring with
        // nothing focused.
        pf::DisplayObject* f = game_.root->gamepad ? game_.root->gamepad->focusRing().focused() : nullptr;
        if (!f) return "no button has the focus, not " + w[1];
        if (f->name != w[1]) return "the focus is on " + f->name + ", not " + w[1];
    } else if (cmd == "quit") {
        quit = true;
    } else if (auto it = commands_.find(cmd); it != commands_.end()) {
        // The command's own name is dropped: "expect-text interfata.time 12" passes two words.
        // Whatever text comes back is treated as the line's error.
        return it->second(std::vector<std::string>(w.begin() + 1, w.end()));
    } else {
        return "unknown command " + cmd;
    }
    return "";
}

}  // namespace tractor
