#include "app/RaceScriptCommands.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <exception>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "app/ReferenceDriver.h"
#include "app/ScriptRunner.h"
#include "code/records/WorldRecords.h"
#include "code/shell/Main.h"
#include "platform/display/TextField.h"

namespace tractor {

namespace {

// Ten minutes of race is far beyond any course; a driver still going then is stuck.
constexpr int kMaxDriveFrames = 30 * 600;

bool sameName(const std::string& a, const std::string& b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

/// The screen a path starts from: a child of the root by instance name (exactly, else
/// regardless of case, so "interfata" finds "Interfata").
pf::DisplayObject* screenNamed(const Main& root, const std::string& name) {
    if (auto* exact = root.getChildByName(name)) return exact;
    for (const auto& child : root.children()) {
        if (sameName(child->name, name)) return child.get();
    }
    return nullptr;
}

std::string expectText(const Main& root, const std::vector<std::string>& args) {
    if (args.empty()) return "expected: expect-text PATH TEXT";
    const std::string& path = args[0];
    std::string want;
    for (std::size_t i = 1; i < args.size(); ++i) want += (i > 1 ? " " : "") + args[i];

    const std::size_t dot = path.find('.');
    const std::string first = path.substr(0, dot);
    pf::DisplayObject* at = screenNamed(root, first);
    if (!at) return "no screen named " + first + " on the root clip";
    if (dot != std::string::npos) {
        auto* screen = dynamic_cast<pf::Container*>(at);
        at = screen ? screen->child(path.substr(dot + 1)) : nullptr;
    }
    auto* field = dynamic_cast<pf::TextField*>(at);
    if (!field) return "no text field at " + path;
    if (field->text != want) return path + " reads \"" + field->text + "\", not \"" + want + "\"";
    return "";
}

}  // namespace

void addRaceScriptCommands(ScriptRunner& runner) {
    auto driver = std::make_shared<ReferenceDriver>();
    runner.addCommand("drive", [&runner, driver](const std::vector<std::string>& args) -> std::string {
        // "drive reference N" drives N frames at most and leaves the race running there
        // (for a screenshot mid-race); the plain form drives to the result screen.
        const bool limited = args.size() == 2;
        int limit = kMaxDriveFrames;
        if (limited) {
            try {
                limit = std::stoi(args[1]);
            } catch (const std::exception&) {
                limit = -1;
            }
        }
        if (args.empty() || args.size() > 2 || args[0] != "reference" || limit < 0)
            return "expected: drive reference [FRAMES]";
        const std::string race = "Interfata";
        if (runner.topScreen() != race)
            return "no race is running (the screen is " + runner.topScreen() + ")";
        driver->reset();
        int frames = 0;
        while (runner.topScreen() == race && frames < limit && !runner.app().quitting()) {
            driver->drive(runner.root());
            runner.frames(1);
            ++frames;
        }
        runner.root().resetKeys();
        if (!limited && runner.topScreen() == race)
            return "the race did not end in " + std::to_string(kMaxDriveFrames) + " frames";
        return "";
    });
    runner.addCommand("expect-text", [&runner](const std::vector<std::string>& args) {
        return expectText(runner.root(), args);
    });
    // "wait-text N PATH TEXT": frames run, N at most, until the text field reads TEXT.
    runner.addCommand("wait-text", [&runner](const std::vector<std::string>& args) -> std::string {
        int limit = -1;
        try {
            limit = args.size() >= 2 ? std::stoi(args[0]) : -1;
        } catch (const std::exception&) {
        }
        if (limit < 0) return "expected: wait-text FRAMES PATH TEXT";
        const std::vector<std::string> rest(args.begin() + 1, args.end());
        std::string why = expectText(runner.root(), rest);
        for (int i = 0; i < limit && !why.empty(); ++i) {
            runner.frames(1);
            why = expectText(runner.root(), rest);
        }
        return why.empty() ? "" : why + " after " + std::to_string(limit) + " frames";
    });
    // Frames run, in real time, until the world records have nothing under way or waiting:
    // the answers of a records server on this machine arrive over the real network. The
    // limit is generous: under a sanitizer on a small, busy machine the server's race of a
    // run can outlast the game's request, which then sends it again after its retry delay.
    runner.addCommand("wait-records", [&runner](const std::vector<std::string>& args) -> std::string {
        if (!args.empty()) return "expected: wait-records";
        WorldRecords& world = runner.root().worldRecords();
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(120);
        while (world.busy() || (world.on && world.waiting() > 0)) {
            if (std::chrono::steady_clock::now() > until)
                return "the world records server did not answer in 120 s";
            runner.frames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        runner.frames(1);
        return "";
    });
}

}  // namespace tractor
