/*
 * Checks pictures made at a scale of their own size, from the pixels a context loads up to the art
 * a catalogue lists. The fixture copies one real picture, in its 1x, 2x and 3x sets, into a
 * temporary folder. One parameterised test compares pixels through the offscreen renderer, another
 * asks a fake renderer which file was loaded, and the last reads a small catalogue. The name that
 * RenderContext::sizedArt gives for a picture and a scale is what the first loads and the last
 * expects to find listed.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "code/BuildSettings.h"
#include "platform/backend/sdl/OffscreenRenderer.h"
#include "platform/backend/sdl/SdlTexture.h"
#include "platform/display/Bitmap.h"
#include "platform/display/RenderContext.h"
#include "platform/library/Library.h"
#include "tests/PlatformFakes.h"
#include "tests/TestPng.h"

namespace fs = std::filesystem;

namespace pf {
namespace {

/// A folder of its own with one of the game's pictures in all three sets.
class PlatformSizedPictures : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and the test's name keep test processes running side by side out of each
        // other's folder. A parameterised test's name holds a slash, so its folder lies one level
        // deeper.
        dir = fs::temp_directory_path() / ("sized_pictures_" + std::to_string(::getpid()) + "_" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        const fs::path assets = tractor::BuildSettings::ASSET_DIR;
        for (int d = 1; d <= 3; ++d) {
            const std::string set = std::to_string(d) + "x";
            fs::create_directories(dir / set / "ui");
            fs::copy_file(assets / set / "ui" / "trophy.png", dir / set / "ui" / "trophy.png");
        }
    }
    void TearDown() override { fs::remove_all(dir); }
    fs::path dir;
};

// Copies row by row, because a surface's pitch may be wider than its w * 4 bytes of pixels; the
// packed result can be compared whatever the pitch. The texture must not be null: callers assert
// it first.
std::vector<std::uint8_t> pixelsOf(Texture* t) {
    SDL_Surface* s = static_cast<SdlTexture*>(t)->pixels();
    std::vector<std::uint8_t> out(std::size_t(s->w) * std::size_t(s->h) * 4);
    for (int y = 0; y < s->h; ++y)
        std::memcpy(out.data() + std::size_t(y) * std::size_t(s->w) * 4,
                    static_cast<const std::uint8_t*>(s->pixels) + std::ptrdiff_t(y) * s->pitch,
                    std::size_t(s->w) * 4);
    return out;
}

struct SizedCase {
    const char* name;
    double screen;  ///< the screen's scale
    double scale;   ///< the scale of its own size it is drawn at
};

class PlatformSizedPicture : public PlatformSizedPictures, public ::testing::WithParamInterface<SizedCase> {};

// A picture made at a scale of its own size is the one a screen of that much larger a scale
// loads: of its size there, from the set that scale takes, asked for ahead or not.
TEST_P(PlatformSizedPicture, IsThePictureAScreenOfThatScaleLoads) {
    auto renderer = makeOffscreenRenderer(64, 48);
    ASSERT_NE(renderer, nullptr);
    const SizedCase c = GetParam();
    RenderContext plain(*renderer, dir.string());
    // The product is the scale to match: a screen at 2 with the picture at 0.5 comes to 1, which
    // takes the 1x set.
    plain.setScreenMatrix({c.screen * c.scale, 0, 0, c.screen * c.scale, 0, 0});
    Texture* expected = plain.image("ui/trophy");
    ASSERT_NE(expected, nullptr);
    const std::string sized = RenderContext::sizedArt("ui/trophy", c.scale);
    for (bool ahead : {false, true}) {
        SCOPED_TRACE(ahead ? "asked for ahead" : "loaded when shown");
        RenderContext ctx(*renderer, dir.string());
        ctx.setScreenMatrix({c.screen, 0, 0, c.screen, 0, 0});
        if (ahead) {
            // Unthreaded, so that no worker's timing enters into it.
            ctx.decodeAhead(false);
            ctx.prepareImages("next", {sized});
            EXPECT_EQ(ctx.imagesAhead(), 1u);
        }
        Texture* made = ctx.image(sized);
        ASSERT_NE(made, nullptr);
        EXPECT_EQ(made->width, expected->width);
        EXPECT_EQ(made->height, expected->height);
        EXPECT_TRUE(pixelsOf(made) == pixelsOf(expected));
        // Read before the next line asks for the unsized picture, which this context has not
        // loaded yet.
        EXPECT_EQ(ctx.loadsWhenShown(), ahead ? 0u : 1u);
        EXPECT_NE(ctx.image("ui/trophy"), made) << "its own size is another picture";
    }
}

INSTANTIATE_TEST_SUITE_P(Scales, PlatformSizedPicture,
                         ::testing::Values(SizedCase{"LargerFromTheNextSet", 1, 1.5},
                                           SizedCase{"LargerFromTheSharpestSet", 2.0625, 1.3},
                                           SizedCase{"SmallerFromItsOwnSet", 1.371, 0.82},
                                           SizedCase{"SmallerFromASmallerSet", 2, 0.5}),
                         [](const ::testing::TestParamInfo<SizedCase>& info) {
                             // Googletest takes only letters, digits and underscores here, and
                             // each name once in a suite.
                             return std::string(info.param.name);
                         });

struct DrawCase {
    const char* name;
    bool madeAtDrawnSize;
    Matrix at;
    const char* set;  ///< the set the picture drawn came from
};

class PlatformSizedBitmap : public PlatformSizedPictures, public ::testing::WithParamInterface<DrawCase> {};

// Only a picture marked so, drawn upright at a scale of its own, is drawn from one made at
// that size.
TEST_P(PlatformSizedBitmap, DrawsFromAPictureMadeAtItsSizeOnlyUprightAndScaled) {
    testing::FakeRenderer renderer;
    RenderContext ctx(renderer, dir.string());
    ctx.setScreenMatrix({1, 0, 0, 1, 0, 0});
    Bitmap trophy("ui/trophy", 120, 130);
    trophy.madeAtDrawnSize = GetParam().madeAtDrawnSize;
    trophy.render(ctx, GetParam().at, 1);
    // One load in all: a bitmap that also fetched the picture at its own size would make two.
    ASSERT_EQ(renderer.loaded.size(), 1u);
    // The screen is at scale 1, so the picture at its own size comes from 1x and one made at 1.5
    // from 2x: the folder in the path tells which was drawn.
    EXPECT_NE(renderer.loaded[0].find(std::string(GetParam().set) + "/ui/trophy.png"), std::string::npos)
        << renderer.loaded[0];
    EXPECT_EQ(renderer.draws.size(), 1u);
}

// Stretched has unequal scales, Turned has them off the diagonal and Mirrored has a negative one,
// so all three fall back to the picture at its own size. 1.0004 is near enough to 1 to count as
// its own size.
INSTANTIATE_TEST_SUITE_P(
    Draws, PlatformSizedBitmap,
    ::testing::Values(DrawCase{"PopIn", true, {1.5, 0, 0, 1.5, 10, 10}, "2x"},
                      DrawCase{"OwnSize", true, {1, 0, 0, 1, 10, 10}, "1x"},
                      DrawCase{"WithinAThousandth", true, {1.0004, 0, 0, 1.0004, 10, 10}, "1x"},
                      DrawCase{"NotMarked", false, {1.5, 0, 0, 1.5, 10, 10}, "1x"},
                      DrawCase{"Stretched", true, {1.5, 0, 0, 1.2, 10, 10}, "1x"},
                      DrawCase{"Turned", true, {0, 1.5, -1.5, 0, 10, 10}, "1x"},
                      DrawCase{"Mirrored", true, {-1.5, 0, 0, 1.5, 10, 10}, "1x"}),
    [](const ::testing::TestParamInfo<DrawCase>& info) { return std::string(info.param.name); });

// The catalogue marks a pop-in's frames: their pictures are listed at the size they are
// drawn at, so that the screen asks for those ahead.
TEST_F(PlatformSizedPictures, ACataloguePopInIsListedAndBuiltAtItsSize) {
    Library library(dir.string());
    // Only the first image gets a sized entry: the second is marked but scaled unevenly, the third
    // is marked at its own size, the fourth is scaled without the mark. Those three share the
    // plain name, listed once.
    ASSERT_TRUE(library.loadCatalogueText(R"(<library>
      <symbol name="Count" frames="3">
        <frame n="1"><image art="ui/trophy" anchor="center" scaleX="1.5" scaleY="1.5" sized="true"/></frame>
        <frame n="2"><image art="ui/trophy" anchor="center" scaleX="1.2" scaleY="1.3" sized="true"/></frame>
        <frame n="3"><image art="ui/trophy" anchor="center" sized="true"/></frame>
        <frame n="3"><image art="ui/trophy" scaleX="0.9" scaleY="0.9"/></frame>
      </symbol>
    </library>)"));
    EXPECT_EQ(library.artOf("Count"),
              (std::vector<std::string>{RenderContext::sizedArt("ui/trophy", 1.5), "ui/trophy"}));
    EXPECT_EQ(library.artFiles(), (std::vector<std::string>{"ui/trophy"})) << "files, each once";
    auto count = library.createAs<Clip>("Count");
    ASSERT_TRUE(count);
    std::vector<std::string> shown;
    // A clip just created gives only its first frame's art here, so the plain picture of the later
    // frames is absent.
    count->collectArt(shown, false);
    EXPECT_EQ(shown, (std::vector<std::string>{RenderContext::sizedArt("ui/trophy", 1.5)}));
}

}  // namespace
}  // namespace pf
