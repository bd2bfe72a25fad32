// Prints what one frame of a race costs at a screen size: the game's own step (physics,
// controls, camera, HUD) and the drawing of the frame on the software renderer, with
// the tractor driven flat out on level 1. The budget at 30 frames per second is 33 ms.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/HeadlessGame.h"
#include "code/BuildSettings.h"
#include "code/Main.h"

namespace {

double msSince(std::chrono::steady_clock::time_point t0) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
}

}  // namespace

int main(int argc, char** argv) {
    const int width = argc > 1 ? std::atoi(argv[1]) : 1920;
    const int height = argc > 2 ? std::atoi(argv[2]) : 1080;
    const int frames = argc > 3 ? std::atoi(argv[3]) : 300;
    tractor::HeadlessGame game(width, height, tractor::BuildSettings::ASSET_DIR);
    if (!game.boot({}, tractor::HeadlessGame::Start::preloader)) {
        std::fprintf(stderr, "race_frame_bench: %s\n", game.error().c_str());
        return 1;
    }
    pf::HeadlessBackend& backend = game.backend;
    pf::Application& app = game.app;
    auto& root = game.root;
    // Past the preloader to the title, then straight into a race.
    game.frames(345);
    tractor::Main::removeAllChilds(*root);
    root->initiateGame(1);
    tractor::Main::isUp = true;

    // The race's first frame draws every visible tile of the course once; it is told apart.
    auto first = std::chrono::steady_clock::now();
    backend.advanceFrame();
    app.runFrame();
    app.draw();
    const double firstMs = msSince(first);

    double stepMs = 0, drawMs = 0, worstMs = 0;
    int overBudget = 0;
    for (int i = 0; i < frames; ++i) {
        auto t0 = std::chrono::steady_clock::now();
        backend.advanceFrame();
        app.runFrame();
        const double step = msSince(t0);
        auto t1 = std::chrono::steady_clock::now();
        app.draw();
        const double draw = msSince(t1);
        stepMs += step;
        drawMs += draw;
        if (step + draw > worstMs) worstMs = step + draw;
        if (step + draw > 1000.0 / 30) ++overBudget;
    }
    std::printf("race frame at %dx%d: first %.2f ms; then over %d frames: step %.2f ms, draw %.2f ms, total %.2f ms "
                "(worst %.2f ms, %d frames over 33 ms)\n",
                width, height, firstMs, frames, stepMs / frames, drawMs / frames, (stepMs + drawMs) / frames, worstMs,
                overBudget);
    return 0;
}
