#pragma once

#include <cstddef>
#include <functional>
#include <istream>
#include <map>
#include <string>
#include <vector>

#include "platform/app/Application.h"

namespace pf {
class HeadlessBackend;
}

namespace tractor {

class HeadlessGame;
class Main;

/// Plays a test or review script against a headless run of the game, a line at a time:
///   wait N | click NAME | key down KEY | key up KEY | touch begin ID X Y |
///   touch end ID X Y | pad down BUTTON | pad up BUTTON | pad axis AXIS VALUE |
///   focus lost | focus gained | screenshot FILE | expect-screen NAME | expect-focus NAME | quit
/// Blank lines and lines starting with # are skipped. Touch positions are stage
/// coordinates; a KEY is a key code or one of UP, DOWN, LEFT, RIGHT, SPACE, CONTROL, BACK (the
/// device's Back key); a BUTTON or AXIS is a gamepad's (A, START, DPAD_LEFT, TRIGGERRIGHT,
/// LEFTX, ...; see pf::Pad), an axis VALUE from -1 to 1; expect-focus names the button the
/// gamepad's focus ring is on. The first failing line stops the
/// run with a message naming it.
class ScriptRunner {
public:
    explicit ScriptRunner(HeadlessGame& game);

    /// Extra commands: the handler gets the words after the command name and returns an
    /// error message, or an empty string on success.
    using Command = std::function<std::string(const std::vector<std::string>& args)>;
    void addCommand(const std::string& name, Command fn);

    /// 0 when the script ran to its end or to quit; non-zero with error() set otherwise.
    int run(std::istream& script);
    const std::string& error() const { return error_; }

    /// Runs n frames, advancing the headless clock by a frame's time before each.
    void frames(int n);
    pf::Application& app();
    Main& root();

    /// The visible button with this instance name on the stage, or nullptr.
    pf::DisplayObject* findVisibleButton(const std::string& name) const;
    /// The name of the topmost screen on the root clip ("" when it has none).
    std::string topScreen() const;

private:
    std::string execute(const std::vector<std::string>& words, bool& quit);
    void deliver(const pf::InputEvent& e);
    /// Where a stage point is on the headless screen; only the commands that point need it.
    pf::Point toScreen(pf::Point stagePoint) const;

    HeadlessGame& game_;
    std::map<std::string, Command> commands_;
    std::string error_;
};

/// A player's tap at the centre of an object's bounds on the headless screen: the pointer
/// goes down and up there, and the stage's hit test decides what it lands on, so whatever
/// lies over the object takes the tap instead.
void tapCentre(pf::Application& app, pf::HeadlessBackend& backend, const pf::DisplayObject& target);

/// A script's line as an error message shows it: as much as a terminal's line shows (shown
/// characters at most), every byte outside printable ASCII (and the backslash) written as
/// \xNN, so that nothing in it steers the terminal.
std::string echoed(const std::string& line, std::size_t shown = 80);

/// Splits a line into words on blanks.
std::vector<std::string> splitWords(const std::string& line);

}  // namespace tractor
