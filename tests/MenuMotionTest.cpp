#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "clips/MenuMotion.h"
#include "platform/backend/sdl/OffscreenRenderer.h"
#include "platform/backend/sdl/PngPicture.h"
#include "platform/display/CompositedClip.h"
#include "platform/display/Container.h"
#include "platform/display/RenderContext.h"
#include "tests/RealGame.h"

namespace tractor {
namespace {

pf::Container* containerIn(pf::Container* parent, const char* name) {
    return parent ? dynamic_cast<pf::Container*>(parent->getChildByName(name)) : nullptr;
}

// On the real title: clouds drift and come round, the rays turn, the rival drives by,
// the flags flutter; everything stays where a 21:9 screen can show it.
TEST(MenuMotion, TheTitleMovesAndNothingWandersOff) {
    testing::RealGame game(2400, 1080);
    ASSERT_TRUE(game.root);
    game.frames(400);
    auto* title = containerIn(game.root.get(), "TitleScreen");
    auto* sky = containerIn(title, "sky");
    auto* rival = containerIn(title, "rival");
    auto* flags = containerIn(title, "flags");
    ASSERT_TRUE(sky && rival && flags);
    auto* rays = sky->getChildByName("rays");
    ASSERT_TRUE(rays);
    std::vector<double> cloudX;
    for (const auto& kid : sky->children())
        if (kid->name == "cloud") cloudX.push_back(kid->x);
    ASSERT_GE(cloudX.size(), 5u);
    const double rays0 = rays->rotation, rival0 = rival->getChildAt(0)->x,
                 flag0 = flags->getChildAt(0)->scaleX;
    game.frames(10);
    EXPECT_NE(rays->rotation, rays0);
    EXPECT_GT(rival->getChildAt(0)->x, rival0);
    EXPECT_NE(flags->getChildAt(0)->scaleX, flag0);
    std::size_t k = 0;
    for (const auto& kid : sky->children()) {
        if (kid->name == "cloud") {
            EXPECT_GT(kid->x, cloudX[k++]);
        }
    }
    // A minute on: every drifting thing has come round and is still in its lane.
    game.frames(1800);
    for (const auto& kid : sky->children()) {
        if (kid->name != "cloud") continue;
        EXPECT_GE(kid->x, MenuMotion::kLeftEdge);
        EXPECT_LT(kid->x, MenuMotion::kRightEdge);
    }
    EXPECT_GE(rival->getChildAt(0)->x, MenuMotion::kLeftEdge);
    EXPECT_LT(rival->getChildAt(0)->x, MenuMotion::kRightEdge);
}

// The title is drawn from one still picture with only its moving parts drawn again: it
// must look as if every picture were drawn, also while PLAY is held down (the button
// leaves the still picture) and after it sprang back.
TEST(MenuMotion, TheTitleFromItsStillPictureLooksAsDrawnWhole) {
    testing::RealGame game(1280, 720);
    ASSERT_TRUE(game.root);
    game.frames(400);
    auto* title = dynamic_cast<pf::CompositedClip*>(game.root->getChildByName("TitleScreen"));
    ASSERT_TRUE(title);
    pf::DisplayObject* play = title->getChildByName("playTitle");
    ASSERT_TRUE(play);
    const pf::Point playAt = play->localToGlobal({0, 0});
    auto settle = [&](int n) {
        for (int i = 0; i < n; ++i) {
            game.frames(1);
            game.app.draw();
        }
    };
    auto compare = [&](const char* when) {
        title->composite = true;
        const auto layered = game.shot("layered");
        EXPECT_TRUE(title->drewFromStillPicture()) << when;
        title->composite = false;
        const auto whole = game.shot("whole");
        title->composite = true;
        ASSERT_TRUE(layered && whole && layered->pixels.size() == whole->pixels.size());
        int differing = 0;
        for (std::size_t i = 0; i < whole->pixels.size(); ++i) {
            const pf::Color a = layered->pixels[i], b = whole->pixels[i];
            // The still picture is drawn by the renderer into a picture of its own, which
            // rounds its blending its own way: a few levels, nothing to see.
            differing += std::abs(a.r - b.r) > 4 || std::abs(a.g - b.g) > 4 || std::abs(a.b - b.b) > 4;
        }
        EXPECT_EQ(differing, 0) << when;
    };
    settle(pf::CompositedClip::kSettleFrames + 2);
    compare("moving");
    game.app.stage().mouseDown(playAt.x, playAt.y);
    settle(3);
    compare("PLAY held");
    // Released off the button, so no race starts; it springs back and settles again.
    game.app.stage().mouseUp(-100, -100);
    settle(pf::CompositedClip::kSettleFrames + 8);
    compare("PLAY let go");
    EXPECT_LE(title->stillPicturesMade(), 4u);
}

TEST(MenuMotion, ConfettiFallsAndComesRoundAtTheTop) {
    testing::RealGame game(1920, 1080);
    ASSERT_TRUE(game.root);
    auto confetti = std::dynamic_pointer_cast<pf::Container>(game.app.library().create("confettiFall"));
    ASSERT_TRUE(confetti && confetti->numChildren() > 50);
    game.app.stage().addChild(confetti);
    game.frames(1);
    std::vector<double> y;
    for (const auto& piece : confetti->children()) y.push_back(piece->y);
    game.frames(3);
    int fell = 0;
    for (std::size_t i = 0; i < y.size(); ++i) fell += confetti->getChildAt(i)->y > y[i] ? 1 : 0;
    // All but those that just came round from the bottom.
    EXPECT_GT(fell, int(y.size()) * 9 / 10);
    game.frames(900);
    for (const auto& piece : confetti->children()) {
        EXPECT_GE(piece->y, -60);
        EXPECT_LT(piece->y, 580);
    }
}

// Rain, snow and confetti go out in one draw: the picture is the one their pieces make drawn
// one by one, pixel for pixel, faded or not, with pieces hidden and pieces off the screen.
TEST(MenuMotion, PiecesDrawnTogetherShowWhatDrawnOneByOneShows) {
    namespace fs = std::filesystem;
    testing::RealGame game(1920, 1080);
    ASSERT_TRUE(game.root);
    const fs::path dir = fs::temp_directory_path() / ("menu_motion_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    constexpr int kW = 400, kH = 240;
    struct Case {
        const char* symbol;
        double alpha;
    };
    for (const Case& c :
         {Case{"rainFall", 1}, Case{"snowFall", 1}, Case{"confettiFall", 1}, Case{"snowFall", 0.6}}) {
        SCOPED_TRACE(std::string(c.symbol) + " alpha " + std::to_string(c.alpha));
        auto fall = std::dynamic_pointer_cast<MenuMotion>(game.app.library().create(c.symbol));
        ASSERT_TRUE(fall && fall->numChildren() > 50);
        game.app.stage().addChild(fall);
        game.frames(7);
        fall->getChildAt(3)->visible = false;
        fall->getChildAt(5)->alpha = 0.3;
        fall->alpha = c.alpha;
        const pf::Matrix at{0.5, 0, 0, 0.5, 30, 10};
        auto draw = [&](bool together, const char* name) {
            auto renderer = pf::makeOffscreenRenderer(kW, kH);
            pf::RenderContext ctx(*renderer, "");
            renderer->clear({40, 60, 90, 255});
            if (together) {
                fall->render(ctx, at, 1);
            } else {
                const pf::Matrix m = at * fall->transform();
                for (const auto& piece : fall->children()) piece->render(ctx, m, fall->alpha);
            }
            const fs::path file = dir / name;
            EXPECT_TRUE(renderer->savePng(file.string()));
            return pf::PngPicture::load(file.string()).value_or(pf::PngPicture{});
        };
        const pf::PngPicture want = draw(false, "one_by_one.png"), got = draw(true, "together.png");
        ASSERT_FALSE(want.pixels.empty());
        EXPECT_EQ(got.pixels, want.pixels);
        int drawn = 0;
        for (int y = 0; y < kH; ++y) {
            for (int x = 0; x < kW; ++x) drawn += want.at(x, y).r != 40 ? 1 : 0;
        }
        EXPECT_GT(drawn, 50) << "pieces on the picture";
        game.app.stage().removeChild(fall.get());
    }
    fs::remove_all(dir);
}

}  // namespace
}  // namespace tractor
