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
#include "platform/display/LayeredClip.h"
#include "platform/display/MadeAheadClip.h"
#include "platform/display/Picture.h"
#include "platform/display/RenderContext.h"
#include "platform/display/Shape.h"
#include "platform/display/TextField.h"
#include "tests/DifferingPixels.h"
#include "tests/PlatformFakes.h"

namespace {

namespace fs = std::filesystem;

constexpr int kW = 160, kH = 120;

/// A square picture whose alpha falls from opaque at the top to faint at the bottom, with
/// a soft left edge: what blending into a see-through layer must not darken.
std::shared_ptr<pf::Texture> fadingSquare(pf::Renderer& renderer, pf::Color color) {
    pf::DecodedPicture p{24, 24, {}};
    for (int y = 0; y < 24; ++y) {
        for (int x = 0; x < 24; ++x) {
            const int alpha = x < 3 ? (255 - y * 9) * (x + 1) / 4 : 255 - y * 9;
            p.rgba.insert(p.rgba.end(),
                          {color.r, std::uint8_t(color.g + x * 4), color.b, std::uint8_t(alpha)});
        }
    }
    return renderer.createPicture(p);
}

/// A race-like screen on its own renderer: a scene that moves every frame under the clip,
/// and in the clip a still see-through plaque, a part moving over it, a still picture that
/// comes over the moving part, a still triangle elsewhere and one that changes once.
struct Screen {
    explicit Screen(bool layers)
        : renderer(pf::makeOffscreenRenderer(kW, kH)),
          ctx(*renderer, ""),
          clip(layers ? std::make_shared<pf::LayeredClip>() : std::make_shared<pf::Clip>()) {
        scene = std::make_shared<pf::Shape>();
        plaque = std::make_shared<pf::Picture>(fadingSquare(*renderer, {200, 40, 30, 255}));
        plaque->x = 10, plaque->y = 10, plaque->scaleX = 2;
        clip->addChild(plaque);
        mover = std::make_shared<pf::Shape>();
        mover->addRect(0, 0, 12, 8, {250, 250, 250, 170});
        clip->addChild(mover);
        over = std::make_shared<pf::Picture>(fadingSquare(*renderer, {20, 90, 230, 255}));
        over->x = 70, over->y = 12;
        clip->addChild(over);
        corner = std::make_shared<pf::Shape>();
        corner->addPolygon({{100, 60}, {160, 60}, {160, 120}}, {20, 20, 60, 120});
        clip->addChild(corner);
        changer = std::make_shared<pf::Picture>(fadingSquare(*renderer, {240, 200, 20, 255}));
        changer->x = 20, changer->y = 80;
        clip->addChild(changer);
    }

    pf::PngPicture draw(int frame, const fs::path& file) {
        renderer->clear({0, 0, 0, 255});
        scene->clear();
        scene->addPolygon({{0, 0}, {kW, 0}, {kW, kH}, {0, kH}}, {{std::uint8_t(frame * 3), 90, 200, 255},
                                                                 {90, 160, std::uint8_t(frame * 5), 255},
                                                                 {60, 170, 60, 255},
                                                                 {30, std::uint8_t(120 + frame), 40, 255}});
        scene->render(ctx, pf::Matrix{}, 1);
        clip->render(ctx, pf::Matrix{}, 1);
        EXPECT_TRUE(renderer->savePng(file.string()));
        return pf::PngPicture::load(file.string()).value_or(pf::PngPicture{});
    }

    std::unique_ptr<pf::Renderer> renderer;
    pf::RenderContext ctx;
    std::shared_ptr<pf::Clip> clip;
    std::shared_ptr<pf::Shape> scene, mover, corner;
    std::shared_ptr<pf::Picture> plaque, over, changer;
};

// Over a scene that changes every frame, the layer of still children and the changing ones
// drawn over it must show what drawing every child shows, soft edges included (blended into
// a see-through picture they would come out darker): while a part moves over a still one
// and under another, when a still one changes once (it leaves the layer at once) and when
// the moving one stops (it joins the layer after it has kept still a while).
TEST(PlatformLayeredClip, ShowsWhatDrawingEveryChildShowsOverAMovingSceneWhilePartsMoveChangeAndSettle) {
    const fs::path dir = fs::temp_directory_path() / ("layered_clip_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    Screen plain(false), layers(true);
    auto& layered = static_cast<pf::LayeredClip&>(*layers.clip);
    int layerFrames = 0;
    for (int frame = 1; frame <= 60; ++frame) {
        for (Screen* s : {&plain, &layers}) {
            if (frame < 35) s->mover->x = 5 + frame * 2.0, s->mover->y = 15 + frame % 3;
            if (frame == 25) s->changer->x += 5;
        }
        const pf::PngPicture want = plain.draw(frame, dir / "plain.png");
        const pf::PngPicture got = layers.draw(frame, dir / "layered.png");
        ASSERT_EQ(got.pixels.size(), want.pixels.size());
        // A blend into the layer and the layer's onto the screen round twice.
        EXPECT_EQ(testpictures::differingPixels(got, want, 1, frame), 0) << "frame " << frame;
        layerFrames += layered.drewLayer();
        // The plaque, the corner and the changer; the picture over the moving part is drawn
        // as it is, and the changer leaves the layer when it moves.
        if (frame == 24 || frame == 25) {
            EXPECT_EQ(layered.layerChildren(), frame == 24 ? 3u : 2u) << "frame " << frame;
        }
    }
    // Everything once the mover has kept still; five layers made (the first, the picture over
    // the mover out, the changer out, it back in, the mover and the picture over it in).
    EXPECT_EQ(layered.layerChildren(), 5u);
    EXPECT_GE(layerFrames, 45);
    EXPECT_LE(layered.layersMade(), 5u);
    fs::remove_all(dir);
}

// A part that changes every frame below all the still ones and under the whole clip (the
// race's weather) is drawn before the layer: the still parts all settle into it, and the
// picture is still the one drawing every child makes.
TEST(PlatformLayeredClip, APartChangingBelowAllTheStillOnesLeavesThemTheLayer) {
    const fs::path dir = fs::temp_directory_path() / ("layered_below_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    Screen plain(false), layers(true);
    auto& layered = static_cast<pf::LayeredClip&>(*layers.clip);
    std::shared_ptr<pf::Shape> falls[2];
    Screen* screens[2] = {&plain, &layers};
    for (int k = 0; k < 2; ++k) {
        falls[k] = std::make_shared<pf::Shape>();
        for (int drop = 0; drop < 40; ++drop)
            falls[k]->addRect(drop * 4.0, (drop * 37) % kH, 1.5, 9, {220, 230, 245, 140});
        screens[k]->clip->addChildAt(falls[k], 0);
    }
    int layerFrames = 0;
    for (int frame = 1; frame <= 30; ++frame) {
        for (auto& fall : falls) fall->y = (frame * 7) % 40 - 20, fall->x = frame % 5;
        const pf::PngPicture want = plain.draw(frame, dir / "plain.png");
        const pf::PngPicture got = layers.draw(frame, dir / "layered.png");
        ASSERT_EQ(got.pixels.size(), want.pixels.size());
        // A blend into the layer and the layer's onto the screen round twice.
        EXPECT_EQ(testpictures::differingPixels(got, want, 1, frame), 0) << "frame " << frame;
        layerFrames += layered.drewLayer();
    }
    // The plaque, the mover (still here), the picture over it, the corner and the changer.
    EXPECT_EQ(layered.layerChildren(), 5u);
    EXPECT_GE(layerFrames, 15);
    EXPECT_LE(layered.layersMade(), 2u);
    fs::remove_all(dir);
}

// Where the renderer keeps no layers, or the clip is faded or turned, every child is drawn as
// a plain clip draws it.
TEST(PlatformLayeredClip, DrawsEveryChildWhereThereCanBeNoLayer) {
    struct Case {
        const char* what;
        double alpha, rotation;
    };
    for (const Case& c :
         {Case{"a renderer without layers", 1, 0}, Case{"faded", 0.5, 0}, Case{"turned", 1, 10}}) {
        SCOPED_TRACE(c.what);
        std::unique_ptr<pf::Renderer> offscreen = pf::makeOffscreenRenderer(kW, kH);
        pf::testing::FakeRenderer fake;
        pf::Renderer& renderer =
            c.alpha == 1 && c.rotation == 0 ? static_cast<pf::Renderer&>(fake) : *offscreen;
        pf::RenderContext ctx(renderer, "");
        auto clip = std::make_shared<pf::LayeredClip>();
        for (int k = 0; k < 3; ++k) {
            auto part = std::make_shared<pf::Shape>();
            part->addRect(10.0 * k, 0, 8, 8, {200, 100, 50, 255});
            clip->addChild(part);
        }
        clip->alpha = c.alpha;
        clip->rotation = c.rotation;
        for (int frame = 0; frame < 2 * pf::LayeredClip::kSettleFrames; ++frame) {
            fake.draws.clear();
            clip->render(ctx, pf::Matrix{}, 1);
            EXPECT_FALSE(clip->drewLayer());
            if (&renderer == &fake) {
                EXPECT_EQ(fake.draws.size(), 3u);
            }
        }
        EXPECT_EQ(clip->layersMade(), 0u);
    }
}

// A hidden part that makes itself ready while it waits (the finish banner) is no still
// child for the layer: its frames go on while the others settle into it.
TEST(PlatformLayeredClip, AHiddenPartMadeReadyAheadKeepsItsFramesWhileTheRestSettles) {
    Screen layers(true);
    auto& layered = static_cast<pf::LayeredClip&>(*layers.clip);
    auto banner = std::make_shared<pf::MadeAheadClip>();
    banner->visible = false;
    auto words = std::make_shared<pf::TextField>(100, 30, pf::TextStyle{});
    words->text = "GO";
    banner->addChild(words);
    layers.clip->addChild(banner);
    layers.ctx.setScreenMatrix({1, 0, 0, 1, 0, 0});
    const pf::Matrix at{};
    for (int frame = 1; frame <= pf::MadeAheadClip::kWaitFrames + 5; ++frame)
        layers.clip->render(layers.ctx, at, 1);
    EXPECT_EQ(layered.layerChildren(), 5u) << "the others in the layer";
    EXPECT_TRUE(layered.drewLayer());
    EXPECT_GE(banner->piecesReady(), 1u) << "the hidden part's frames went on";
}

}  // namespace
