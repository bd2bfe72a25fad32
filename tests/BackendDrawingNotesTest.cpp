/*
 * Checks that drawing written down as notes and played later on another thread gives the same
 * pixels as drawing at once. Each scene is drawn twice by DrawingNotes::drawn, into a target of a
 * fresh renderer, and the target is copied to the screen, saved as a PNG and read back for
 * comparison. The order matters: the target is set before the notes begin, and playing is over
 * before the target is copied. A last test covers the screen itself, which takes no notes.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cctype>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/backend/PictureDecoding.h"
#include "platform/backend/sdl/OffscreenRenderer.h"
#include "platform/backend/sdl/PngPicture.h"

namespace {

// Target and screen share this size, so the copy between them is pixel for pixel.
constexpr int kW = 96, kH = 64;

/// A 16 x 16 picture: a colour gradient with a clear corner, so blending and sampling show.
std::shared_ptr<pf::Texture> picture(pf::Renderer& r) {
    pf::DecodedPicture p{16, 16, {}};
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x) {
            // The top left 4 x 4 pixels have alpha 0. Elsewhere red and green grow by 16 a pixel
            // up to 15 * 16 = 240, which still fits a byte.
            const bool clear = x < 4 && y < 4;
            p.rgba.insert(p.rgba.end(),
                          {std::uint8_t(x * 16), std::uint8_t(y * 16), 200, std::uint8_t(clear ? 0 : 255)});
        }
    }
    return r.createPicture(p);
}

// Corners run from the top left through top right and bottom right to bottom left, with texture
// coordinates spanning the whole picture; kQuad depends on this order.
std::vector<pf::Vertex> quad(float x, float y, float w, float h, pf::Color c = {255, 255, 255, 255}) {
    return {{x, y, c, 0, 0}, {x + w, y, c, 1, 0}, {x + w, y + h, c, 1, 1}, {x, y + h, c, 0, 1}};
}
// Two triangles that share the diagonal from corner 0 to corner 2.
const std::vector<int> kQuad{0, 1, 2, 0, 2, 3};

struct Scene {
    const char* what;
    std::function<void(pf::Renderer&, pf::Texture*)> draw;
};

// What a cache of the course draws into its ring: clears within clips, shaded and plain
// triangles, pictures at their size, scaled and turned, particles' batches of quads.
const Scene kScenes[] = {
    {"clears inside and outside a clip",
     [](pf::Renderer& r, pf::Texture*) {
         r.clear({30, 60, 90, 255});
         const pf::PixelRect area{10, 5, 40, 30};
         // The rectangle is a local that is gone before the notes are played, so they cannot count
         // on this pointer later.
         r.setClip(&area);
         r.clear({200, 100, 0, 128});
     }},
    {"shaded and half-clear triangles",
     [](pf::Renderer& r, pf::Texture*) {
         r.clear({0, 0, 0, 255});
         r.drawGeometry(nullptr,
                        {{3, 2, {255, 0, 0, 255}}, {90, 10, {0, 255, 0, 255}}, {40, 60, {0, 0, 255, 255}}},
                        {0, 1, 2});
         // No texture, so the vertex colour alone counts: white at alpha 90 of 255 lets about two
         // thirds of what lies beneath show through.
         r.drawGeometry(nullptr, quad(20, 20, 50, 30, {255, 255, 255, 90}), kQuad);
     }},
    {"pictures at their size, scaled, turned and in a batch of quads",
     [](pf::Renderer& r, pf::Texture* t) {
         r.clear({40, 120, 40, 255});
         r.drawGeometry(t, quad(5, 5, 16, 16), kQuad);
         r.drawGeometry(t, quad(30, 4, 37, 23, {255, 200, 200, 220}), kQuad);
         r.drawGeometry(t,
                        {{70, 10, {255, 255, 255, 255}, 0, 0},
                         {90, 20, {255, 255, 255, 255}, 1, 0},
                         {80, 40, {255, 255, 255, 255}, 1, 1},
                         {60, 30, {255, 255, 255, 255}, 0, 1}},
                        kQuad);
         // Two quads in one call: the second one's corners follow the first four, so its indices
         // are the same pattern plus 4.
         std::vector<pf::Vertex> batch = quad(10, 40, 8, 8);
         const std::vector<pf::Vertex> second = quad(24, 44, 12, 12);
         batch.insert(batch.end(), second.begin(), second.end());
         r.drawGeometry(t, batch, {0, 1, 2, 0, 2, 3, 4, 5, 6, 4, 6, 7});
     }},
    {"everything within a clip",
     [](pf::Renderer& r, pf::Texture* t) {
         r.clear({90, 90, 90, 255});
         const pf::PixelRect area{12, 8, 50, 37};
         r.setClip(&area);
         r.clear({10, 10, 60, 255});
         // The triangle's corners lie outside the clip, so pixels differ if the clip is lost or
         // comes too late in the notes.
         r.drawGeometry(
             nullptr,
             {{0, 0, {255, 255, 0, 255}}, {96, 30, {0, 255, 255, 255}}, {20, 64, {255, 0, 255, 255}}},
             {0, 1, 2});
         r.drawGeometry(t, quad(30, 20, 40, 40), kQuad);
     }},
};

class DrawingNotes : public ::testing::TestWithParam<Scene> {
protected:
    /// The scene drawn into a target, then the target copied onto the screen, read back.
    /// Noted: written down, the picture let go, and played on another thread.
    pf::PngPicture drawn(bool noted) {
        // A renderer of its own for each call, so the two drawings share no state.
        auto r = pf::makeOffscreenRenderer(kW, kH);
        auto target = r->createTarget(kW, kH);
        auto pic = picture(*r);
        EXPECT_TRUE(target && pic);
        // The empty picture returned here has no width, which fails the test's first assertion.
        if (!target || !pic) return {};
        // Has to come before beginNotes: notes are taken for a target, not for the screen.
        r->setTarget(target.get());
        std::unique_ptr<pf::DrawingNotes> notes;
        if (noted) {
            EXPECT_TRUE(r->takesNotes());
            r->beginNotes();
        }
        GetParam().draw(*r, pic.get());
        // Done before endNotes, so lifting the clip belongs to the noted drawing as well.
        r->setClip(nullptr);
        if (noted) notes = r->endNotes();
        // The screen is current again when the notes are played, so they must find their way to
        // the target themselves.
        r->setTarget(nullptr);
        if (noted) {
            EXPECT_NE(notes, nullptr);
            if (!notes) return {};
            // Drops the test's own hold on the picture; the notes have to keep alive whatever they
            // still draw from.
            pic.reset();
            // The join makes sure that playing has ended before the target is read below.
            std::thread([&] { notes->play(); }).join();
            notes.reset();
        }
        // An opaque black ground, which the test also uses as the colour of pixels that nothing
        // was drawn on.
        r->clear({0, 0, 0, 255});
        r->drawGeometry(target.get(), quad(0, 0, kW, kH), kQuad);
        const std::string path = ::testing::TempDir() + "/notes_" + std::to_string(::getpid()) + ".png";
        EXPECT_TRUE(r->savePng(path));
        auto shot = pf::PngPicture::load(path);
        std::remove(path.c_str());
        return shot.value_or(pf::PngPicture{});
    }
};

TEST_P(DrawingNotes, PlayedOnAnotherThreadTheyDrawThePixelsDrawnAtOnce) {
    const pf::PngPicture now = drawn(false), later = drawn(true);
    ASSERT_EQ(now.width, kW);
    ASSERT_EQ(later.pixels.size(), now.pixels.size());
    // Counted rather than asserted one by one, so a mismatch gives one message and not up to 6144.
    int differ = 0, drawnOn = 0;
    for (std::size_t i = 0; i < now.pixels.size(); ++i) {
        differ += now.pixels[i] != later.pixels[i];
        drawnOn += now.pixels[i] != pf::Color{0, 0, 0, 255};
    }
    EXPECT_EQ(differ, 0);
    // The scene drew something to compare.
    EXPECT_GT(drawnOn, kW * kH / 4);
}

INSTANTIATE_TEST_SUITE_P(Scenes, DrawingNotes, ::testing::ValuesIn(kScenes), [](const auto& info) {
    std::string name;
    // Test names may hold only letters, digits and underscores, so "everything within a clip"
    // becomes "everything_within_a_clip". The cast is needed because isalnum is undefined for
    // negative char values.
    for (const char* c = info.param.what; *c; ++c)
        name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
    return name;
});

// With no target set, beginNotes changes nothing: the drawing goes straight through and endNotes
// has nothing to give back.
TEST(DrawingNotesOnScreen, TheScreenTakesNoNotesAndDrawsAtOnce) {
    auto r = pf::makeOffscreenRenderer(kW, kH);
    EXPECT_FALSE(r->takesNotes());
    r->beginNotes();
    r->clear({0, 0, 255, 255});
    r->drawGeometry(nullptr, quad(0, 0, 10, 10, {255, 0, 0, 255}), kQuad);
    EXPECT_EQ(r->endNotes(), nullptr);
    const std::string path = ::testing::TempDir() + "/notes_screen_" + std::to_string(::getpid()) + ".png";
    ASSERT_TRUE(r->savePng(path));
    auto shot = pf::PngPicture::load(path);
    std::remove(path.c_str());
    ASSERT_TRUE(shot);
    // (5, 5) lies in the red 10 x 10 square, (50, 30) on the blue clear around it.
    EXPECT_EQ(shot->at(5, 5), (pf::Color{255, 0, 0, 255}));
    EXPECT_EQ(shot->at(50, 30), (pf::Color{0, 0, 255, 255}));
}

}  // namespace
