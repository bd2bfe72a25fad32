#pragma once

#include <optional>
#include <string>

namespace tractor {

/// The most frames a headless run or a script's wait may ask for: a day's, at 30 a second.
constexpr int kMaxFrames = 30 * 60 * 60 * 24;

/// What the game was asked to do on its command line.
struct CommandLine {
    bool help = false;
    bool version = false;
    /// Windowed run of this size; 0 x 0 is full screen.
    int windowWidth = 0;
    int windowHeight = 0;
    /// Headless runs.
    std::string screenshot;
    std::string script;
    int width = 1920;
    int height = 1080;
    int frames = 400;
    /// Every frame of a headless run drawn, as a window draws it.
    bool drawFrames = false;
    std::string dataDir;
    std::optional<unsigned> dumpLevel;
    /// A course file to race at once, without the menus.
    std::string course;
    /// An SVG drawing to turn into a course file (written to importOutput).
    std::string importSvg;
    std::string importOutput;
    /// The language to show ("de", "pt_BR"), over the player's choice and the system's.
    std::string language;
    /// No contact with the internet in this run, whatever the title's switch says.
    bool offline = false;
    /// The world records server (scheme and host) instead of the build's; a headless run
    /// talks to it over the real network (for a server on this machine).
    std::string recordsUrl;

    bool headless() const { return !screenshot.empty() || !script.empty(); }
};

/// Parses argv; on a mistake returns nothing and sets error to a message for the player.
std::optional<CommandLine> parseCommandLine(int argc, const char* const* argv, std::string& error);

/// The text of --help.
std::string usageText();

}  // namespace tractor
