// Prints what one frame of the moving menus costs at a screen size: the frame's own step
// and its drawing on the software renderer. The title's budget is 4 ms a frame at 1920x1080.
//
//   title_frame_bench [WIDTH HEIGHT [FRAMES [WHAT]]]
//
// WHAT: title (clouds drift, the sun's rays turn, the rival drives by, flags flutter; the
// default), press (the title while PLAY is pressed and springs back, again and again),
// preloader (its logo breathing while the art loads), or a screen's symbol shown over the
// title (Congratulations: the confetti falls).
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

#include "app/HeadlessGame.h"
#include "code/BuildSettings.h"
#include "platform/display/CompositedClip.h"

namespace {

double msSince(std::chrono::steady_clock::time_point t0) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
}

/// The process's processor time in milliseconds: on a busy machine it leaves out the
/// time spent waiting for a core, which the wall clock counts.
double cpuMs() { return 1000.0 * double(std::clock()) / CLOCKS_PER_SEC; }

}  // namespace

int main(int argc, char** argv) {
    const int width = argc > 1 ? std::atoi(argv[1]) : 1920;
    const int height = argc > 2 ? std::atoi(argv[2]) : 1080;
    const int frames = argc > 3 ? std::max(1, std::atoi(argv[3])) : 300;
    const std::string what = argc > 4 ? argv[4] : "title";
    tractor::HeadlessGame game(width, height, tractor::BuildSettings::ASSET_DIR);
    if (!game.boot({}, tractor::HeadlessGame::Start::preloader)) {
        std::fprintf(stderr, "title_frame_bench: %s\n", game.error().c_str());
        return 1;
    }
    auto title = [&]() -> pf::Container* {
        return dynamic_cast<pf::Container*>(game.root->getChildByName("TitleScreen"));
    };
    if (what != "preloader") {
        // Past the preloader to the title; its pictures are loaded by the first frames drawn.
        game.frames(400);
        for (int i = 0; i < 5; ++i) game.app.draw();
        if (!title()) {
            std::fprintf(stderr, "title_frame_bench: no title screen\n");
            return 1;
        }
    }
    if (what != "title" && what != "press" && what != "preloader") {
        auto screen = game.app.library().create(what);
        if (!screen) {
            std::fprintf(stderr, "title_frame_bench: no symbol %s\n", what.c_str());
            return 1;
        }
        title()->visible = false;
        game.root->addChild(screen);
        game.frames(30);
        for (int i = 0; i < 5; ++i) game.app.draw();
    }
    if (const char* hide = std::getenv("TITLE_HIDE"); hide && title()) {
        auto* sky = dynamic_cast<pf::Container*>(title()->getChildByName("sky"));
        if (pf::DisplayObject* o = sky ? sky->getChildByName(hide) : nullptr) o->visible = false;
        if (pf::DisplayObject* o = title()->getChildByName(hide)) o->visible = false;
    }
    pf::DisplayObject* play = what == "press" ? title()->getChildByName("playTitle") : nullptr;
    const pf::Point playAt = play ? play->localToGlobal({0, 0}) : pf::Point{};

    // The title's still picture is made once its still parts have kept still a few frames.
    for (int i = 0; i < 2 * pf::CompositedClip::kSettleFrames; ++i) {
        game.frames(1);
        game.app.draw();
    }
    std::vector<double> totals;
    double stepMs = 0, drawMs = 0;
    const double cpu0 = cpuMs();
    for (int i = 0; i < frames; ++i) {
        if (play && i % 40 == 0) game.app.stage().mouseDown(playAt.x, playAt.y);
        // Released off the button, so the press does not start a race.
        if (play && i % 40 == 8) game.app.stage().mouseUp(-100, -100);
        auto t0 = std::chrono::steady_clock::now();
        game.frames(1);
        const double step = msSince(t0);
        auto t1 = std::chrono::steady_clock::now();
        game.app.draw();
        const double draw = msSince(t1);
        stepMs += step;
        drawMs += draw;
        totals.push_back(step + draw);
    }
    const double cpuPerFrame = (cpuMs() - cpu0) / frames;
    std::sort(totals.begin(), totals.end());
    if (std::getenv("TITLE_PROBE") && title()) {
        for (int k = 0; k < title()->numChildren(); ++k) {
            pf::DisplayObject* kid = title()->getChildAt(k);
            kid->visible = false;
            for (int i = 0; i < 20; ++i) game.app.draw();
            const double c0 = cpuMs();
            for (int i = 0; i < 20; ++i) game.app.draw();
            std::printf("without child %d (%s): processor %.2f ms\n", k, kid->name.c_str(),
                        (cpuMs() - c0) / 20);
            kid->visible = true;
        }
    }
    auto* layered = dynamic_cast<pf::CompositedClip*>(title());
    std::printf(
        "%s frame at %dx%d over %d frames: step %.2f ms, draw %.2f ms, total %.2f ms "
        "(median %.2f ms, worst %.2f ms; processor time %.2f ms a frame; budget 4 ms)%s\n",
        what.c_str(), width, height, frames, stepMs / frames, drawMs / frames, (stepMs + drawMs) / frames,
        totals[totals.size() / 2], totals.back(), cpuPerFrame,
        layered && what != "preloader" && title()->visible
            ? (" still picture made " + std::to_string(layered->stillPicturesMade()) + " times").c_str()
            : "");
    return 0;
}
