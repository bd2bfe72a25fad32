#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <utility>

#include "platform/backend/ImageHeader.h"
#include "platform/backend/sdl/OffscreenRenderer.h"
#include "platform/display/RenderContext.h"
#include "tests/TestPng.h"

namespace fs = std::filesystem;

namespace pf {
namespace {

/// An asset folder whose "sign" picture is 40 x 20 design units, in all three sets.
class PlatformPictureSet : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("picture_set_" + std::to_string(::getpid()) + "_" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        for (int d = 1; d <= 3; ++d) {
            fs::create_directories(dir / (std::to_string(d) + "x"));
            std::ofstream(dir / (std::to_string(d) + "x") / "sign.png", std::ios::binary)
                << tractor::testing::makePng(40 * d, 20 * d, 0x3366ccffu);
        }
        renderer = makeOffscreenRenderer(64, 48);
        // A fatal failure here makes gtest skip the test body, so the tests can dereference the
        // renderer unchecked.
        ASSERT_NE(renderer, nullptr);
    }
    void TearDown() override { fs::remove_all(dir); }

    fs::path dir;
    std::unique_ptr<Renderer> renderer;
};

// One screen scale and what it must give. The size is 40 x 20 times the scale, rounded to the
// nearest pixel: 1.371 gives 54.84 x 27.42, so 55 x 27.
struct ScaleCase {
    double scale;
    int density;
    int width;  ///< of the loaded picture, pixels
    int height;
};

TEST_F(PlatformPictureSet, PicksTheSetAtTheScaleAndLoadsPicturesAtTheirSizeOnScreen) {
    // 1.371 is 1280 x 720, 2.057 is 1920 x 1080 and 2.743 is 2560 x 1440.
    const ScaleCase cases[] = {{0.5, 1, 20, 10},   {1.0, 1, 40, 20}, {1.371, 2, 55, 27}, {2.0, 2, 80, 40},
                               {2.057, 2, 82, 41}, {2.1, 2, 84, 42}, {2.2, 3, 88, 44},   {2.743, 3, 110, 55},
                               {3.0, 3, 120, 60},  {4.0, 3, 160, 80}};
    for (const ScaleCase& c : cases) {
        SCOPED_TRACE(c.scale);
        RenderContext ctx(*renderer, dir.string());
        ctx.setScreenMatrix({c.scale, 0, 0, c.scale, 0, 0});
        EXPECT_EQ(ctx.density(), c.density);
        Texture* sign = ctx.image("sign");
        ASSERT_NE(sign, nullptr);
        EXPECT_EQ(sign->width, c.width);
        EXPECT_EQ(sign->height, c.height);
    }
}

TEST_F(PlatformPictureSet, ANewScreenScaleLoadsThePictureAgainAtItsNewSize) {
    RenderContext ctx(*renderer, dir.string());
    ctx.setScreenMatrix({2, 0, 0, 2, 0, 0});
    ASSERT_NE(ctx.image("sign"), nullptr);
    EXPECT_EQ(ctx.image("sign")->width, 80);
    // The same context is kept, so the 80 pixel picture it already holds must not be handed out
    // again: 40 * 1.5 is 60.
    ctx.setScreenMatrix({1.5, 0, 0, 1.5, 0, 0});
    ASSERT_NE(ctx.image("sign"), nullptr);
    EXPECT_EQ(ctx.image("sign")->width, 60);
}

// A folder with one set only (a browser downloads the one its screen needs): whatever the
// scale, the picture comes from that set at its design size.
TEST_F(PlatformPictureSet, OneSetAloneServesEveryScaleAtTheDesignSize) {
    for (int only = 1; only <= 3; ++only) {
        for (int d = 1; d <= 3; ++d)
            if (d != only) fs::remove(dir / (std::to_string(d) + "x") / "sign.png");
        for (const double scale : {1.0, 2.0, 3.0}) {
            SCOPED_TRACE(std::to_string(only) + "x set at scale " + std::to_string(scale));
            RenderContext ctx(*renderer, dir.string());
            ctx.setScreenMatrix({scale, 0, 0, scale, 0, 0});
            EXPECT_EQ(artDesignSize(dir.string(), "sign"), std::make_pair(40.0, 20.0));
            Texture* sign = ctx.image("sign");
            ASSERT_NE(sign, nullptr);
            EXPECT_EQ(sign->width, 40 * scale);
        }
        for (int d = 1; d <= 3; ++d)
            std::ofstream(dir / (std::to_string(d) + "x") / "sign.png", std::ios::binary)
                << tractor::testing::makePng(40 * d, 20 * d, 0x3366ccffu);
    }
}

TEST_F(PlatformPictureSet, PicturesNotAskedForLatelyGoOncePastTheBudget) {
    for (const char* art : {"a", "b", "c"})
        std::ofstream(dir / "1x" / (std::string(art) + ".png"), std::ios::binary)
            << tractor::testing::makePng(10, 10, 0xff0000ffu);
    RenderContext ctx(*renderer, dir.string());
    ctx.setScreenMatrix({1, 0, 0, 1, 0, 0});
    const std::size_t picture = 10 * 10 * 4;
    ctx.setImageBudget(2 * picture);
    ASSERT_NE(ctx.image("a"), nullptr);
    ASSERT_NE(ctx.image("b"), nullptr);
    ASSERT_NE(ctx.image("a"), nullptr);  // a is used again: b is now the oldest
    ASSERT_NE(ctx.image("c"), nullptr);
    EXPECT_EQ(ctx.imageBytes(), 2 * picture);
    // b went and comes back; a stayed, so asking for it loads nothing.
    ASSERT_NE(ctx.image("a"), nullptr);
    EXPECT_EQ(ctx.imageBytes(), 2 * picture);
    Texture* b = ctx.image("b");
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->width, 10);
    EXPECT_EQ(ctx.imageBytes(), 2 * picture);
    // The one just loaded stays even when it alone is over the budget.
    ctx.setImageBudget(1);
    ASSERT_NE(ctx.image("sign"), nullptr);
    EXPECT_EQ(ctx.imageBytes(), std::size_t(40 * 20 * 4));
}

}  // namespace
}  // namespace pf
