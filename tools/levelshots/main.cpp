// levelshots: draws each level's art offscreen, to look at it without playing.
//
//   levelshots [--assets DIR] [--level N] [--width W --height H] OUTDIR
//
// For every level (or only N) it writes
//   levelN_overview.png  the whole level scaled to 2400 px wide, with the camera's
//                        reach (yellow) and the `bg` rectangle (magenta) outlined;
//   levelN_start.png     a race view of the start on a W x H screen (1920 x 1080 by
//   levelN_finish.png    default) and one just past the finish gate,
// and prints how long a race frame of the level's art takes to draw with the tiles
// made and without them.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "code/BuildSettings.h"
#include "code/art/LevelArt.h"
#include "code/art/LevelArtGeometry.h"
#include "code/courses/LevelStore.h"
#include "platform/backend/sdl/OffscreenRenderer.h"
#include "platform/display/Bitmap.h"
#include "platform/display/CachedContainer.h"
#include "platform/display/RenderContext.h"
#include "platform/display/Shape.h"

namespace {

using namespace tractor;

void outlineRect(pf::Shape& s, const pf::Rect& r, double t, pf::Color c) {
    s.addRect(r.x, r.y, r.width, t, c);
    s.addRect(r.x, r.y + r.height - t, r.width, t, c);
    s.addRect(r.x, r.y, t, r.height, c);
    s.addRect(r.x + r.width - t, r.y, t, r.height, c);
}

void overview(std::uint32_t n, const std::string& assets, const std::string& out) {
    auto art = buildLevelArt(n);
    auto* course = art->getChildByName("course");
    auto* bg = art->getChildByName("bg");
    if (!course || !bg) return;
    const pf::Rect all = course->getBounds(art.get());
    const int w = 2400, h = int(std::ceil(w * all.height / all.width));
    auto renderer = pf::makeOffscreenRenderer(w, h);
    if (!renderer) return;
    pf::RenderContext ctx(*renderer, assets);
    const double k = w / all.width;
    const pf::Matrix m{k, 0, 0, k, -k * all.x, -k * all.y};
    ctx.setScreenMatrix(m);

    const pf::Rect bgRect{bg->x, bg->y, bg->width(), bg->height()};
    auto marks = std::make_shared<pf::Shape>();
    outlineRect(*marks, bgRect, 3 / k, {255, 0, 255, 255});
    const double right = levelart::cameraRightReach(bgRect), bottom = levelart::cameraBottomReach(bgRect);
    outlineRect(*marks, {bgRect.x, bgRect.y, right - bgRect.x, bottom - bgRect.y}, 3 / k, {255, 220, 0, 255});
    auto* start = art->getChildByName("carPosition");
    marks->addRect(start->x - 40, start->y - 25, 80, 50, {220, 30, 30, 200});
    art->addChild(marks);

    renderer->clear({0, 0, 0, 255});
    art->render(ctx, m, 1);
    renderer->savePng(out);
}

struct RaceScreen {
    int width;
    int height;
    double scale;      // stage to screen pixels
    double stageLeft;  // screen x of the stage's origin
    int stageWidth;    // visible width in stage units
    int offset;        // stage x of the visible left edge
};

RaceScreen raceScreen(int width, int height) {
    RaceScreen s{width, height, double(height) / 525, 0, 0, 0};
    s.stageWidth = int(525 * (double(std::max(width, height)) / std::min(width, height)));
    s.offset = int(-((s.stageWidth - 700) / 2.0));
    s.stageLeft = (width - 700 * s.scale) / 2;
    return s;
}

// The camera's rules, frame by frame, until the actor at level (ax, ay) is held.
pf::Point follow(const RaceScreen& s, const pf::Rect& bg, pf::Point level, double ax, double ay) {
    const double rx = s.stageWidth / 2.5, ry = 262.5;
    const double gh = std::floor(2 * bg.width), ge = std::floor(2 * bg.height);
    const double wh = s.stageWidth - gh + s.offset - 350, he = 525 + 20, edge = s.offset - 10;
    for (int frame = 0; frame < 4000; ++frame) {
        const double gx = level.x + 1.2 * bg.x, gy = level.y + 1.2 * bg.y;
        const int actorX = int(level.x + 1.2 * ax), actorY = int(level.y + 1.2 * ay);
        int x = 0, y = 0;
        if (actorX < rx && gx < edge) x = int(rx - actorX);
        if (actorX > rx + 1 && gx > wh) x = int(rx + 1 - actorX);
        if (actorY < ry && gy < edge) y = int(ry - actorY);
        if (actorY > ry + 1 && ge + gy > he) y = int(ry + 1 - actorY);
        if (x == 0 && y == 0) break;
        // The tractor drives on at a few pixels a frame, so each move is small.
        level.x += std::clamp(x, -12, 12);
        level.y += std::clamp(y, -12, 12);
    }
    return level;
}

/// An empty view scaled as in a race and scrolled as the camera would have it with the
/// actor at level (ax, ay) on the level art `art`.
std::shared_ptr<pf::Container> raceContainer(const RaceScreen& s, pf::Container& art, double ax, double ay) {
    auto* bg = art.getChildByName("bg");
    const pf::Rect bgRect{bg->x, bg->y, bg->width(), bg->height()};
    auto container = std::make_shared<pf::Container>();
    container->scaleX = container->scaleY = 1.2;
    const pf::Point at = follow(s, bgRect, {double(s.offset), 0}, ax, ay);
    container->x = at.x;
    container->y = at.y;
    return container;
}

double raceView(std::uint32_t n, const std::string& assets, const RaceScreen& s, double ax, double ay,
                const std::string& out) {
    auto art = buildLevelArt(n);
    auto container = raceContainer(s, *art, ax, ay);
    container->addChild(art);
    auto tractor = std::make_shared<pf::Bitmap>("tractors/bot0_body", 81, 51, -40, -34);
    tractor->x = ax;
    tractor->y = ay;
    container->addChild(tractor);

    auto renderer = pf::makeOffscreenRenderer(s.width, s.height);
    if (!renderer) return 0;
    pf::RenderContext ctx(*renderer, assets);
    const pf::Matrix screen{s.scale, 0, 0, s.scale, s.stageLeft, 0};
    ctx.setScreenMatrix(screen);
    auto frame = [&] {
        renderer->clear({0, 0, 0, 255});
        container->render(ctx, screen, 1);
    };
    // Enough frames for the tiles around the screen to be made ahead, as in a race.
    for (int i = 0; i < 40; ++i) frame();
    renderer->savePng(out);
    using Clock = std::chrono::steady_clock;
    const auto t0 = Clock::now();
    constexpr int frames = 20;
    for (int i = 0; i < frames; ++i) frame();
    return std::chrono::duration<double, std::milli>(Clock::now() - t0).count() / frames;
}

double directFrameMs(std::uint32_t n, const std::string& assets, const RaceScreen& s, double ax, double ay) {
    // The same view drawn straight from the shapes, as if nothing were cached.
    auto art = buildLevelArt(n);
    auto* course = dynamic_cast<pf::Container*>(art->getChildByName("course"));
    auto container = raceContainer(s, *art, ax, ay);
    auto plain = std::make_shared<pf::Container>();
    while (course->numChildren() > 0) plain->addChild(course->removeChildAt(0));
    container->addChild(plain);
    auto renderer = pf::makeOffscreenRenderer(s.width, s.height);
    pf::RenderContext ctx(*renderer, assets);
    const pf::Matrix screen{s.scale, 0, 0, s.scale, s.stageLeft, 0};
    ctx.setScreenMatrix(screen);
    container->render(ctx, screen, 1);
    using Clock = std::chrono::steady_clock;
    const auto t0 = Clock::now();
    constexpr int frames = 5;
    for (int i = 0; i < frames; ++i) container->render(ctx, screen, 1);
    return std::chrono::duration<double, std::milli>(Clock::now() - t0).count() / frames;
}

}  // namespace

int main(int argc, char** argv) {
    std::string assets = BuildSettings::ASSET_DIR, outDir;
    std::uint32_t only = 0;
    int width = 1920, height = 1080;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--assets" && i + 1 < argc) {
            assets = argv[++i];
        } else if (arg == "--level" && i + 1 < argc) {
            only = std::uint32_t(std::atoi(argv[++i]));
        } else if (arg == "--width" && i + 1 < argc) {
            width = std::atoi(argv[++i]);
        } else if (arg == "--height" && i + 1 < argc) {
            height = std::atoi(argv[++i]);
        } else {
            outDir = arg;
        }
    }
    if (outDir.empty()) {
        std::fprintf(stderr, "usage: levelshots [--assets DIR] [--level N] [--width W --height H] OUTDIR\n");
        return 2;
    }
    const RaceScreen screen = raceScreen(width, height);
    for (std::uint32_t n = 1; n <= LevelStore::lastLevel; ++n) {
        if (only && n != only) continue;
        const auto& records = LevelStore::getLevel(n);
        if (records.empty()) continue;
        const std::string base = outDir + "/level" + std::to_string(n);
        overview(n, assets, base + "_overview.png");
        const StartPoint start = LevelStore::startPoint(n);
        const double startMs = raceView(n, assets, screen, start.x, start.y, base + "_start.png");
        const levelart::GroundLine ground(records);
        double finishX = 0;
        for (const auto& r : records)
            if (r.name == "finish") finishX = r.x * levelart::pixelsPerMetre + 150;
        raceView(n, assets, screen, finishX, ground.topAt(finishX) - 30, base + "_finish.png");
        const double directMs = directFrameMs(n, assets, screen, start.x, start.y);
        std::printf("level %u: art frame %.2f ms from tiles, %.2f ms drawn directly\n", n, startMs, directMs);
    }
    return 0;
}
