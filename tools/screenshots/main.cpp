// screenshots: every screen of the game at the screen sizes players have, to look at.
//
//   screenshots [--size WxH] OUTDIR
//
// Writes OUTDIR/<W>x<H>/<screen>.png (the sizes: 5:3, 4:3, 16:9, 20:9, 21:9, a large 4:3
// tablet and an upright 9:16) for the preloader, title, instructions, garage
// (with a locked tractor on view too), level select, the race at levels 1, 4, 7, 8, 9, 10 and
// the Harvest's 11, 15 and 20 (in the countdown and while driving), the pause panel, the exit
// popup, the promotion panel opened, the win, lost and congratulations screens, and the
// Harvest's board and congratulations. A canned
// promotion feed is served, so the panel and the mini ads have pictures to show.
#include "code/shell/Main.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "app/HeadlessGame.h"
#include "app/RaceScriptCommands.h"
#include "app/ScriptRunner.h"
#include "platform/backend/headless/CannedHttp.h"
#include "platform/backend/headless/LinkRecorder.h"
#include "platform/backend/headless/MemoryStore.h"

namespace {

using tractor::Main;

const std::string& assetDir() { return tractor::BuildSettings::ASSET_DIR; }
const std::vector<std::pair<int, int>> kSizes{{800, 480},
                                              {1024, 768},
                                              {1280, 720},
                                              {1920, 1080},
                                              {2400, 1080},
                                              {2560, 1080},
                                              {2732, 2048},
                                              // a phone held upright, or a monitor turned on its side
                                              {1080, 1920}};

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

/// A feed with two panel pictures and two mini ads, drawn from the game's own art.
void serveFeed(pf::CannedHttp& http) {
    const std::string base = Main::FEED_BASE_URL;
    const std::string ad = "TYPE=\"" + Main::TYPE_DEVICE + "\" ACTIVE=\"true\"";
    const std::string cat = "<cat NAME=\"" + Main::TYPE_CATEGORY + "\">";
    auto image = [&](const std::string& id, const std::string& path) {
        return "<image ID=\"" + id + "\" URL=\"" + base + path + "\" LINK=\"https://example.invalid/" + id +
               "\"/>";
    };
    http.serve(base + "/reclm/mobilegames.xml",
               "<?xml version=\"1.0\"?><promo><ads><ad " + ad + ">" + cat + image("1", "/p1.png") +
                   image("2", "/p2.png") + "</cat></ad></ads><miniads><ad " + ad + " DELAY=\"4\">" + cat +
                   image("11", "/m1.png") + image("12", "/m2.png") + "</cat></ad></miniads></promo>");
    http.serve(base + "/p1.png", readFile(assetDir() + "/2x/screens/backdrop_title.png"));
    http.serve(base + "/p2.png", readFile(assetDir() + "/2x/screens/backdrop_sunset.png"));
    http.serve(base + "/m1.png", readFile(assetDir() + "/2x/tractors/garage2.png"));
    http.serve(base + "/m2.png", readFile(assetDir() + "/2x/tractors/garage3.png"));
}

class Session {
public:
    Session(int width, int height, std::string dir) : game_(width, height, assetDir()), dir_(std::move(dir)) {
        serveFeed(http_);
    }

    bool boot() {
        tractor::GameServices services;
        services.store = &store_;
        services.links = &links_;
        services.audio = &game_.audio;
        services.http = &http_;
        if (!game_.boot(services, tractor::HeadlessGame::Start::preloader)) {
            std::fprintf(stderr, "screenshots: %s\n", game_.error().c_str());
            return false;
        }
        runner_ = std::make_unique<tractor::ScriptRunner>(game_);
        tractor::addRaceScriptCommands(*runner_);
        return true;
    }

    /// Runs script lines; "shot NAME" stands for a screenshot into this size's folder.
    bool play(const std::string& lines) {
        std::string script;
        std::istringstream in(lines);
        for (std::string line; std::getline(in, line);) {
            if (line.rfind("shot ", 0) == 0) line = "screenshot " + dir_ + "/" + line.substr(5) + ".png";
            script += line + "\n";
        }
        std::istringstream s(script);
        if (runner_->run(s) == 0) return true;
        std::fprintf(stderr, "screenshots: %s\n", runner_->error().c_str());
        return false;
    }

    Main& root() { return *game_.root; }

    void race(double level) {
        Main::removeAllChilds(root());
        root().initiateGame(level);
    }

private:
    pf::MemoryStore store_;
    pf::LinkRecorder links_;
    pf::CannedHttp http_;
    tractor::HeadlessGame game_;
    std::unique_ptr<tractor::ScriptRunner> runner_;
    std::string dir_;
};

bool renderSize(int width, int height, const std::string& out) {
    const std::string dir = out + "/" + std::to_string(width) + "x" + std::to_string(height);
    std::filesystem::create_directories(dir);
    Session s(width, height, dir);
    if (!s.boot()) return false;
    bool ok = s.play(
        "wait 120\nshot 01-preloader\nwait 280\nshot 02-title\nclick playTitle\nwait 8\n"
        "shot 03-instructions\nclick playInstr\nwait 8\nshot 04-garage\nclick nextBtn\nwait 4\n"
        "shot 05-garage-locked\nclick prevBtn\nclick playSelect\nwait 8\nshot 06-levels\n");
    s.root().selectableLevel() = 4;
    s.root().showLevelSelect();
    ok = ok && s.play(
                   "wait 4\nshot 07-levels-unlocked\nclick openBtn\nwait 20\nshot 08-promo-open\n"
                   "click closeBtn\nwait 20\n");
    // 1, 4, 7 and 10 span the season; 8 is the night, 9 the rain; 11, 15 and 20 are the
    // Harvest's stubble, autumn rain and winter night, with its pickups and hazards.
    for (int level : {1, 4, 7, 8, 9, 10, 11, 15, 20}) {
        s.race(level);
        std::ostringstream lines;
        lines << "wait 30\nshot race" << (level < 10 ? "0" : "") << level
              << "-countdown\nwait 100\nkey down UP\n"
              << "wait 110\nshot race" << (level < 10 ? "0" : "") << level << "\nkey up UP\n";
        ok = ok && s.play(lines.str());
    }
    s.race(1);
    ok = ok &&
         s.play(
             "wait 130\nshot 20-race-start\nclick pauseBtn\nwait 2\nshot 21-pause\nclick resumeBtn\nkey down "
             "BACK\n"
             "key up BACK\nwait 2\nshot 22-exit-popup\nclick noBtn\ndrive reference\nwait 10\nshot 23-win\n");
    s.race(10);
    ok = ok && s.play("wait 130\nkey down UP\nwait 400\nkey up UP\nwait 60\nshot 24-lost\n");
    s.race(10);
    ok =
        ok &&
        s.play("drive reference\nwait 10\nshot 25-congratulations\nwait 60\nshot 26-congratulations-later\n");
    // That win opened the Harvest: its board on the level select, and its own congratulations
    // after its last course, won with the best tractor.
    Main::removeAllChilds(s.root());
    s.root().showLevelSelect();
    ok = ok && s.play("wait 4\nshot 27-levels-records\nclick harvestTab\nwait 4\nshot 27-levels-harvest\n");
    s.root().currentCar() = 3;
    s.race(20);
    ok = ok && s.play("drive reference\nwait 10\nshot 28-harvest-congratulations\n");
    return ok;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::pair<int, int>> sizes = kSizes;
    std::string out;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        int w = 0, h = 0;
        if (arg == "--size" && i + 1 < argc && std::sscanf(argv[++i], "%dx%d", &w, &h) == 2 && w > 0 &&
            h > 0) {
            sizes = {{w, h}};
        } else if (!arg.empty() && arg[0] != '-') {
            out = arg;
        } else {
            std::fprintf(stderr, "usage: screenshots [--size WxH] OUTDIR\n");
            return 2;
        }
    }
    if (out.empty()) {
        std::fprintf(stderr, "usage: screenshots [--size WxH] OUTDIR\n");
        return 2;
    }
    for (auto [w, h] : sizes) {
        if (!renderSize(w, h, out)) return 1;
        std::printf("%dx%d done\n", w, h);
    }
    return 0;
}
