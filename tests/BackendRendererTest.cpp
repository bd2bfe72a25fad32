/*
 * Checks the renderer's drawing by its pixels: a test draws on a small offscreen screen, shot()
 * saves it as a PNG and reads it back, and chosen points are compared with colours worked out
 * beforehand. Most textures are made on the spot by setting a target, clearing or drawing into it
 * and going back to the screen, so target switching runs through nearly everything here. Clears,
 * blending, clips, scaling, batches, picture loading and text are covered in turn. Two tests at
 * the end cover the search for a font file and need no renderer.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "platform/backend/sdl/FontFinder.h"
#include "platform/backend/sdl/OffscreenRenderer.h"
#include "platform/backend/sdl/PngPicture.h"

namespace fs = std::filesystem;

namespace {

const pf::Color kBlue{0, 0, 255, 255};
const pf::Color kRed{255, 0, 0, 255};
const pf::Color kWhite{255, 255, 255, 255};

class BackendRendererTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Process ID and test name together keep tests that run at the same time out of each
        // other's files.
        dir = fs::temp_directory_path() / ("backend_renderer_" + std::to_string(::getpid()) + "_" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(dir);
        renderer = pf::makeOffscreenRenderer(64, 48);
        // A fatal failure in SetUp makes gtest skip the test body, so the tests can use the
        // renderer without checking it.
        ASSERT_NE(renderer, nullptr);
    }
    void TearDown() override { fs::remove_all(dir); }

    /// The frame as written to a PNG and read back.
    pf::PngPicture shot() {
        // Saving reads the screen even while a target is set, and brings out a clear that is still
        // waiting; tests below depend on both.
        std::string path = (dir / "shot.png").string();
        EXPECT_TRUE(renderer->savePng(path));
        auto p = pf::PngPicture::load(path);
        EXPECT_TRUE(p.has_value());
        return p.value_or(pf::PngPicture{});
    }

    /// An axis-aligned textured rectangle in screen pixels.
    void drawQuad(pf::Texture* tex, float x0, float y0, float x1, float y1, pf::Color c) {
        renderer->drawGeometry(tex,
                               {{x0, y0, c, 0, 0}, {x1, y0, c, 1, 0}, {x1, y1, c, 1, 1}, {x0, y1, c, 0, 1}},
                               {0, 1, 2, 0, 2, 3});
    }

    /// Four corners as two triangles.
    void drawQuadOf(pf::Texture* tex, const std::vector<pf::Vertex>& corners) {
        renderer->drawGeometry(tex, corners, {0, 1, 2, 0, 2, 3});
    }

    fs::path dir;
    // Lives longer than the textures, which the tests hold in locals that are gone before the
    // fixture is destroyed.
    std::unique_ptr<pf::Renderer> renderer;
};

// Compares red, green and blue but not alpha. A tolerance of 0 asks for the exact colour, the
// others leave room for rounding and filtering.
void expectNear(pf::Color actual, pf::Color expected, int tolerance) {
    EXPECT_NEAR(actual.r, expected.r, tolerance);
    EXPECT_NEAR(actual.g, expected.g, tolerance);
    EXPECT_NEAR(actual.b, expected.b, tolerance);
}

}  // namespace

TEST_F(BackendRendererTest, TriangleCoversItsCentroidAndClearColourRemainsElsewhere) {
    renderer->clear(kBlue);
    renderer->drawGeometry(nullptr, {{10, 10, kRed}, {50, 10, kRed}, {30, 40, kRed}}, {0, 1, 2});
    pf::PngPicture p = shot();
    ASSERT_EQ(p.width, 64);
    ASSERT_EQ(p.height, 48);
    // The centroid is the mean of the corners: (10 + 50 + 30) / 3 = 30 and (10 + 10 + 40) / 3 =
    // 20.
    expectNear(p.at(30, 20), kRed, 0);
    expectNear(p.at(60, 44), kBlue, 0);
    // Within the triangle's bounding box but outside its slanted left edge, so filling the box
    // would be caught.
    expectNear(p.at(12, 38), kBlue, 0);
}

TEST_F(BackendRendererTest, OpaqueTrianglesReplaceWhatIsUnderThemAndHalfTransparentOnesAfterThemStillBlend) {
    renderer->clear(kBlue);
    const pf::Color green{0, 255, 0, 255}, faintWhite{255, 255, 255, 128};
    // A gradient across the upper-left half, then a faint white over the lower-right half.
    renderer->drawGeometry(nullptr, {{0, 0, kRed}, {64, 0, green}, {0, 48, kRed}}, {});
    renderer->drawGeometry(nullptr, {{64, 0, faintWhite}, {64, 48, faintWhite}, {0, 48, faintWhite}}, {});
    pf::PngPicture p = shot();
    expectNear(p.at(2, 2), {245, 10, 0, 255}, 4);
    expectNear(p.at(30, 4), {133, 122, 0, 255}, 6);
    // White at alpha 128 over blue: red and green rise to about 128 and blue stays full. Blending
    // must therefore still work after the opaque triangle before it.
    expectNear(p.at(60, 44), {128, 128, 255, 255}, 3);
}

TEST_F(BackendRendererTest, VerticesWithoutIndicesAreTakenInThrees) {
    renderer->clear(kBlue);
    renderer->drawGeometry(nullptr, {{0, 0, kRed}, {64, 0, kRed}, {0, 48, kRed}}, {});
    pf::PngPicture p = shot();
    expectNear(p.at(5, 5), kRed, 0);
    // Beyond the slanted edge from (64, 0) to (0, 48), since 60 / 64 + 44 / 48 is more than 1.
    expectNear(p.at(60, 44), kBlue, 0);
}

TEST_F(BackendRendererTest, TextureDrawnWithHalfVertexAlphaBlendsOverTheBackground) {
    auto red = renderer->createTarget(8, 8);
    ASSERT_NE(red, nullptr);
    renderer->setTarget(red.get());
    renderer->clear(kRed);
    // Back to the screen; the clear and the quad that follow would otherwise go into the texture
    // itself.
    renderer->setTarget(nullptr);
    renderer->clear(kBlue);
    drawQuad(red.get(), 0, 0, 64, 48, {255, 255, 255, 128});
    // Half of each: 128 / 255 of the red over what is left of the blue, 127.
    expectNear(shot().at(32, 24), {128, 0, 127, 255}, 3);
}

TEST_F(BackendRendererTest, OpaqueTextureReplacesWhatLiesUnderItAndBlendsAgainWhenToldSo) {
    auto faint = renderer->createTarget(8, 8);
    renderer->setTarget(faint.get());
    // A clear writes its colour as it is, without blending, so the texture holds red at alpha 0.
    // Drawn opaque it shows as red; blended it leaves no trace.
    renderer->clear({255, 0, 0, 0});
    renderer->setTarget(nullptr);
    renderer->setOpaque(faint.get(), true);
    renderer->clear(kBlue);
    drawQuad(faint.get(), 0, 0, 32, 48, kWhite);
    renderer->setOpaque(faint.get(), false);
    drawQuad(faint.get(), 32, 0, 64, 48, kWhite);
    pf::PngPicture p = shot();
    expectNear(p.at(10, 24), kRed, 0);
    expectNear(p.at(50, 24), kBlue, 0);
}

TEST_F(BackendRendererTest, PicturesPartlyOffTheScreenStillDrawTheirVisiblePart) {
    auto red = renderer->createTarget(8, 8);
    renderer->setTarget(red.get());
    renderer->clear(kRed);
    renderer->setTarget(nullptr);
    renderer->clear(kBlue);
    // Stretched from 8 to 30 pixels a side, of which the part from 0 to 10 is on the screen.
    drawQuad(red.get(), -20, -20, 10, 10, kWhite);  // drawn at its own size would be 8 px
    // The visible part is the last 4 x 4 pixels, 60 to 63 across and 44 to 47 down.
    drawQuad(red.get(), 60, 44, 68, 52, kWhite);    // its own size, over the corner
    drawQuad(red.get(), 70, 0, 90, 20, kWhite);     // wholly off: nothing
    pf::PngPicture p = shot();
    expectNear(p.at(5, 5), kRed, 0);
    expectNear(p.at(62, 46), kRed, 0);
    // The nearest column to the quad that starts at 70, to show that nothing of it is pulled back
    // onto the screen.
    expectNear(p.at(63, 10), kBlue, 0);
    expectNear(p.at(30, 24), kBlue, 0);
}

TEST_F(BackendRendererTest, DrawingIntoATargetLeavesTheScreenAndItsSizeAlone) {
    renderer->clear(kBlue);
    auto target = renderer->createTarget(16, 16);
    renderer->setTarget(target.get());
    renderer->clear(kRed);
    // The output size is the screen's 64 x 48, not the 16 x 16 of the target being drawn into.
    EXPECT_EQ(renderer->outputWidth(), 64);
    EXPECT_EQ(renderer->outputHeight(), 48);
    // A screenshot taken while a target is set still shows the screen.
    expectNear(shot().at(5, 5), kBlue, 0);
    renderer->setTarget(nullptr);
    expectNear(shot().at(5, 5), kBlue, 0);
}

TEST_F(BackendRendererTest, TheScreensClearWaitsForItsFirstDrawingAndIsLeftOutWhenThatCoversTheScreen) {
    renderer->clear(kBlue);
    drawQuadOf(nullptr, {{0, 0, kRed}, {10, 0, kRed}, {10, 10, kRed}, {0, 10, kRed}});
    pf::PngPicture p = shot();
    expectNear(p.at(5, 5), kRed, 0);
    expectNear(p.at(30, 30), kBlue, 0);
    // Said to be covered: the white clear is left out (what was there shows through the
    // gap this drawing leaves, which a covering layer would not).
    renderer->clear(kWhite);
    // Has to come between the clear and the first drawing, while that clear is still waiting to be
    // carried out.
    renderer->coveringScreen();
    drawQuadOf(nullptr, {{20, 20, kRed}, {40, 20, kRed}, {40, 40, kRed}, {20, 40, kRed}});
    p = shot();
    expectNear(p.at(30, 30), kRed, 0);
    // Still blue from the previous frame; had the white clear been carried out, it would show
    // here.
    expectNear(p.at(50, 10), kBlue, 0);
    // A clear nothing drawn after still shows when the screen is read.
    renderer->clear(kWhite);
    // Here shot() itself makes the waiting clear take effect.
    expectNear(shot().at(50, 10), kWhite, 0);
}

TEST_F(BackendRendererTest, ATargetHasAClipOfItsOwnAndTheScreenGetsItsClipBack) {
    renderer->clear(kBlue);
    // The first clip is for the screen, columns 0 to 31; the second is for the target, 4 to 11
    // both ways.
    const pf::PixelRect leftHalf{0, 0, 32, 48}, middle{4, 4, 8, 8};
    ASSERT_TRUE(renderer->setClip(&leftHalf));
    auto target = renderer->createTarget(16, 16);
    renderer->setTarget(target.get());
    // Unclipped at first: the whole target is red; then only its middle is cleared and
    // drawn on.
    renderer->clear(kRed);
    ASSERT_TRUE(renderer->setClip(&middle));
    renderer->clear(kWhite);
    const pf::Color green{0, 255, 0, 255};
    // The strip covers rows 0 to 5 of the target, but the clip lets through rows 4 and 5 of
    // columns 4 to 11.
    drawQuadOf(nullptr, {{0, 0, green}, {16, 0, green}, {16, 6, green}, {0, 6, green}});
    renderer->setTarget(nullptr);
    // Makes the target's pixels replace the screen's, so the colours below can be compared
    // exactly.
    renderer->setOpaque(target.get(), true);
    drawQuad(target.get(), 24, 0, 40, 16, kWhite);
    pf::PngPicture p = shot();
    // The target's left edge lands at x = 24, so screen x minus 24 is the target's column. (25, 1)
    // is column 1, outside the inner clip and red; (30, 5) is column 6 in the green strip; (30,
    // 10) lies below the strip on white; (30, 13) is past the clip's last row and red again.
    expectNear(p.at(25, 1), kRed, 0);
    expectNear(p.at(30, 5), green, 0);
    expectNear(p.at(30, 10), kWhite, 0);
    expectNear(p.at(30, 13), kRed, 0);
    // The screen's clip, back: the copy stops at its edge.
    expectNear(p.at(33, 5), kBlue, 0);
    renderer->setClip(nullptr);
}

TEST_F(BackendRendererTest, EnlargedPicturesAreFilteredSmoothlyAtAnyAngle) {
    // Black left texel, white right texel, stretched to 60 x 40 pixels around the centre.
    auto stripes = renderer->createTarget(2, 1);
    renderer->setTarget(stripes.get());
    renderer->clear({0, 0, 0, 255});
    // Covers the right one of the two texels and leaves the left one black.
    renderer->drawGeometry(nullptr, {{1, 0, kWhite}, {2, 0, kWhite}, {2, 1, kWhite}, {1, 1, kWhite}},
                           {0, 1, 2, 0, 2, 3});
    renderer->setTarget(nullptr);
    for (double radians : {0.0, -0.5, 2.0, 3.14159265}) {
        SCOPED_TRACE(radians);
        const double c = std::cos(radians), s = std::sin(radians);
        // Turns an offset from the middle about (32, 24), so every angle shows the same picture
        // around the same point.
        auto corner = [&](float x, float y, float u, float v) {
            return pf::Vertex{float(32 + c * x - s * y), float(24 + s * x + c * y), kWhite, u, v};
        };
        renderer->clear(kBlue);
        renderer->drawGeometry(
            stripes.get(),
            {corner(-30, -20, 0, 0), corner(30, -20, 1, 0), corner(30, 20, 1, 1), corner(-30, 20, 0, 1)},
            {0, 1, 2, 0, 2, 3});
        pf::PngPicture p = shot();
        // Reads the pixel at a distance d from the middle along the picture's own horizontal axis,
        // whichever way it is turned.
        auto along = [&](double d) {
            return p.at(int(std::lround(32 + c * d)), int(std::lround(24 + s * d)));
        };
        // Each texel is 30 pixels wide with its centre 15 from the middle. At 20 the point lies
        // past that centre and keeps the texel's full colour; at -5 it is a third of the way from
        // black to white, about 85, and at 5 two thirds, about 170.
        EXPECT_LT(along(-20).r, 40);
        EXPECT_GT(along(20).r, 215);
        // Unfiltered sampling would jump from black to white in the middle.
        EXPECT_GT(along(-5).r, 40);
        EXPECT_LT(along(-5).r, along(5).r);
        EXPECT_LT(along(5).r, 215);
    }
}

TEST_F(BackendRendererTest, QuadsDrawnInOneBatchLookAsEachDrawnAlone) {
    auto stripes = renderer->createTarget(4, 2);
    renderer->setTarget(stripes.get());
    // The upper row is yellow at alpha 200 and the lower one opaque red, so blending and the
    // choice of row both show in the result.
    renderer->clear({255, 255, 0, 200});
    renderer->drawGeometry(nullptr, {{0, 1, kRed}, {4, 1, kRed}, {4, 2, kRed}, {0, 2, kRed}},
                           {0, 1, 2, 0, 2, 3});
    renderer->setTarget(nullptr);
    const pf::Color faint{255, 255, 255, 160};
    // A turned quad, an upright one and a skewed one over it, as particles come.
    const std::vector<pf::Vertex> quads{
        {10, 4, faint, 0, 0},      {40, 14, faint, 1, 0},     {34, 32, faint, 1, 1},
        {4, 22, faint, 0, 1},      {20, 10, kWhite, 0.1f, 0}, {50, 10, kWhite, 0.9f, 0},
        {50, 40, kWhite, 0.9f, 1}, {20, 40, kWhite, 0.1f, 1}, {30, 20, faint, 0, 0},
        {60, 20, faint, 1, 0},     {63, 46, faint, 1, 1},     {36, 46, faint, 0, 1}};
    // Each quad has four corners of its own, so its indices are those of the one before plus 4.
    const std::vector<int> indices{0, 1, 2, 0, 2, 3, 4, 5, 6, 4, 6, 7, 8, 9, 10, 8, 10, 11};
    renderer->clear(kBlue);
    renderer->drawGeometry(stripes.get(), quads, indices);
    const pf::PngPicture batch = shot();
    renderer->clear(kBlue);
    for (int q = 0; q < 3; ++q) {
        // Takes the four corners of quad q, in the same order as the batch: the quads overlap and
        // blend, so another order would change the picture.
        drawQuadOf(stripes.get(), {quads.begin() + 4 * q, quads.begin() + 4 * q + 4});
    }
    const pf::PngPicture alone = shot();
    ASSERT_EQ(batch.pixels.size(), alone.pixels.size());
    int differing = 0;
    for (std::size_t i = 0; i < batch.pixels.size(); ++i)
        differing += batch.pixels[i] == alone.pixels[i] ? 0 : 1;
    // No tolerance: drawing in a batch may not change a single pixel.
    EXPECT_EQ(differing, 0);
    // In the lower part of the second quad, whose opaque red covers what was there; the third adds
    // faint red on top. It shows that the batch drew something, as two empty pictures would also
    // match.
    expectNear(batch.at(48, 36), {255, 0, 0, 255}, 40);
}

TEST_F(BackendRendererTest, PictureLoadedAtASizeIsResampledToItAndCopiedPixelForPixel) {
    renderer->clear(kBlue);
    std::string path = (dir / "frame.png").string();
    ASSERT_TRUE(renderer->savePng(path));
    // The saved frame is 64 x 48 and is resampled to 20 x 10 while loading, so drawing it at about
    // that size needs no more scaling.
    auto tex = renderer->loadImageAt(path, 20, 10);
    ASSERT_NE(tex, nullptr);
    EXPECT_EQ(tex->width, 20);
    EXPECT_EQ(tex->height, 10);
    renderer->clear(kRed);
    // Half a pixel off its own size and place: it lands on whole pixels, all of it.
    drawQuad(tex.get(), 10.3f, 10.3f, 29.8f, 20.2f, kWhite);
    pf::PngPicture p = shot();
    expectNear(p.at(10, 10), kBlue, 0);
    expectNear(p.at(29, 19), kBlue, 0);
    expectNear(p.at(30, 20), kRed, 0);
    expectNear(p.at(9, 9), kRed, 0);
}

TEST_F(BackendRendererTest, SavedPngLoadsBackAsATextureOfTheScreenSize) {
    renderer->clear(kBlue);
    std::string path = (dir / "frame.png").string();
    ASSERT_TRUE(renderer->savePng(path));
    auto tex = renderer->loadImage(path);
    ASSERT_NE(tex, nullptr);
    EXPECT_EQ(tex->width, 64);
    EXPECT_EQ(tex->height, 48);
    // A file that is missing gives null instead of an empty texture.
    EXPECT_EQ(renderer->loadImage((dir / "missing.png").string()), nullptr);
}

TEST_F(BackendRendererTest, TextIsRasterisedInItsColourAndOutlineEnlargesIt) {
    pf::TextStyle style;
    style.color = kWhite;
    auto plain = renderer->renderText(style, "Hi", 24);
    ASSERT_NE(plain, nullptr);
    EXPECT_GE(plain->height, 20);
    EXPECT_GT(plain->width, 10);
    // The style is kept and just gains an opaque outline, so any growth of the picture comes from
    // the outline.
    style.outline = {0, 0, 0, 255};
    auto outlined = renderer->renderText(style, "Hi", 24);
    ASSERT_NE(outlined, nullptr);
    EXPECT_GT(outlined->width, plain->width);
    EXPECT_GT(outlined->height, plain->height);
    // Empty text has nothing to rasterise and gives null, so a caller has to expect null for it.
    EXPECT_EQ(renderer->renderText(style, "", 24), nullptr);

    renderer->clear(kBlue);
    float w = float(plain->width), h = float(plain->height);
    drawQuad(plain.get(), 0, 0, w, h, kWhite);
    pf::PngPicture p = shot();
    int bright = 0;
    for (int y = 0; y < plain->height; ++y) {
        // Red tells the white letters from the blue ground, where it is 0. The letters' shapes
        // depend on the installed font, so bright pixels are counted instead of checked at fixed
        // places.
        for (int x = 0; x < plain->width; ++x) bright += p.at(x, y).r > 200 ? 1 : 0;
    }
    EXPECT_GT(bright, 20);
    expectNear(p.at(60, 44), kBlue, 0);
}

TEST(BackendFontFinderTest, EveryKeyFindsAnInstalledFont) {
    // A key that is not known must also end at a real file, so text can be drawn whatever key it
    // asks for.
    for (const char* key : {"display", "body", "unknown"}) {
        std::string path = pf::FontFinder::find(key);
        EXPECT_TRUE(fs::is_regular_file(path)) << key << " -> " << path;
    }
}

TEST(BackendFontFinderTest, FallbackScanTakesTheFirstFontFileInPathOrder) {
    fs::path dir = fs::temp_directory_path() / ("backend_fonts_" + std::to_string(::getpid()));
    fs::create_directories(dir / "b");
    // A folder with no font in it gives an empty string, and so does a folder that is gone, as the
    // last check shows.
    EXPECT_EQ(pf::FontFinder::firstFontUnder(dir.string()), "");
    // The files hold just an "x": the scan goes by the name's ending and not by the content.
    for (const char* name : {"b/z.TTF", "readme.txt", "c.otf"}) std::ofstream(dir / name) << "x";
    // b/z.TTF comes before c.otf because whole paths are compared, not file names. Its capitals
    // show that the case of the ending does not matter, and readme.txt is passed over.
    EXPECT_EQ(pf::FontFinder::firstFontUnder(dir.string()), (dir / "b/z.TTF").string());
    fs::remove_all(dir);
    EXPECT_EQ(pf::FontFinder::firstFontUnder(dir.string()), "");
}
