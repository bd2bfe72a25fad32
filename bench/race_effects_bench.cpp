// Prints what the race's effects cost: one frame of a race at a screen size, the game's
// own step (physics, controls, camera, HUD) and the drawing of the frame on the software
// renderer, with the tractor driven flat out on level 1. The budget at 30 frames per second is 33 ms.
// The race runs twice, with the effects (dust, smoke, confetti, shake) on and off, and the
// particle pass is timed on its own: as the race left it, and with its pool full.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/HeadlessGame.h"
#include "code/BuildSettings.h"
#include "code/race/Race.h"
#include "code/session/RaceEffects.h"
#include "code/shell/Main.h"
#include "platform/display/ParticleLayer.h"

namespace {

double msSince(std::chrono::steady_clock::time_point t0) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
}

double median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::nth_element(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(v.size() / 2), v.end());
    return v[v.size() / 2];
}

struct Figures {
    double firstMs = 0, stepMs = 0, drawMs = 0, worstMs = 0;
    /// Per-frame medians: steadier than means on a machine shared with other work.
    double stepMedian = 0, drawMedian = 0;
    std::vector<double> steps, draws;
    int overBudget = 0;
    /// The particle pass alone, per frame: as the race's last frame left it, and full.
    double particlesMs = 0, fullMs = 0;
    std::size_t particles = 0, capacity = 0;
    /// The particle pass within the race: mean and worst per frame, particles drawn.
    double passMs = 0, passWorstMs = 0, meanParticles = 0;
    std::size_t mostParticles = 0;
};

/// Draws the layer alone `times` times on the app's renderer; ms per draw.
double timeLayer(pf::Application& app, pf::ParticleLayer& layer, int times) {
    auto t0 = std::chrono::steady_clock::now();
    for (int i = 0; i < times; ++i)
        layer.render(app.renderContext(), layer.parent()->concatenatedMatrix(), 1);
    return msSince(t0) / times;
}

bool race(int width, int height, int frames, bool juice, Figures& out) {
    tractor::HeadlessGame game(width, height, tractor::BuildSettings::ASSET_DIR);
    if (!game.boot({}, tractor::HeadlessGame::Start::preloader)) {
        std::fprintf(stderr, "race_effects_bench: %s\n", game.error().c_str());
        return false;
    }
    pf::HeadlessBackend& backend = game.backend;
    pf::Application& app = game.app;
    auto& root = game.root;
    // Past the preloader to the title, then straight into a race.
    game.frames(345);
    root->juice() = juice;
    tractor::Main::removeAllChilds(*root);
    root->initiateGame(1);
    root->controls().hold(tractor::Control::up, true);

    // The race's first frame draws every visible tile of the course once; it is told apart.
    auto first = std::chrono::steady_clock::now();
    backend.advanceFrame();
    app.runFrame();
    app.draw();
    out.firstMs = msSince(first);

    for (int i = 0; i < frames; ++i) {
        auto t0 = std::chrono::steady_clock::now();
        backend.advanceFrame();
        app.runFrame();
        const double step = msSince(t0);
        auto t1 = std::chrono::steady_clock::now();
        app.draw();
        const double draw = msSince(t1);
        out.stepMs += step;
        out.drawMs += draw;
        out.steps.push_back(step);
        out.draws.push_back(draw);
        if (root->session().effects) {
            // The particle pass once more on its own, over the frame just drawn.
            pf::ParticleLayer& layer = root->session().effects->particles();
            const double pass = timeLayer(app, layer, 1);
            out.passMs += pass;
            out.passWorstMs = std::max(out.passWorstMs, pass);
            out.meanParticles += static_cast<double>(layer.count()) / frames;
            out.mostParticles = std::max(out.mostParticles, layer.count());
        }
        if (step + draw > out.worstMs) out.worstMs = step + draw;
        if (step + draw > 1000.0 / 30) ++out.overBudget;
    }
    out.stepMs /= frames;
    out.drawMs /= frames;
    out.passMs /= frames;
    out.stepMedian = median(out.steps);
    out.drawMedian = median(out.draws);

    if (root->session().effects) {
        // The layer is drawn over the frame just drawn, as in the race.
        pf::ParticleLayer& layer = root->session().effects->particles();
        out.particles = layer.count();
        out.capacity = layer.capacity();
        out.particlesMs = timeLayer(app, layer, 50);
        // Full: puffs of the largest size drawn, all over the tractor's part of the screen.
        const pf::Point at{root->race()->playerCar->x, root->race()->playerCar->y};
        for (std::size_t i = 0; layer.emit([&] {
                 pf::Particle p;
                 p.position = {at.x - 120 + static_cast<double>(i % 40) * 6,
                               at.y - 60 + static_cast<double>(i / 40) * 9};
                 p.size = p.endSize = pf::ParticleLayer::kMaxHalfSize;
                 p.color = {200, 170, 120, 160};
                 p.endColor = p.color;
                 p.life = 100;
                 return p;
             }());
             ++i) {
        }
        out.fullMs = timeLayer(app, layer, 50);
    }
    root->resetLevel();
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    const int width = argc > 1 ? std::atoi(argv[1]) : 1920;
    const int height = argc > 2 ? std::atoi(argv[2]) : 1080;
    const int frames = argc > 3 ? std::atoi(argv[3]) : 300;
    Figures on, off;
    if (!race(width, height, frames, true, on) || !race(width, height, frames, false, off)) return 1;
    for (const auto& [name, f] : {std::pair{"effects on", on}, std::pair{"effects off", off}}) {
        std::printf(
            "race frame at %dx%d, %s: first %.2f ms; then over %d frames: step %.2f ms, draw %.2f ms, total "
            "%.2f ms (worst %.2f ms, %d frames over 33 ms)\n",
            width, height, name, f.firstMs, frames, f.stepMs, f.drawMs, f.stepMs + f.drawMs, f.worstMs,
            f.overBudget);
    }
    std::printf("effects cost (mean): step %+.2f ms, draw %+.2f ms, total %+.2f ms per frame\n",
                on.stepMs - off.stepMs, on.drawMs - off.drawMs,
                on.stepMs + on.drawMs - off.stepMs - off.drawMs);
    std::printf("effects cost (median frame): step %.2f -> %.2f ms, draw %.2f -> %.2f ms (%+.2f ms)\n",
                off.stepMedian, on.stepMedian, off.drawMedian, on.drawMedian,
                on.stepMedian + on.drawMedian - off.stepMedian - off.drawMedian);
    std::printf(
        "particle pass in the race: mean %.3f ms, worst %.3f ms per frame (%.0f particles on average, "
        "%zu at most)\n",
        on.passMs, on.passWorstMs, on.meanParticles, on.mostParticles);
    std::printf(
        "particle pass alone: %.3f ms with the race's last %zu particles; %.3f ms with the pool full (%zu)\n",
        on.particlesMs, on.particles, on.fullMs, on.capacity);
    return 0;
}
