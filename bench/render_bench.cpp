// Milliseconds per 1920 x 1080 frame on the offscreen software renderer, the renderer of
// machines without a GPU, for the kinds of drawing a race frame is made of.
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <vector>

#include "platform/backend/sdl/OffscreenRenderer.h"

namespace {

constexpr int kWidth = 1920;
constexpr int kHeight = 1080;

// Two triangles that share the diagonal from corner 0 to corner 2. They fit only corners listed
// around the rectangle, as quad() lists them.
std::vector<int> quadIndices() { return {0, 1, 2, 0, 2, 3}; }

/// A rectangle of w x h pixels centred at (cx, cy), turned by radians.
std::vector<pf::Vertex> quad(double cx, double cy, double w, double h, double radians, pf::Color c) {
    // Each corner is first turned about the origin and then moved to (cx, cy), so the centre stays
    // put at any angle.
    const double co = std::cos(radians), si = std::sin(radians);
    auto at = [&](double x, double y, float u, float v) {
        return pf::Vertex{float(cx + co * x - si * y), float(cy + si * x + co * y), c, u, v};
    };
    return {at(-w / 2, -h / 2, 0, 0), at(w / 2, -h / 2, 1, 0), at(w / 2, h / 2, 1, 1),
            at(-w / 2, h / 2, 0, 1)};
}

/// A texture with some alpha at its edges, like the game's sprites.
std::shared_ptr<pf::Texture> sprite(pf::Renderer& r, int size) {
    // The turned body reaches about 45 pixels from the centre of a 96 pixel texture, short of the
    // 48 at the edge, so a clear margin is left all round.
    auto t = r.createTarget(size, size);
    r.setTarget(t.get());
    r.clear({0, 0, 0, 0});
    pf::Color body{200, 120, 40, 255};
    r.drawGeometry(nullptr, quad(size / 2.0, size / 2.0, size * 0.8, size * 0.6, 0.3, body), quadIndices());
    // Without this the drawing that follows would still go into the texture instead of the frame.
    r.setTarget(nullptr);
    return t;
}

double msPerFrame(pf::Renderer& r, int frames, const std::function<void()>& drawFrame) {
    // One drawing outside the clock keeps the work of a first use out of the average.
    drawFrame();
    auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < frames; ++i) {
        drawFrame();
        r.present();
    }
    std::chrono::duration<double, std::milli> spent = std::chrono::steady_clock::now() - start;
    return spent.count() / frames;
}

}  // namespace

int main(int argc, char** argv) {
    // Text that is no number reads as 0 and is raised to 1, which also keeps msPerFrame from
    // dividing by zero.
    const int frames = argc > 1 ? std::max(1, std::atoi(argv[1])) : 30;
    auto renderer = pf::makeOffscreenRenderer(kWidth, kHeight);
    if (!renderer) return 1;
    pf::Renderer& r = *renderer;
    auto small = sprite(r, 96);
    auto background = r.createTarget(kWidth, kHeight);
    r.setTarget(background.get());
    r.clear({90, 160, 220, 255});
    r.setTarget(nullptr);

    auto sprites = [&](int n, bool turned) {
        // n and turned are copied because the returned function outlives this call; r and small
        // live until main ends.
        return [&r, &small, n, turned] {
            r.clear({0, 0, 0, 255});
            for (int i = 0; i < n; ++i) {
                // Multiplying by 97 and 61 scatters the sprites the same way on each run: i = 19
                // gives 1843 % 1800 + 60 = 103 for x. Centres keep 60 pixels from the edges, so an
                // upright sprite, 48 to each side, is drawn whole.
                double x = 60 + (i * 97) % (kWidth - 120), y = 60 + (i * 61) % (kHeight - 120);
                r.drawGeometry(small.get(), quad(x, y, 96, 96, turned ? 0.1 * i : 0, {255, 255, 255, 255}),
                               quadIndices());
            }
        };
    };
    // Ground: a band of gradient-filled quads along the bottom half, as a course is drawn.
    auto ground = [&r](int n) {
        return [&r, n] {
            r.clear({0, 0, 0, 255});
            const double step = double(kWidth) / n;
            for (int i = 0; i < n; ++i) {
                // Both edges come from i, not from a running sum, so neighbours meet: with 100
                // quads, quad 0 ends at 19.2, where quad 1 starts.
                float x0 = float(i * step), x1 = float((i + 1) * step);
                float top = float(kHeight / 2 + 80 * std::sin(i * 0.4));
                pf::Color grass{60, 140, 40, 255}, earth{90, 60, 30, 255};
                r.drawGeometry(nullptr,
                               {{x0, top, grass},
                                {x1, top + 10, grass},
                                {x1, float(kHeight), earth},
                                {x0, float(kHeight), earth}},
                               quadIndices());
            }
        };
    };
    auto cachedBackground = [&] {
        // No clear is needed first, as the opaque picture covers the whole frame.
        r.drawGeometry(background.get(),
                       quad(kWidth / 2.0, kHeight / 2.0, kWidth, kHeight, 0, {255, 255, 255, 255}),
                       quadIndices());
    };

    std::printf("render_bench, %d x %d software, %d frames each\n", kWidth, kHeight, frames);
    std::printf("  full-screen cached texture  %7.2f ms/frame\n", msPerFrame(r, frames, cachedBackground));
    std::printf("  200 upright sprites 96 px   %7.2f ms/frame\n", msPerFrame(r, frames, sprites(200, false)));
    std::printf("  200 turned sprites 96 px    %7.2f ms/frame\n", msPerFrame(r, frames, sprites(200, true)));
    std::printf("  20 turned sprites 96 px     %7.2f ms/frame\n", msPerFrame(r, frames, sprites(20, true)));
    std::printf("  ground, 100 gradient quads  %7.2f ms/frame\n", msPerFrame(r, frames, ground(100)));
    return 0;
}
