/*
 * Checks the platform parts that the promo panel rests on: reading an image's header, decoding an
 * image from memory, showing a texture as a Picture and moving a property with a Tween. The image
 * tests build their bytes in memory, good ones beside cut or falsely labelled ones, and pass them
 * straight to the reader or the renderer. The tween tests share a fixture with a headless backend
 * whose clock they advance by hand, so that positions can be compared with exact fractions of the
 * easing curve.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/app/Application.h"
#include "platform/app/Tween.h"
#include "platform/backend/ImageHeader.h"
#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/backend/sdl/OffscreenRenderer.h"
#include "platform/display/Picture.h"
#include "tests/TestJpeg.h"
#include "tests/TestPng.h"

namespace {

using tractor::testing::makePng;

// The pointer is into the string's own memory, so the string has to outlive its use.
const std::uint8_t* bytes(const std::string& s) { return reinterpret_cast<const std::uint8_t*>(s.data()); }

std::string jpegHeader(int width, int height) {
    // SOI, an APP0 segment to skip, then a baseline frame header.
    std::string j = "\xFF\xD8\xFF\xE0";
    // The explicit lengths here and below are needed because the data holds zero bytes, at which a
    // plain literal would end.
    j += std::string("\x00\x10JFIF\x00\x01\x01\x00\x00\x01\x00\x01\x00\x00", 16);
    j += std::string("\xFF\xC0\x00\x11\x08", 5);
    // Height comes before width, each as two bytes with the high one first: 450 is 0x01C2 and
    // becomes 01 C2. Larger values than 65535 would lose their upper bits.
    j += {char(height >> 8), char(height & 0xff), char(width >> 8), char(width & 0xff)};
    j += std::string("\x03\x01\x22\x00\x02\x11\x01\x03\x11\x01", 10);
    return j;
}

TEST(PromoImageHeader, ReadsFormatAndSizeWithoutDecoding) {
    struct Case {
        const char* name;
        std::string data;
        bool known;
        std::uint32_t width, height;
        bool decodable;
    };
    const std::string png = makePng(3, 2, 0xff0000ff);
    // A PNG's width ends at byte 20 and its height at byte 24, so the picture cut at 24 still has
    // a readable size and the one cut at 20 does not. Being known and being decodable are separate
    // answers: 60000 x 60000 is read correctly and then refused.
    for (const Case& c :
         {Case{"png", png, true, 3, 2, true},
          Case{"png claiming a huge size", makePng(3, 2, 0xff0000ff, 60000, 60000), true, 60000, 60000,
               false},
          Case{"png of no pixels", makePng(1, 0, 0).substr(0, 24), true, 1, 0, false},
          Case{"png cut short", png.substr(0, 20), false, 0, 0, false},
          Case{"jpeg", jpegHeader(450, 350), true, 450, 350, true},
          Case{"jpeg too wide", jpegHeader(5000, 10), true, 5000, 10, false},
          Case{"jpeg without a frame", std::string("\xFF\xD8\xFF\xD9", 4), false, 0, 0, false},
          Case{"gif", "GIF89a\x02\x00\x02\x00", false, 0, 0, false},
          Case{"text", "<html>not a picture</html>", false, 0, 0, false},
          Case{"nothing", "", false, 0, 0, false}}) {
        const auto h = pf::readImageHeader(bytes(c.data), c.data.size());
        ASSERT_EQ(h.has_value(), c.known) << c.name;
        if (!h) continue;
        EXPECT_EQ(h->width, c.width) << c.name;
        EXPECT_EQ(h->height, c.height) << c.name;
        EXPECT_EQ(pf::decodableSize(*h), c.decodable) << c.name;
    }
}

TEST(PromoImageHeader, DecodesOnlyHonestPicturesFromMemory) {
    auto renderer = pf::makeOffscreenRenderer(16, 16);
    ASSERT_TRUE(renderer);
    const auto good = renderer->loadImageFromMemory(makePng(5, 4, 0x00ff00ff));
    ASSERT_TRUE(good);
    EXPECT_EQ(good->width, 5);
    EXPECT_EQ(good->height, 4);
    std::string damaged = makePng(5, 4, 0x00ff00ff);
    damaged.resize(damaged.size() / 2);
    // A sound header, then a chunk claiming 16 MiB that never comes: never waited for.
    std::string longChunk = makePng(2, 2, 0xff0000ff).substr(0, 33) + std::string("\x01\x00\x00\x00tEXt", 8);
    longChunk.resize(105, 'x');
    const std::string jpeg = tractor::testing::smallJpeg();
    // The whole JPEG has to load first, so that the copy without its last two bytes fails because
    // of the cut.
    EXPECT_TRUE(renderer->loadImageFromMemory(jpeg));
    // The claim of 7 x 4 is small enough to decode, so it has to fail because the pixel data is
    // for 5 x 4.
    for (const std::string& bad : {makePng(5, 4, 0x00ff00ff, 6000, 6000), makePng(5, 4, 0x00ff00ff, 7, 4),
                                   damaged, longChunk, jpeg.substr(0, jpeg.size() - 2),
                                   std::string("GIF89a\x02\x00\x02\x00", 10), std::string("plain text")}) {
        EXPECT_FALSE(renderer->loadImageFromMemory(bad));
    }
}

TEST(PromoPicture, IsAsLargeAsItsPixelsAndEmptyWithout) {
    auto texture = std::make_shared<pf::Texture>();
    texture->width = 40;
    texture->height = 30;
    pf::Picture shown(texture);
    EXPECT_DOUBLE_EQ(shown.width(), 40);
    EXPECT_DOUBLE_EQ(shown.height(), 30);
    pf::Picture none(nullptr);
    EXPECT_TRUE(none.getBounds(&none).empty());
}

class PromoTween : public ::testing::Test {
protected:
    // The application takes the backend by reference, so backend has to stay declared before app.
    PromoTween() : app(backend, "/nonexistent", 1) {
        app.drawFrames = false;
        app.stage().addChild(target);
    }
    /// Lets ms pass and runs one frame.
    void after(double ms) {
        // The clock moves first, so that the frame sees the whole step.
        backend.advance(ms);
        app.runFrame();
    }
    pf::HeadlessBackend backend{700, 525};
    pf::Application app;
    std::shared_ptr<pf::DisplayObject> target = std::make_shared<pf::DisplayObject>();
};

TEST_F(PromoTween, EasesInAndOutOverItsTime) {
    target->x = -933;
    pf::Tween slide(app, target, &pf::DisplayObject::x, -933, 0, 0.3);
    EXPECT_DOUBLE_EQ(target->x, -933);
    // After 75, 150 and 225 ms of 300: a quarter, a half and three quarters of the time.
    const double covered[] = {0.125, 0.5, 0.875};
    for (double fraction : covered) {
        after(75);
        EXPECT_NEAR(target->x, -933 + 933 * fraction, 1e-9);
        EXPECT_FALSE(slide.finished());
    }
    // The total is now 325 ms of 300: the tween stops exactly at its end value instead of running
    // past it, and from then on leaves x alone.
    after(100);
    EXPECT_DOUBLE_EQ(target->x, 0);
    EXPECT_TRUE(slide.finished());
    target->x = 5;
    after(100);
    EXPECT_DOUBLE_EQ(target->x, 5);
}

TEST_F(PromoTween, EasingCurve) {
    struct Case {
        double u, f;
    };
    // The first half follows 2u² and the second 1 - 2(1 - u)²: 0.1 gives 0.02 and 0.6 gives 1 - 2
    // x 0.16 = 0.68. Times outside 0 to 1 are held to the ends.
    for (const Case& c :
         {Case{0, 0}, Case{0.1, 0.02}, Case{0.5, 0.5}, Case{0.6, 0.68}, Case{1, 1}, Case{-1, 0}, Case{2, 1}})
        EXPECT_NEAR(pf::Tween::quadEaseInOut(c.u), c.f, 1e-12) << c.u;
}

TEST_F(PromoTween, StopsWhenDestroyedOrItsTargetIsGone) {
    {
        pf::Tween slide(app, target, &pf::DisplayObject::y, 0, 100, 0.3);
        after(150);
        EXPECT_DOUBLE_EQ(target->y, 50);
    }
    // The tween ended with its scope at half way, so y stays at 50 although its time would now be
    // up.
    after(150);
    EXPECT_DOUBLE_EQ(target->y, 50);
    auto loose = std::make_shared<pf::DisplayObject>();
    pf::Tween orphan(app, loose, &pf::DisplayObject::alpha, 1, 0, 0.3);
    // Drops the test's own reference. The tween must not keep its target alive, and the next frame
    // has to end it.
    loose.reset();
    after(50);
    EXPECT_TRUE(orphan.finished());
}

}  // namespace
