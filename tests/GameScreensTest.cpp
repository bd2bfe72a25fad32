#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "tests/RealGame.h"

namespace tractor {
namespace {

struct ScreenSize {
    int width, height;
};

void PrintTo(const ScreenSize& s, std::ostream* os) { *os << s.width << " x " << s.height; }

class TitleOnEveryScreenShape : public ::testing::TestWithParam<ScreenSize> {};

// Opaque and not black. Translucent pictures drifting over the backdrop (the title's
// clouds) leave the software renderer's alpha a hair under 255 where they lie.
bool isBackdrop(const pf::Color& c) { return c.a >= 250 && (c.r + c.g + c.b) > 60; }

// The title's art reaches every edge of the screen: no black letterbox bands on wide
// screens or on 4:3.
TEST_P(TitleOnEveryScreenShape, FillsTheScreenEdgeToEdge) {
    const ScreenSize s = GetParam();
    testing::RealGame game(s.width, s.height);
    ASSERT_TRUE(game.loaded);
    ASSERT_TRUE(game.root);
    game.frames(400);
    ASSERT_TRUE(game.root->getChildByName("TitleScreen"));
    auto shot = game.shot("title");
    ASSERT_TRUE(shot);
    ASSERT_EQ(shot->width, s.width);
    ASSERT_EQ(shot->height, s.height);
    for (int i = 0; i <= 8; ++i) {
        const int y = (s.height - 1) * i / 8;
        const int x = (s.width - 1) * i / 8;
        EXPECT_TRUE(isBackdrop(shot->at(0, y))) << "left edge at y " << y;
        EXPECT_TRUE(isBackdrop(shot->at(s.width - 1, y))) << "right edge at y " << y;
        EXPECT_TRUE(isBackdrop(shot->at(x, 0))) << "top edge at x " << x;
        EXPECT_TRUE(isBackdrop(shot->at(x, s.height - 1))) << "bottom edge at x " << x;
    }
}

INSTANTIATE_TEST_SUITE_P(Shapes, TitleOnEveryScreenShape,
                         ::testing::Values(ScreenSize{1920, 1080}, ScreenSize{1024, 768},
                                           ScreenSize{2160, 1080}, ScreenSize{1280, 1024}),
                         [](const auto& info) {
                             return "Screen" + std::to_string(info.param.width) + "x" +
                                    std::to_string(info.param.height);
                         });

TEST(GameStartup, ShowsThePreloaderFirstAndTheTitleAfterLoading) {
    testing::RealGame game(1920, 1080);
    ASSERT_TRUE(game.root);
    game.frames(100);
    EXPECT_EQ(game.root->currentFrame(), 1);
    EXPECT_TRUE(game.root->getChildByName("preloaderScreen"));
    EXPECT_FALSE(game.root->getChildByName("TitleScreen"));
    game.frames(300);
    EXPECT_EQ(game.root->currentFrame(), 3);
    EXPECT_FALSE(game.root->getChildByName("preloaderScreen"));
    EXPECT_TRUE(game.root->getChildByName("TitleScreen"));
    // Every picture of the library was really loaded by then.
    EXPECT_TRUE(game.app.contentLoaded());
}

TEST(GameStartup, EveryCatalogueSymbolCanBeCreated) {
    testing::RealGame game(1024, 768);
    ASSERT_TRUE(game.loaded);
    for (const std::string& name : game.app.library().symbolNames()) {
        EXPECT_TRUE(game.app.library().create(name)) << name;
    }
    for (const std::string& art : game.app.library().artFiles()) {
        EXPECT_GT(game.app.library().artSize(art).x, 0) << art;
    }
}

}  // namespace
}  // namespace tractor
