// Prints what one frame of the title screen costs at a screen size: the frame's own step
// (the drifting clouds, the turning rays, the rival driving by, the fluttering flags) and
// its drawing on the software renderer. The title's budget is 4 ms a frame at 1920x1080.
#include <algorithm>
#include <chrono>
#include <ctime>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "app/HeadlessGame.h"
#include "code/BuildSettings.h"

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
    tractor::HeadlessGame game(width, height, tractor::BuildSettings::ASSET_DIR);
    if (!game.boot({}, tractor::HeadlessGame::Start::preloader)) {
        std::fprintf(stderr, "title_frame_bench: %s\n", game.error().c_str());
        return 1;
    }
    // Past the preloader to the title; its pictures are loaded by the first frames drawn.
    game.frames(400);
    for (int i = 0; i < 5; ++i) game.app.draw();

    if (const char* hide = std::getenv("TITLE_HIDE")) {
        auto* title = dynamic_cast<pf::Container*>(game.root->getChildByName("TitleScreen"));
        auto* sky = title ? dynamic_cast<pf::Container*>(title->getChildByName("sky")) : nullptr;
        if (pf::DisplayObject* o = sky ? sky->getChildByName(hide) : nullptr) o->visible = false;
        if (pf::DisplayObject* o = title ? title->getChildByName(hide) : nullptr) o->visible = false;
    }
    std::vector<double> totals;
    double stepMs = 0, drawMs = 0;
    const double cpu0 = cpuMs();
    for (int i = 0; i < frames; ++i) {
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
    if (std::getenv("TITLE_PROBE")) {
        auto* title = dynamic_cast<pf::Container*>(game.root->getChildByName("TitleScreen"));
        auto* sky = title ? dynamic_cast<pf::Container*>(title->getChildByName("sky")) : nullptr;
        for (int k = 0; sky && k < int(sky->numChildren()); ++k) {
            pf::DisplayObject* kid = sky->getChildAt(k);
            kid->visible = false;
            const double c0 = cpuMs();
            for (int i = 0; i < 20; ++i) game.app.draw();
            std::printf("without sky child %d (%s): processor %.2f ms\n", k, kid->name.c_str(), (cpuMs() - c0) / 20);
            kid->visible = true;
        }
        for (int k = 0; title && k < int(title->numChildren()); ++k) {
            pf::DisplayObject* kid = title->getChildAt(k);
            kid->visible = false;
            auto t = std::chrono::steady_clock::now();
            const double c0 = cpuMs();
            for (int i = 0; i < 20; ++i) game.app.draw();
            std::printf("without child %d (%s): %.2f ms, processor %.2f ms\n", k, kid->name.c_str(), msSince(t) / 20,
                        (cpuMs() - c0) / 20);
            kid->visible = true;
        }
    }
    std::printf("title frame at %dx%d over %d frames: step %.2f ms, draw %.2f ms, total %.2f ms "
                "(median %.2f ms, worst %.2f ms; processor time %.2f ms a frame; budget 4 ms)\n",
                width, height, frames, stepMs / frames, drawMs / frames, (stepMs + drawMs) / frames,
                totals[totals.size() / 2], totals.back(), cpuPerFrame);
    return 0;
}
