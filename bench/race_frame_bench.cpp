// Prints what the frames of a whole race cost on the software renderer, the renderer of
// machines without a GPU, against the cheapest frame there can be at that size: three
// opaque full-screen texture copies (the floor), timed in the same process right before
// the race. The reference driver races level 1 from the countdown to the result screen.
//
//   race_frame_bench [WxH ...] [--level N] [--car C] [--effects off]
// (N 1 to 10, or 11 to 20 for the Harvest courses)
//
// One line per size (default 1280x720, 1920x1080 and 2560x1440):
//   size=WxH floor_ms=… p50_ms=… p99_ms=… max_ms=… over33=… ratio_p50=… ratio_p99=… first_ms=… frames=…
// A frame is the game's step (physics, controls, camera, HUD) and its drawing; the first
// race frame counts, and so does the countdown. The budget at 30 frames per second is
// 33 ms; over33 counts the frames past it. --effects off races without the effects (dust,
// smoke, confetti, shake); bench/race_effects_bench tells their cost apart.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "app/HeadlessGame.h"
#include "app/ReferenceDriver.h"
#include "code/BuildSettings.h"
#include "code/shell/Main.h"

namespace {

using Clock = std::chrono::steady_clock;

double msSince(Clock::time_point t0) {
    return std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
}

/// The value below which a fraction q of the sorted values lie.
double quantile(const std::vector<double>& sorted, double q) {
    if (sorted.empty()) return 0;
    const auto rank = static_cast<std::size_t>(std::ceil(q * static_cast<double>(sorted.size())));
    return sorted[std::clamp<std::size_t>(rank, 1, sorted.size()) - 1];
}

/// Median milliseconds of three opaque full-screen copies.
double floorMs(pf::Renderer& r, int width, int height) {
    auto picture = r.createTarget(width, height);
    r.setTarget(picture.get());
    r.clear({90, 160, 220, 255});
    r.setTarget(nullptr);
    r.setOpaque(picture.get(), true);
    const pf::Color white{255, 255, 255, 255};
    const float w = float(width), h = float(height);
    const std::vector<pf::Vertex> quad{{0, 0, white, 0, 0}, {w, 0, white, 1, 0}, {w, h, white, 1, 1}, {0, h, white, 0, 1}};
    const std::vector<int> indices{0, 1, 2, 0, 2, 3};
    std::vector<double> runs;
    for (int i = 0; i < 61; ++i) {
        const auto t0 = Clock::now();
        for (int k = 0; k < 3; ++k) r.drawGeometry(picture.get(), quad, indices);
        r.present();
        runs.push_back(msSince(t0));
    }
    std::sort(runs.begin(), runs.end());
    return quantile(runs, 0.5);
}

std::string topScreen(const tractor::Main& root) {
    return root.numChildren() ? root.getChildAt(root.numChildren() - 1)->name : "";
}

int raceAt(int width, int height, int level, int car, bool effects) {
    tractor::HeadlessGame game(width, height, tractor::BuildSettings::ASSET_DIR);
    if (!game.boot({}, tractor::HeadlessGame::Start::preloader)) {
        std::fprintf(stderr, "race_frame_bench: %s\n", game.error().c_str());
        return 1;
    }
    pf::HeadlessBackend& backend = game.backend;
    pf::Application& app = game.app;
    // The frames of a window: course tiles are made within its per-frame budget.
    app.renderContext().setTileBudgetMs(pf::Application::kTileBudgetMs);
    auto& root = game.root;
    // Past the preloader to the title, then straight into a race. The title's last second
    // is drawn, as a window draws it: what it makes ready for the race in its frames (the
    // race display's letters) is made.
    game.frames(345);
    for (int i = 0; i < 30; ++i) {
        backend.advanceFrame();
        app.runFrame();
        app.draw();
    }
    const double floor = floorMs(backend.renderer(), width, height);

    root->currentCar = car;
    root->juice = effects;
    tractor::Main::removeAllChilds(*root);
    root->initiateGame(level);
    tractor::ReferenceDriver driver;
    std::vector<double> frames;
    // A whole race is under two minutes; a stuck one ends there.
    while (topScreen(*root) == "Interfata" && frames.size() < 30 * 180) {
        driver.drive(*root);
        const auto t0 = Clock::now();
        backend.advanceFrame();
        app.runFrame();
        app.draw();
        frames.push_back(msSince(t0));
    }
    if (frames.empty()) return 1;
    const double first = frames.front();
    const auto over = std::count_if(frames.begin(), frames.end(), [](double ms) { return ms > 1000.0 / 30; });
    std::sort(frames.begin(), frames.end());
    const double p50 = quantile(frames, 0.5), p99 = quantile(frames, 0.99);
    std::printf("size=%dx%d floor_ms=%.2f p50_ms=%.2f p99_ms=%.2f max_ms=%.2f over33=%ld ratio_p50=%.2f "
                "ratio_p99=%.2f first_ms=%.2f frames=%zu\n",
                width, height, floor, p50, p99, frames.back(), static_cast<long>(over), p50 / floor, p99 / floor,
                first, frames.size());
    std::fflush(stdout);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::pair<int, int>> sizes;
    int level = 1, car = 0;
    bool effects = true;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        int w = 0, h = 0;
        if (arg == "--level" && i + 1 < argc) {
            level = std::atoi(argv[++i]);
            // 11 to 20 are the Harvest courses, as race-sim takes them.
            if (level < 1 || level > 20) {
                std::fputs("race_frame_bench: --level takes 1..20\n", stderr);
                return 2;
            }
        } else if (arg == "--car" && i + 1 < argc) {
            car = std::atoi(argv[++i]);
        } else if (arg == "--effects" && i + 1 < argc) {
            effects = std::string(argv[++i]) != "off";
        } else if (std::sscanf(arg.c_str(), "%dx%d", &w, &h) == 2 && w > 0 && h > 0) {
            sizes.emplace_back(w, h);
        } else {
            std::fputs("usage: race_frame_bench [WxH ...] [--level 1..20] [--car 0..3] [--effects on|off]\n", stderr);
            return 2;
        }
    }
    if (sizes.empty()) sizes = {{1280, 720}, {1920, 1080}, {2560, 1440}};
    for (const auto& [w, h] : sizes) {
        if (raceAt(w, h, level, car, effects) != 0) return 1;
    }
    return 0;
}
