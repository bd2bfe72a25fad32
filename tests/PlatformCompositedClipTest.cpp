#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "platform/backend/PictureDecoding.h"
#include "platform/backend/sdl/OffscreenRenderer.h"
#include "platform/backend/sdl/PngPicture.h"
#include "platform/display/CompositedClip.h"
#include "platform/display/Picture.h"
#include "platform/display/RenderContext.h"
#include "platform/display/Shape.h"
#include "tests/DifferingPixels.h"

namespace {

namespace fs = std::filesystem;

constexpr int kW = 160, kH = 120;

/// A square picture whose alpha falls from opaque at the top to faint at the bottom.
std::shared_ptr<pf::Texture> fadingSquare(pf::Renderer& renderer, pf::Color color) {
    pf::DecodedPicture p{24, 24, {}};
    for (int y = 0; y < 24; ++y) {
        for (int x = 0; x < 24; ++x) {
            p.rgba.insert(p.rgba.end(),
                          {color.r, std::uint8_t(color.g + x * 4), color.b, std::uint8_t(255 - y * 9)});
        }
    }
    return renderer.createPicture(p);
}

/// One screen drawn on its own renderer: a backdrop, a part and a group of parts moving
/// behind a still see-through picture, a turning picture in front, a still see-through
/// triangle.
struct Screen {
    explicit Screen(bool composited)
        : renderer(pf::makeOffscreenRenderer(kW, kH)),
          ctx(*renderer, ""),
          clip(composited ? std::make_shared<pf::CompositedClip>() : std::make_shared<pf::Clip>()) {
        auto backdrop = std::make_shared<pf::Shape>();
        backdrop->addPolygon(
            {{0, 0}, {kW, 0}, {kW, kH}, {0, kH}},
            {{40, 90, 200, 255}, {90, 160, 230, 255}, {60, 170, 60, 255}, {30, 120, 40, 255}});
        clip->addChild(backdrop);
        behind = std::make_shared<pf::Shape>();
        behind->addRect(0, 0, 30, 20, {250, 250, 250, 170});
        behind->y = 50;
        clip->addChild(behind);
        // A group of small parts falling at their own speeds, some behind the front picture.
        flock = std::make_shared<pf::Clip>();
        for (int k = 0; k < 5; ++k) {
            auto bit = std::make_shared<pf::Shape>();
            bit->addRect(0, 0, 5, 4, {std::uint8_t(60 * k), 220, 90, 200});
            bit->x = 20.0 + 25 * k;
            flock->addChild(bit);
        }
        flock->x = 3;
        flock->y = -2;
        clip->addChild(flock);
        front = std::make_shared<pf::Picture>(fadingSquare(*renderer, {200, 40, 30, 255}));
        front->x = 60;
        front->y = 40;
        front->scaleX = front->scaleY = 1.5;
        clip->addChild(front);
        spinner = std::make_shared<pf::Picture>(fadingSquare(*renderer, {240, 200, 20, 255}));
        spinner->x = 30;
        spinner->y = 70;
        clip->addChild(spinner);
        auto corner = std::make_shared<pf::Shape>();
        corner->addPolygon({{100, 0}, {160, 0}, {160, 60}}, {20, 20, 60, 120});
        clip->addChild(corner);
    }

    pf::PngPicture draw(const fs::path& file) {
        renderer->clear({0, 0, 0, 255});
        clip->render(ctx, pf::Matrix{}, 1);
        EXPECT_TRUE(renderer->savePng(file.string()));
        return pf::PngPicture::load(file.string()).value_or(pf::PngPicture{});
    }

    std::unique_ptr<pf::Renderer> renderer;
    pf::RenderContext ctx;
    std::shared_ptr<pf::Clip> clip;
    std::shared_ptr<pf::Shape> behind;
    std::shared_ptr<pf::Clip> flock;
    std::shared_ptr<pf::Picture> front, spinner;
};

// The still picture with the moving parts' areas drawn again must show what drawing every
// child shows, frame by frame: while parts move behind and in front of still ones, when a
// still one changes once (it leaves the picture at once), and when a moving one stops
// (it joins the picture after it has kept still a while).
TEST(PlatformCompositedClip, ShowsWhatDrawingEveryChildShowsWhilePartsMoveChangeAndSettle) {
    const fs::path dir = fs::temp_directory_path() / ("composited_clip_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    Screen plain(false), layered(true);
    auto& composited = static_cast<pf::CompositedClip&>(*layered.clip);
    int compositedFrames = 0;
    for (int frame = 1; frame <= 60; ++frame) {
        for (Screen* s : {&plain, &layered}) {
            if (frame < 35) s->behind->x = frame * 4.0;
            s->spinner->rotation = frame * 7.0;
            if (frame == 25) s->front->x += 5;
            for (int k = 0; k < s->flock->numChildren(); ++k)
                s->flock->getChildAt(k)->y = std::fmod(frame * (1.5 + k), 120.0);
        }
        const pf::PngPicture want = plain.draw(dir / "plain.png");
        const pf::PngPicture got = layered.draw(dir / "layered.png");
        ASSERT_EQ(got.pixels.size(), want.pixels.size());
        // A stretched picture cut by an area's edge is sampled a fraction of a pixel off: a
        // few levels of colour, never a seam or a missing part.
        constexpr int kLevels = 4;
        EXPECT_EQ(testpictures::differingPixels(got, want, kLevels, frame), 0) << "frame " << frame;
        compositedFrames += composited.drewFromStillPicture();
        // Backdrop, front and corner; then the front has moved.
        if (frame == 24 || frame == 25) {
            EXPECT_EQ(composited.stillChildren(), frame == 24 ? 3u : 2u);
        }
    }
    // All but the turning picture in the end; three pictures made (first, front out, both back in).
    EXPECT_EQ(composited.stillChildren(), 4u);
    EXPECT_GE(compositedFrames, 45);
    EXPECT_LE(composited.stillPicturesMade(), 4u);
    fs::remove_all(dir);
}

}  // namespace
