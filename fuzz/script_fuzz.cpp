// Scripts for --script: every line goes through the runner's parsing against one
// headless game, started once. Lines that would write files (screenshot), end the game
// (quit) or run long (drive, long waits, waits for the records server) are left out, so
// each input stays quick and touches nothing outside.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <sstream>
#include <string>

#include "app/HeadlessGame.h"
#include "app/RaceScriptCommands.h"
#include "app/ScriptRunner.h"
#include "code/BuildSettings.h"
#include "platform/backend/Ads.h"
#include "platform/backend/headless/CannedHttp.h"
#include "platform/backend/headless/LinkRecorder.h"
#include "platform/backend/headless/MemoryStore.h"

namespace {

struct Game {
    pf::MemoryStore store;
    pf::LinkRecorder links;
    pf::CannedHttp http;
    pf::NoAds ads;
    tractor::HeadlessGame game{640, 480, tractor::BuildSettings::ASSET_DIR};
    bool ok = false;
    Game() {
        tractor::GameServices s;
        s.store = &store;
        s.links = &links;
        s.audio = &game.audio;
        s.http = &http;
        s.ads = &ads;
        ok = game.boot(s, tractor::HeadlessGame::Start::title);
    }
};

bool keep(const std::vector<std::string>& words) {
    if (words.empty()) return true;
    const std::string& cmd = words[0];
    // wait-records waits in real time for a records server, up to 20 s.
    if (cmd == "screenshot" || cmd == "quit" || cmd == "drive" || cmd == "wait-records") return false;
    if ((cmd == "wait" || cmd == "wait-text") && words.size() > 1 && words[1].size() > 2) return false;
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static Game* game = new Game();
    if (!game->ok) return 0;
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    std::string kept;
    for (std::string line; std::getline(in, line);)
        if (keep(tractor::splitWords(line))) kept += line + "\n";
    std::istringstream script(kept);
    tractor::ScriptRunner runner(game->game);
    tractor::addRaceScriptCommands(runner);
    runner.run(script);
    return 0;
}
