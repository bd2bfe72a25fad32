// Microseconds per draw of the software renderer's own blits, for the kinds of picture a
// race frame draws at 1920 x 1080: turned and scaled sprites (tractor bodies, wheels),
// pictures at their own size blended (pedals faded, HUD plaques), overlays scaled by their
// tweens, and particle batches.
//
//   blit_bench [DRAWS]
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/backend/sdl/OffscreenRenderer.h"

namespace {

constexpr int kWidth = 1920;
constexpr int kHeight = 1080;

// Two triangles sharing the diagonal from corner 0 to corner 2, which relies on addQuad pushing
// the corners in order around the edge.
const std::vector<int> kQuad{0, 1, 2, 0, 2, 3};

/// A picture's corners: w x h pixels centred at (cx, cy), turned by degrees, the part
/// (u0, v0)-(u1, v1) of it.
void addQuad(std::vector<pf::Vertex>& out, double cx, double cy, double w, double h, double degrees,
             pf::Color c, float u0 = 0, float v0 = 0, float u1 = 1, float v1 = 1) {
    // With y growing downwards, positive degrees turn the picture clockwise: at 90 the first
    // corner moves from (-w/2, -h/2) to (h/2, -w/2) about the centre.
    const double rad = degrees * 3.14159265358979 / 180, co = std::cos(rad), si = std::sin(rad);
    auto at = [&](double x, double y, float u, float v) {
        return pf::Vertex{float(cx + co * x - si * y), float(cy + si * x + co * y), c, u, v};
    };
    out.push_back(at(-w / 2, -h / 2, u0, v0));
    out.push_back(at(w / 2, -h / 2, u1, v0));
    out.push_back(at(w / 2, h / 2, u1, v1));
    out.push_back(at(-w / 2, h / 2, u0, v1));
}

/// The least of five rounds of draws, a machine shared with others slowing some of them.
double usPerDraw(int draws, const std::function<void(int)>& draw) {
    // Ten draws before the clock starts keep any first-draw cost out of the rounds.
    for (int i = 0; i < 10; ++i) draw(i);
    double least = 0;
    for (int round = 0; round < 5; ++round) {
        const auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < draws; ++i) draw(i);
        const std::chrono::duration<double, std::micro> spent = std::chrono::steady_clock::now() - start;
        // The first round sets the value outright, since the initial 0 would beat every real time.
        least = round == 0 ? spent.count() : std::min(least, spent.count());
    }
    return least / draws;
}

}  // namespace

int main(int argc, char** argv) {
    // Text that is no number reads as 0 and is raised to 1, so usPerDraw never divides by zero.
    const int draws = argc > 1 ? std::max(1, std::atoi(argv[1])) : 200;
    auto renderer = pf::makeOffscreenRenderer(kWidth, kHeight);
    if (!renderer) return 1;
    pf::Renderer& r = *renderer;
    const std::string art = std::string(TRACTOR_BINARY_DIR) + "/assets/2x/";
    // At the sizes a 1920 x 1080 screen loads them (scale 2.057 of the 1x art).
    auto load = [&](const char* name, int w, int h) {
        // The w and h given are 1x sizes: 88 x 58 asks for 181 x 119, the size in the printed
        // label. The labels are fixed text, so a change of scale or picture means editing them
        // too.
        auto t = r.loadImageAt(art + name + ".png", int(std::lround(w * 2.057)), int(std::lround(h * 2.057)));
        if (!t) std::fprintf(stderr, "blit_bench: no %s\n", name);
        return t;
    };
    const auto body = load("tractors/bot0_body", 88, 58), wheel = load("tractors/bot0_wheel_back", 36, 36);
    const auto pedal = load("pedals/brake", 100, 110), plaque = load("hud/plaque_time", 186, 40);
    const auto banner = load("hud/finish_banner", 350, 126), particles = load("fx/particles", 64, 32);
    const auto digit = load("counter/3", 150, 150);
    // Checked only after all the loads, so one run names every missing picture.
    if (!body || !wheel || !pedal || !plaque || !banner || !particles || !digit) return 1;
    r.clear({90, 160, 220, 255});
    const pf::Color white{255, 255, 255, 255};

    // The returned function holds a bare texture pointer, so the picture loaded above must outlive
    // it. The vertices are built on each call, and that cost is part of the time measured.
    auto sprite = [&](pf::Texture* t, double scale, double degrees, pf::Color c) {
        return [&r, t, scale, degrees, c](int i) {
            std::vector<pf::Vertex> v;
            // 7 and 5 share no factor, so i runs through 35 different places before they repeat,
            // and the fractional steps vary how the picture falls across the pixel grid.
            addQuad(v, 400 + (i % 7) * 150.3, 300 + (i % 5) * 120.7, t->width * scale, t->height * scale,
                    degrees + i % 3, c);
            r.drawGeometry(t, v, kQuad);
        };
    };
    auto oneToOne = [&](pf::Texture* t, pf::Color c) {
        return [&r, t, c](int i) {
            std::vector<pf::Vertex> v;
            // Adding half the size puts the top left corner, not the centre, on a whole pixel: a
            // plaque 383 wide is centred at 591.5 and starts at 400. Unturned and unscaled, each
            // texel then covers exactly one pixel.
            addQuad(v, 400 + (i % 7) * 150 + t->width / 2.0, 300 + (i % 5) * 120 + t->height / 2.0, t->width,
                    t->height, 0, c);
            r.drawGeometry(t, v, kQuad);
        };
    };
    std::vector<pf::Vertex> puffs;
    std::vector<int> puffIndices;
    for (int k = 0; k < 20; ++k) {
        // Indices count from the start of the whole batch, so each puff's are shifted by the
        // vertices before it: puff 3 starts at 12 and uses 12, 13, 14, 12, 14, 15.
        const auto base = int(puffs.size());
        const double size = 24 + (k * 37) % 60;
        // Red reaches 245 and alpha 231 at the last puff; beyond 22 puffs red would pass 255 and
        // wrap in its byte. The texture range stays inside the left half of the picture.
        addQuad(puffs, 500 + k * 23.7, 600 - k * 9.3, size, size, k * 41.0,
                {std::uint8_t(150 + k * 5), 140, 120, std::uint8_t(60 + k * 9)}, 0.02f, 0.04f, 0.48f, 0.96f);
        for (int i : kQuad) puffIndices.push_back(base + i);
    }

    std::printf("blit_bench, %d x %d software, the least of 5 rounds of %d draws (us a draw)\n", kWidth,
                kHeight, draws);
    std::printf("  body 181x119 x1.19 turned 8 deg  %8.1f\n",
                usPerDraw(draws, sprite(body.get(), 1.19, 8, white)));
    std::printf("  wheel 74x74 x1.19 turned 200 deg %8.1f\n",
                usPerDraw(draws, sprite(wheel.get(), 1.19, 200, white)));
    // The alpha is a byte: 224 / 255 is the 0.88 of the label.
    std::printf("  pedal 206x226 1:1 alpha 0.88     %8.1f\n",
                usPerDraw(draws, oneToOne(pedal.get(), {255, 255, 255, 224})));
    std::printf("  plaque 383x82 1:1                %8.1f\n",
                usPerDraw(draws, oneToOne(plaque.get(), white)));
    std::printf("  banner 720x259 x1.3 upright      %8.1f\n",
                usPerDraw(draws, sprite(banner.get(), 1.3, 0, white)));
    std::printf("  banner 720x259 x0.7 alpha 0.5    %8.1f\n",
                usPerDraw(draws, sprite(banner.get(), 0.7, 0, {255, 255, 255, 128})));
    std::printf("  counter 3 309x309 x1.4 upright   %8.1f\n",
                usPerDraw(draws, sprite(digit.get(), 1.4, 0, white)));
    // One draw here is the whole batch of 20 puffs in a single call, so the figure is not per
    // puff. The vertices were built beforehand and stay out of the time, unlike in the rows above.
    std::printf("  20 puffs, tinted, turned         %8.1f\n",
                usPerDraw(draws, [&](int) { r.drawGeometry(particles.get(), puffs, puffIndices); }));
    return 0;
}
