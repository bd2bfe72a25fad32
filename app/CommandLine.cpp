/*
 * Turns the program's arguments into a CommandLine, or into one message for the player when an
 * argument is wrong. parseCommandLine() walks argv once from left to right; an option either sets
 * a flag or takes the arguments after it as its values. Sizes and counts go through parseSize()
 * and parseCount(), while server addresses and language codes are put to the platform library. The
 * first mistake ends the walk with an empty result, so the caller gets a complete CommandLine or
 * none.
 */
#include "app/CommandLine.h"

#include <charconv>
#include <cstring>

#include "platform/backend/Http.h"
#include "platform/backend/ScreenLimits.h"
#include "platform/text/LanguageChoice.h"

namespace tractor {

namespace {

// The whole string must be one decimal number: "12a" stops before the end, "" and a number too big
// for int give an error code, and "-3" parses but falls below the minimum. out may have been
// written even when this returns false, so callers must drop it then.
bool parseCount(const std::string& s, int& out, int minimum) {
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && p == s.data() + s.size() && out >= minimum;
}

/// "1920x1080": a screen a renderer can make (platform/backend/ScreenLimits.h).
bool parseSize(const std::string& s, int& w, int& h) {
    auto x = s.find('x');
    if (x == std::string::npos) return false;
    // "1920x1080x2" splits at the first x and fails, since "1080x2" is not a number. Each side is
    // checked on its own before the two are judged together.
    return parseCount(s.substr(0, x), w, 16) && parseCount(s.substr(x + 1), h, 16) &&
           pf::screenSizeFits(w, h);
}

// Shared by both size errors. The 16 repeats the minimum parseSize() hands to parseCount(), so the
// two must change together.
const std::string kSizes = ", at least 16 and at most 8192 pixels a side and 7680x4320 pixels in all";

}  // namespace

// The defaults named here repeat the initial values in CommandLine (1920x1080, 400 frames) and
// have to follow them.
std::string usageText() {
    return "Usage: tractor-race [options]\n"
           "\n"
           "Starts the game full screen. Options:\n"
           "  --window WxH          play in a window of WxH pixels instead\n"
           "  --screenshot FILE     run headless from the start and write frame N as PNG\n"
           "  --size WxH            screen size of a headless run (default 1920x1080)\n"
           "  --frames N            frames to run before --screenshot (default 400)\n"
           "  --script FILE         run headless, driven by the script in FILE\n"
           "  --draw-frames         draw every frame of a headless run, as a window does\n"
           "                        (to measure what playing takes)\n"
           "  --data-dir DIR        keep saved progress and settings in DIR\n"
           "  --lang CODE           show the game in this language (de, fr, pt_BR, ...)\n"
           "  --offline             no contact with the internet in this run (the title's\n"
           "                        \"Offers from the internet\" switch stays off)\n"
           "  --course FILE         race the course file FILE at once (docs/COURSES.md)\n"
           "  --import-svg SVG OUT  turn a course drawn in SVG into the course file OUT\n"
           "  --records-url URL     the world records server (http://host:port), instead of\n"
           "                        the build's\n"
           "  --dump-level N        print level N's records as JSON lines (1 to 20;\n"
           "                        11 to 20 are the Harvest courses)\n"
           "  --help                show this text\n"
           "  --version             show the version\n";
}

// Starts at argv[1], past the program's name. An option given twice keeps its last value, and
// error is written only on a mistake.
std::optional<CommandLine> parseCommandLine(int argc, const char* const* argv, std::string& error) {
    CommandLine cl;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        auto value = [&](std::string& out) {
            if (i + 1 >= argc) {
                error = arg + " needs a value";
                return false;
            }
            // Moves the loop's own i, so the value is not read again as an option on the next
            // round.
            out = argv[++i];
            return true;
        };
        // An empty name would fall back to another mode of running: a windowed game for
        // --script "", a store in memory for --data-dir "".
        auto named = [&](const std::string& name) {
            if (!name.empty()) return true;
            error = arg + " needs a file name, not an empty one";
            return false;
        };
        std::string v;
        // Only sets the flag: the rest of the line must still parse for the caller to see it.
        if (arg == "--help" || arg == "-h") {
            cl.help = true;
        } else if (arg == "--version") {
            cl.version = true;
        } else if (arg == "--window") {
            if (!value(v)) return std::nullopt;
            if (!parseSize(v, cl.windowWidth, cl.windowHeight)) {
                error = "--window expects WxH" + kSizes + ", for example 1280x720";
                return std::nullopt;
            }
        } else if (arg == "--size") {
            if (!value(v)) return std::nullopt;
            if (!parseSize(v, cl.width, cl.height)) {
                error = "--size expects WxH" + kSizes + ", for example 1920x1080";
                return std::nullopt;
            }
        } else if (arg == "--frames") {
            if (!value(v)) return std::nullopt;
            // parseCount() guards the lower end and kMaxFrames the upper: 2592000 passes, 2592001
            // does not, and 0 is allowed.
            if (!parseCount(v, cl.frames, 0) || cl.frames > kMaxFrames) {
                error = "--frames expects a number of frames, at most a day's (" +
                        std::to_string(kMaxFrames) + ")";
                return std::nullopt;
            }
        } else if (arg == "--offline") {
            cl.offline = true;
        } else if (arg == "--draw-frames") {
            cl.drawFrames = true;
        } else if (arg == "--screenshot") {
            // value() must come first: when it fails, named() is not run and cannot replace its
            // message.
            if (!value(cl.screenshot) || !named(cl.screenshot)) return std::nullopt;
        } else if (arg == "--script") {
            if (!value(cl.script) || !named(cl.script)) return std::nullopt;
        } else if (arg == "--data-dir") {
            if (!value(cl.dataDir) || !named(cl.dataDir)) return std::nullopt;
        } else if (arg == "--records-url") {
            if (!value(cl.recordsUrl)) return std::nullopt;
            if (!pf::Http::fetchable(cl.recordsUrl) || cl.recordsUrl.back() == '/') {
                error =
                    "--records-url expects http://host[:port] or https://host[:port], no slash at the end";
                return std::nullopt;
            }
        } else if (arg == "--lang") {
            if (!value(v)) return std::nullopt;
            // An empty tag is refused because an empty language is also the field's default.
            cl.language = pf::normalisedLanguageTag(v);
            if (cl.language.empty()) {
                error = "--lang expects a language code such as de, fr or pt_BR";
                return std::nullopt;
            }
        } else if (arg == "--course") {
            if (!value(cl.course) || !named(cl.course)) return std::nullopt;
        } else if (arg == "--import-svg") {
            // Takes two arguments in order, SVG and then OUT; each value() call moves i on by one.
            if (!value(cl.importSvg) || !named(cl.importSvg) || !value(cl.importOutput) ||
                !named(cl.importOutput))
                return std::nullopt;
        } else if (arg == "--dump-level") {
            if (!value(v)) return std::nullopt;
            int n = 0;
            if (!parseCount(v, n, 0)) {
                error = "--dump-level expects a level number";
                return std::nullopt;
            }
            // The minimum of 0 above keeps a negative number from wrapping round in this cast.
            cl.dumpLevel = static_cast<unsigned>(n);
        } else {
            error = "unknown option " + arg + " (see --help)";
            return std::nullopt;
        }
    }
    // Checked after the loop, so the order of the two options makes no difference.
    if (!cl.screenshot.empty() && !cl.script.empty()) {
        error = "--screenshot and --script cannot be combined";
        return std::nullopt;
    }
    return cl;
}

}  // namespace tractor
