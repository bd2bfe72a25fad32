// Prints what the frames of a whole race cost on the software renderer, the renderer of
// machines without a GPU, against the cheapest frame there can be at that size: three
// opaque full-screen texture copies (the floor), timed in the same process right before
// the race. The reference driver races level 1 from the countdown to the result screen.
//
//   race_frame_bench [WxH ...] [--level N] [--car C] [--effects off] [--window] [--gpu] [--paced]
// (N 1 to 10, or 11 to 20 for the Harvest courses)
//
// One line per size (default 1280x720, 1920x1080 and 2560x1440):
//   size=WxH present=… floor_ms=… floor_cold_ms=… p50_ms=… p99_ms=… max_ms=… over33=…
//   ratio_p50=… ratio_p99=… ratio_cold_p50=… ratio_cold_p99=… cpu_ms=… first_ms=… frames=…
// A frame is the game's step (physics, controls, camera, HUD) and its drawing; the first
// race frame counts, and so does the countdown. The budget at 30 frames per second is
// 33 ms; over33 counts the frames past it. --effects off races without the effects (dust,
// smoke, confetti, shake); bench/race_effects_bench tells their cost apart.
//
// floor_ms copies the same picture three times, so it is read from the processor's cache
// at 1080p and below; floor_cold_ms copies three of a row of pictures too large together
// for any cache, as a frame that reads memory the others left cold. cpu_ms is the process's
// processor time a frame, every thread's (the drawing worker's too), averaged over the race.
// Without --window the frames are presented nowhere (present=none); with it they go to a
// real window on the X server in DISPLAY (present=x11), the floor's too, so the copy to
// the screen is timed. --gpu does the same with SDL's accelerated renderer (present=gpu;
// SDL_RENDER_DRIVER picks which): the path of a GPU, and of the browser's WebGL; where the
// GL is drawn on the processor (Mesa's llvmpipe), its threads count in cpu_ms. --paced waits for each frame's
// time as a window's game does, so the caches cool between frames as they do in play.
#include <SDL.h>
#include <time.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "app/HeadlessGame.h"
#include "app/ReferenceDriver.h"
#include "code/BuildSettings.h"
#include "code/shell/Main.h"
#include "platform/backend/PictureDecoding.h"
#include "platform/backend/sdl/SdlRenderer.h"
#include "platform/backend/sdl/SdlSystem.h"

namespace {

using Clock = std::chrono::steady_clock;

double msSince(Clock::time_point t0) {
    return std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
}

/// Processor time of the whole process, every thread, in milliseconds.
double processCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

/// The value below which a fraction q of the sorted values lie.
double quantile(const std::vector<double>& sorted, double q) {
    if (sorted.empty()) return 0;
    const auto rank = static_cast<std::size_t>(std::ceil(q * static_cast<double>(sorted.size())));
    return sorted[std::clamp<std::size_t>(rank, 1, sorted.size()) - 1];
}

struct Floors {
    double hot = 0;   ///< three copies of one picture: it stays in the cache
    double cold = 0;  ///< three copies of pictures that together are larger than any cache
};

std::shared_ptr<pf::Texture> opaquePicture(pf::Renderer& r, int width, int height, pf::Color c) {
    auto picture = r.createTarget(width, height);
    r.setTarget(picture.get());
    r.clear(c);
    r.setTarget(nullptr);
    r.setOpaque(picture.get(), true);
    return picture;
}

/// Medians of 61 runs of three opaque full-screen copies and a present.
Floors floorMs(pf::Renderer& r, int width, int height) {
    const pf::Color white{255, 255, 255, 255};
    const float w = float(width), h = float(height);
    const std::vector<pf::Vertex> quad{
        {0, 0, white, 0, 0}, {w, 0, white, 1, 0}, {w, h, white, 1, 1}, {0, h, white, 0, 1}};
    const std::vector<int> indices{0, 1, 2, 0, 2, 3};
    auto time = [&](auto&& copyThree) {
        std::vector<double> runs;
        for (int i = 0; i < 61; ++i) {
            const auto t0 = Clock::now();
            copyThree();
            r.present();
            runs.push_back(msSince(t0));
        }
        std::sort(runs.begin(), runs.end());
        return quantile(runs, 0.5);
    };
    Floors floors;
    {
        auto picture = opaquePicture(r, width, height, {90, 160, 220, 255});
        floors.hot = time([&] {
            for (int k = 0; k < 3; ++k) r.drawGeometry(picture.get(), quad, indices);
        });
    }
    // Pictures enough that each is read again only after 256 MiB of others went through.
    const double bytes = 4.0 * width * height;
    const int count = std::max(6, int(std::ceil(256.0 * 1024 * 1024 / bytes)) + 3);
    std::vector<std::shared_ptr<pf::Texture>> row;
    for (int i = 0; i < count; ++i)
        row.push_back(opaquePicture(r, width, height, {90, 160, std::uint8_t(i * 7), 255}));
    std::size_t next = 0;
    floors.cold = time([&] {
        for (int k = 0; k < 3; ++k, next = (next + 1) % row.size())
            r.drawGeometry(row[next].get(), quad, indices);
    });
    return floors;
}

/// A real window to present to, on the X server the environment names.
struct Window {
    std::shared_ptr<pf::SdlSystem::Handle> video;
    SDL_Window* window = nullptr;
    std::unique_ptr<pf::Renderer> renderer;

    ~Window() {
        // The game owns the renderer by then, and is gone before the window.
        if (window) SDL_DestroyWindow(window);
    }
};

std::unique_ptr<Window> openWindow(int width, int height, bool gpu) {
    auto w = std::make_unique<Window>();
    w->video = pf::SdlSystem::acquireVideo();
    const char* driver = w->video ? SDL_GetCurrentVideoDriver() : nullptr;
    if (!driver || std::string(driver) == "offscreen" || std::string(driver) == "dummy") return nullptr;
    // The game's own choice where no GPU is present: the software renderer, straight to the
    // window's surface. With --gpu, SDL's accelerated one (SDL_RENDER_DRIVER chooses which),
    // the path of a machine with a GPU and of the browser's WebGL.
    if (!gpu) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
    w->window = SDL_CreateWindow("race_frame_bench", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                                 height, 0);
    if (!w->window) return nullptr;
    SDL_Renderer* renderer = SDL_CreateRenderer(
        w->window, -1, gpu ? SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE : SDL_RENDERER_SOFTWARE);
    if (!renderer) return nullptr;
    w->renderer = std::make_unique<pf::SdlRenderer>(renderer);
    return w;
}

std::string topScreen(const tractor::Main& root) {
    return root.numChildren() ? root.getChildAt(root.numChildren() - 1)->name : "";
}

struct Options {
    int level = 1;
    int car = 0;
    bool effects = true;
    bool window = false;
    bool paced = false;
    bool gpu = false;
};

int raceAt(int width, int height, const Options& o) {
    std::unique_ptr<Window> window;
    if (o.window) {
        window = openWindow(width, height, o.gpu);
        if (!window) {
            std::fprintf(stderr, "race_frame_bench: no window on an X server (DISPLAY): %s\n",
                         SDL_GetError());
            return 1;
        }
    }
    const auto made = [&] {
        if (window) {
            return std::make_unique<tractor::HeadlessGame>(width, height, tractor::BuildSettings::ASSET_DIR,
                                                           std::move(window->renderer), pf::decodePicture);
        }
        return std::make_unique<tractor::HeadlessGame>(width, height, tractor::BuildSettings::ASSET_DIR);
    };
    const auto game = made();
    if (!game->boot({}, tractor::HeadlessGame::Start::preloader)) {
        std::fprintf(stderr, "race_frame_bench: %s\n", game->error().c_str());
        return 1;
    }
    pf::HeadlessBackend& backend = game->backend;
    pf::Application& app = game->app;
    // The frames of a window: course tiles are made within its per-frame budget.
    app.renderContext().setTileBudgetMs(pf::Application::kTileBudgetMs);
    auto& root = game->root;
    const auto frame = [&] {
        // A window's events are read every frame, as the game in a window reads them.
        if (window) SDL_PumpEvents();
        backend.advanceFrame();
        app.runFrame();
        app.draw();
    };
    // Past the preloader to the title, then straight into a race. The title's last second
    // is drawn, as a window draws it: what it makes ready for the race in its frames (the
    // race display's letters) is made.
    game->frames(345);
    for (int i = 0; i < 30; ++i) frame();
    const Floors floor = floorMs(backend.renderer(), width, height);

    root->currentCar() = o.car;
    root->juice() = o.effects;
    tractor::Main::removeAllChilds(*root);
    root->initiateGame(o.level);
    tractor::ReferenceDriver driver;
    std::vector<double> frames;
    const auto raceStart = Clock::now();
    const double cpu0 = processCpuMs();
    // A whole race is under two minutes; a stuck one ends there.
    while (topScreen(*root) == "Interfata" && frames.size() < 30 * 180) {
        if (o.paced)
            std::this_thread::sleep_until(raceStart + std::chrono::microseconds(33333) * frames.size());
        driver.drive(*root);
        const auto t0 = Clock::now();
        frame();
        frames.push_back(msSince(t0));
    }
    const double cpu = processCpuMs() - cpu0;
    if (frames.empty()) return 1;
    const double first = frames.front();
    const auto over = std::count_if(frames.begin(), frames.end(), [](double ms) { return ms > 1000.0 / 30; });
    std::sort(frames.begin(), frames.end());
    const double p50 = quantile(frames, 0.5), p99 = quantile(frames, 0.99);
    std::printf(
        "size=%dx%d present=%s floor_ms=%.2f floor_cold_ms=%.2f p50_ms=%.2f p99_ms=%.2f max_ms=%.2f "
        "over33=%ld ratio_p50=%.2f ratio_p99=%.2f ratio_cold_p50=%.2f ratio_cold_p99=%.2f cpu_ms=%.2f "
        "first_ms=%.2f frames=%zu\n",
        width, height,
        o.gpu      ? "gpu"
        : o.window ? "x11"
                   : "none",
        floor.hot, floor.cold, p50, p99, frames.back(), static_cast<long>(over), p50 / floor.hot,
        p99 / floor.hot, p50 / floor.cold, p99 / floor.cold, cpu / double(frames.size()), first,
        frames.size());
    std::fflush(stdout);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::pair<int, int>> sizes;
    Options o;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        int w = 0, h = 0;
        if (arg == "--level" && i + 1 < argc) {
            o.level = std::atoi(argv[++i]);
            // 11 to 20 are the Harvest courses, as race-sim takes them.
            if (o.level < 1 || o.level > 20) {
                std::fputs("race_frame_bench: --level takes 1..20\n", stderr);
                return 2;
            }
        } else if (arg == "--car" && i + 1 < argc) {
            o.car = std::atoi(argv[++i]);
        } else if (arg == "--effects" && i + 1 < argc) {
            o.effects = std::string(argv[++i]) != "off";
        } else if (arg == "--window") {
            o.window = true;
        } else if (arg == "--paced") {
            o.paced = true;
        } else if (arg == "--gpu") {
            o.window = o.gpu = true;
        } else if (std::sscanf(arg.c_str(), "%dx%d", &w, &h) == 2 && w > 0 && h > 0) {
            sizes.emplace_back(w, h);
        } else {
            std::fputs(
                "usage: race_frame_bench [WxH ...] [--level 1..20] [--car 0..3] [--effects on|off] "
                "[--window] [--gpu] [--paced]\n",
                stderr);
            return 2;
        }
    }
    if (sizes.empty()) sizes = {{1280, 720}, {1920, 1080}, {2560, 1440}};
    for (const auto& [w, h] : sizes) {
        if (raceAt(w, h, o) != 0) return 1;
    }
    return 0;
}
