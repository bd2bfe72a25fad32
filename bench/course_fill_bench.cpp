// What drawing a race course's shapes costs on the software renderer: a whole screen of a
// level's course (sky, sun, clouds, hills, ground, planks, pictures), drawn into a target
// of the screen's size at a few camera positions, as the course's ring draws it when a
// race starts. Three figures per line:
//   draw:  the course's children rendered through the renderer (shapes cut to what the
//          area reaches, vertices made, triangles filled, pictures blitted);
//   fill:  the shapes' triangles alone, filled into memory as recorded from one draw;
//   layers: pixels written by the fill per pixel of the screen (overdraw), and the part
//          of them written blended.
//
//   course_fill_bench [--rounds N] [--level N ...] [WxH ...]
//
// One line per level, size and position:
//   level=N size=WxH at=K draw_ms=… draw_ns_px=… fill_ms=… fill_ns_px=… layers=… blended=… triangles=… rows=…
// (triangles and rows: those that reach the screen, rows of them with a pixel written).
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "code/BuildSettings.h"
#include "code/art/LevelArt.h"
#include "code/art/LevelArtGeometry.h"
#include "code/courses/LevelStore.h"
#include "platform/backend/headless/NullRenderer.h"
#include "platform/backend/sdl/OffscreenRenderer.h"
#include "platform/backend/sdl/SoftwareTriangles.h"
#include "platform/display/Container.h"
#include "platform/display/RenderContext.h"

namespace {

using Clock = std::chrono::steady_clock;

double msSince(Clock::time_point t0) {
    return std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
}

/// The game's design height: the screen's scale is its height over this.
constexpr double kDesignHeight = 525;

/// Keeps the untextured batches drawn through it.
class RecordingRenderer : public pf::NullRenderer {
public:
    using NullRenderer::NullRenderer;
    struct Batch {
        std::vector<pf::Vertex> vertices;
        std::vector<int> indices;
    };
    std::vector<Batch> batches;
    void drawGeometry(pf::Texture* texture, const std::vector<pf::Vertex>& vertices,
                      const std::vector<int>& indices) override {
        if (!texture) batches.push_back({vertices, indices});
    }
};

void drawCourse(pf::DisplayObject& course, pf::RenderContext& ctx, const pf::Matrix& m) {
    auto* kids = dynamic_cast<pf::Container*>(&course);
    if (!kids) return;
    for (int i = 0; i < kids->numChildren(); ++i) kids->getChildAt(i)->render(ctx, m, 1);
}

double medianOf(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

struct Layers {
    double writes = 0, blended = 0;
    std::size_t triangles = 0, rows = 0;
};

/// Pixels each triangle writes, one triangle at a time into an empty picture.
Layers countLayers(const std::vector<RecordingRenderer::Batch>& batches, int width, int height) {
    std::vector<std::uint32_t> memory(std::size_t(width) * std::size_t(height), 0);
    const pf::PixelRows rows{memory.data(), width, height, width * 4};
    Layers out;
    std::vector<pf::Vertex> tri(3);
    const std::vector<int> none;
    for (const auto& b : batches) {
        const std::size_t count = b.indices.empty() ? b.vertices.size() : b.indices.size();
        for (std::size_t i = 0; i + 2 < count; i += 3) {
            bool blended = false;
            float l = 1e9f, t = 1e9f, r = -1e9f, bt = -1e9f;
            for (int k = 0; k < 3; ++k) {
                tri[std::size_t(k)] = b.vertices[std::size_t(
                    b.indices.empty() ? i + std::size_t(k) : std::size_t(b.indices[i + std::size_t(k)]))];
                blended = blended || tri[std::size_t(k)].color.a != 255;
                // Marked opaque so that every pixel written shows.
                tri[std::size_t(k)].color = {255, 255, 255, 255};
                l = std::min(l, tri[std::size_t(k)].x), r = std::max(r, tri[std::size_t(k)].x);
                t = std::min(t, tri[std::size_t(k)].y), bt = std::max(bt, tri[std::size_t(k)].y);
            }
            const int x0 = std::clamp(int(l) - 1, 0, width), x1 = std::clamp(int(r) + 2, 0, width);
            const int y0 = std::clamp(int(t) - 1, 0, height), y1 = std::clamp(int(bt) + 2, 0, height);
            if (x1 <= x0 || y1 <= y0) continue;
            ++out.triangles;
            const pf::PixelRect box{x0, y0, x1 - x0, y1 - y0};
            pf::fillTriangles(rows, tri, none, nullptr, &box);
            std::size_t written = 0;
            for (int y = y0; y < y1; ++y) {
                std::uint32_t* row = rows.row(y);
                const std::size_t before = written;
                for (int x = x0; x < x1; ++x) written += row[x] != 0, row[x] = 0;
                out.rows += written != before;
            }
            out.writes += double(written);
            if (blended) out.blended += double(written);
        }
    }
    out.writes /= double(width) * height;
    out.blended /= double(width) * height;
    return out;
}

int benchLevel(std::uint32_t level, int width, int height, int rounds) {
    const double scale = height / kDesignHeight;
    auto renderer = pf::makeOffscreenRenderer(width, height);
    if (!renderer) return 1;
    pf::RenderContext ctx(*renderer, tractor::BuildSettings::ASSET_DIR);
    ctx.setScreenMatrix({scale, 0, 0, scale, 0, 0});
    auto art = tractor::buildLevelArt(level);
    pf::DisplayObject* course = art->getChildByName("course");
    if (!course) {
        std::fprintf(stderr, "course_fill_bench: level %u has no course\n", level);
        return 1;
    }
    auto target = renderer->createTarget(width, height);
    const pf::Rect bg =
        tractor::levelart::backgroundRect(tractor::levelart::trackSpan(tractor::LevelStore::getLevel(level)));
    const double viewW = width / scale, viewH = height / scale;
    // The start, a third and two thirds of the way, at the height of the start.
    const tractor::StartPoint start = tractor::LevelStore::startPoint(level);
    const double top = std::clamp(start.y - viewH * 0.6, bg.y, std::max(bg.y, bg.y + bg.height - viewH));
    const double lefts[3] = {std::max(bg.x, start.x - viewW * 0.3), bg.x + (bg.width - viewW) / 3,
                             bg.x + (bg.width - viewW) * 2 / 3};
    for (int at = 0; at < 3; ++at) {
        const pf::Matrix m{scale, 0, 0, scale, -std::round(lefts[at] * scale), -std::round(top * scale)};
        std::vector<double> draws;
        for (int round = 0; round < rounds + 1; ++round) {
            const auto t0 = Clock::now();
            renderer->setTarget(target.get());
            renderer->clear({200, 220, 240, 255});
            drawCourse(*course, ctx, m);
            renderer->setTarget(nullptr);
            if (round > 0) draws.push_back(msSince(t0));
        }
        RecordingRenderer recorder(width, height);
        pf::RenderContext recordCtx(recorder, tractor::BuildSettings::ASSET_DIR);
        recordCtx.setScreenMatrix({scale, 0, 0, scale, 0, 0});
        drawCourse(*course, recordCtx, m);
        std::vector<std::uint32_t> memory(std::size_t(width) * std::size_t(height), 0xffc8dcf0u);
        const pf::PixelRows rows{memory.data(), width, height, width * 4};
        std::vector<double> fills;
        for (int round = 0; round < rounds + 1; ++round) {
            const auto t0 = Clock::now();
            for (const auto& b : recorder.batches) pf::fillTriangles(rows, b.vertices, b.indices, nullptr);
            if (round > 0) fills.push_back(msSince(t0));
        }
        const Layers layers = countLayers(recorder.batches, width, height);
        const double pixels = double(width) * height, draw = medianOf(draws), fill = medianOf(fills);
        std::printf(
            "level=%u size=%dx%d at=%d draw_ms=%.2f draw_ns_px=%.2f fill_ms=%.2f fill_ns_px=%.2f layers=%.2f "
            "blended=%.2f triangles=%zu rows=%zu\n",
            level, width, height, at, draw, draw * 1e6 / pixels, fill, fill * 1e6 / pixels, layers.writes,
            layers.blended, layers.triangles, layers.rows);
        std::fflush(stdout);
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::uint32_t> levels;
    std::vector<std::pair<int, int>> sizes;
    int rounds = 9;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        int w = 0, h = 0;
        if (arg == "--rounds" && i + 1 < argc) {
            rounds = std::max(1, std::atoi(argv[++i]));
        } else if (arg == "--level" && i + 1 < argc) {
            levels.push_back(std::uint32_t(std::atoi(argv[++i])));
        } else if (std::sscanf(arg.c_str(), "%dx%d", &w, &h) == 2 && w > 0 && h > 0) {
            sizes.emplace_back(w, h);
        } else {
            std::fprintf(stderr, "usage: course_fill_bench [--rounds N] [--level N ...] [WxH ...]\n");
            return 2;
        }
    }
    if (levels.empty()) levels = {1, 7, 16};
    if (sizes.empty()) sizes = {{1920, 1080}, {2560, 1440}};
    for (const auto& [w, h] : sizes)
        for (std::uint32_t level : levels)
            if (benchLevel(level, w, h, rounds) != 0) return 1;
    return 0;
}
