#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "platform/backend/sdl/OffscreenRenderer.h"
#include "platform/backend/sdl/PngPicture.h"
#include "platform/display/CachedContainer.h"
#include "platform/display/RenderContext.h"
#include "platform/display/Shape.h"

namespace {

constexpr int kScreenW = 200, kScreenH = 120;

/// A screen with its render context.
struct Screen {
    Screen() : renderer(pf::makeOffscreenRenderer(kScreenW, kScreenH)), ctx(*renderer, "/nonexistent") {}
    pf::PngPicture shot() const {
        const std::string path = ::testing::TempDir() + "/cached_" + std::to_string(::getpid()) + ".png";
        EXPECT_TRUE(renderer->savePng(path));
        auto p = pf::PngPicture::load(path);
        std::remove(path.c_str());
        EXPECT_TRUE(p.has_value());
        return p.value_or(pf::PngPicture{});
    }
    std::unique_ptr<pf::Renderer> renderer;
    pf::RenderContext ctx;
};

/// Pixels that differ between two shots, with the first of them described.
int differences(const pf::PngPicture& a, const pf::PngPicture& b, std::string& first) {
    if (a.width != b.width || a.pixels.size() != b.pixels.size()) {
        first = "sizes differ";
        return -1;
    }
    int n = 0;
    for (std::size_t i = 0; i < a.pixels.size(); ++i) {
        if (a.pixels[i] == b.pixels[i]) continue;
        if (n++ == 0) {
            const pf::Color p = a.pixels[i], q = b.pixels[i];
            first = "at (" + std::to_string(int(i) % a.width) + ", " + std::to_string(int(i) / a.width) +
                    "): " + std::to_string(p.r) + "," + std::to_string(p.g) + "," + std::to_string(p.b) +
                    " against " + std::to_string(q.r) + "," + std::to_string(q.g) + "," + std::to_string(q.b);
        }
    }
    return n;
}

// The cache draws what the children would draw, each pixel of the content once while the
// view stays within the ring, and copies it from there.
class CachedContainerDrawing : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_NE(screen.renderer, nullptr);
        ASSERT_NE(direct.renderer, nullptr);
        cached = std::make_shared<pf::CachedContainer>(64);
        auto shape = std::make_shared<pf::Shape>();
        shape->addRect(0, 0, 300, 100, {0, 0, 255, 255});
        shape->addRect(40, 20, 30, 30, {255, 0, 0, 255});
        cached->addChild(shape);
    }
    /// Content larger than the ring both ways: a shaded backdrop, cells of a colour of
    /// their own each, and a half-transparent band across them.
    void useLargeContent() {
        cached = std::make_shared<pf::CachedContainer>(64);
        auto back = std::make_shared<pf::Shape>();
        back->addPolygon({{0, 0}, {1187, 0}, {1187, 901}, {0, 901}},
                         {{12, 40, 200, 255}, {230, 90, 30, 255}, {20, 210, 60, 255}, {140, 20, 170, 255}});
        cached->addChild(back);
        auto cells = std::make_shared<pf::Shape>();
        for (int i = 0; i < 23; ++i) {
            for (int j = 0; j < 17; ++j) {
                if ((i + j) % 3 == 0) continue;
                cells->addRect(
                    i * 51 + 7, j * 53 + 5, 31, 29,
                    {std::uint8_t(i * 11), std::uint8_t(j * 15), std::uint8_t((i * 7 + j * 13) % 256), 255});
            }
        }
        cached->addChild(cells);
        auto band = std::make_shared<pf::Shape>();
        band->addPolygon({{0, 300}, {1187, 520}, {1187, 580}, {0, 360}}, {255, 255, 255, 110});
        cached->addChild(band);
    }
    /// One frame: the screen cleared, then the cache drawn at m.
    void frame(const pf::Matrix& m) {
        screen.ctx.beginFrame();
        screen.renderer->clear({0, 0, 0, 255});
        cached->render(screen.ctx, m, 1);
    }
    /// What the children draw straight onto a screen at m, the offset rounded as the
    /// cache rounds it.
    pf::PngPicture drawnDirectly(pf::Matrix m) {
        m.tx = std::round(m.tx), m.ty = std::round(m.ty);
        direct.renderer->clear({0, 0, 0, 255});
        for (const auto& child : cached->children()) child->render(direct.ctx, m, 1);
        return direct.shot();
    }
    Screen screen, direct;
    std::shared_ptr<pf::CachedContainer> cached;
};

TEST_F(CachedContainerDrawing, CopiesWhatTheChildrenDraw) {
    frame({1.5, 0, 0, 1.5, 10, 5});
    const pf::PngPicture shot = screen.shot();
    // The red square spans screen x 70..115 and y 35..80; blue all around it.
    const pf::Color inside = shot.at(90, 55), outside = shot.at(150, 55), edge = shot.at(68, 55);
    EXPECT_EQ(inside.r, 255);
    EXPECT_EQ(inside.b, 0);
    EXPECT_EQ(outside.b, 255);
    EXPECT_EQ(outside.r, 0);
    EXPECT_EQ(edge.b, 255);
    // Left of and above the content's origin nothing is drawn.
    EXPECT_EQ(shot.at(5, 2).b, 0);
    std::string first;
    EXPECT_EQ(differences(shot, drawnDirectly({1.5, 0, 0, 1.5, 10, 5}), first), 0) << first;
}

TEST_F(CachedContainerDrawing, DrawsWhatComesIntoViewOnceAndCopiesItAfterwards) {
    frame({1.5, 0, 0, 1.5, 10, 5});
    // The content's pixels on screen: x 0..190 and y 0..115 of its 450 x 150.
    EXPECT_EQ(cached->pixelsDrawn(), 190u * 115u);
    for (int i = 0; i < 5; ++i) frame({1.5, 0, 0, 1.5, 10, 5});
    EXPECT_EQ(cached->pixelsDrawn(), 190u * 115u);
    // Scrolled by 20 pixels: those 20 columns only.
    frame({1.5, 0, 0, 1.5, -10, 5});
    EXPECT_EQ(cached->pixelsDrawn(), 210u * 115u);
    // Back within what the ring still holds: nothing new.
    frame({1.5, 0, 0, 1.5, 0, 5});
    EXPECT_EQ(cached->pixelsDrawn(), 210u * 115u);
}

TEST_F(CachedContainerDrawing, ScaleChangeStartsOverInARingOfTheScreensSizeAndItsMargin) {
    frame({1, 0, 0, 1, 0, 0});
    EXPECT_EQ(cached->pixelsDrawn(), 200u * 100u);
    frame({2, 0, 0, 2, 0, 0});
    EXPECT_EQ(cached->pixelsDrawn(), 200u * 100u + 200u * 120u);
    EXPECT_EQ(cached->ringWidth(), kScreenW + 64);
    EXPECT_EQ(cached->ringHeight(), kScreenH + 64);
    std::string first;
    EXPECT_EQ(differences(screen.shot(), drawnDirectly({2, 0, 0, 2, 0, 0}), first), 0) << first;
}

TEST_F(CachedContainerDrawing, ContentFarWiderThanTheScreenIsDrawnOnceEachWhileScrolledOneWay) {
    auto wide = std::make_shared<pf::Shape>();
    wide->addRect(0, 0, 3000, 100, {0, 255, 0, 255});
    cached->addChild(wide);
    for (int x = 0; x < 2000; x += 20) frame({1, 0, 0, 1, double(-x), 0});
    // Columns 0..2180 of 100 rows, each once; the ring stays the screen's size and margin.
    EXPECT_EQ(cached->pixelsDrawn(), 2180u * 100u);
    EXPECT_EQ(cached->ringWidth(), kScreenW + 64);
    std::string first;
    EXPECT_EQ(differences(screen.shot(), drawnDirectly({1, 0, 0, 1, -1980, 0}), first), 0) << first;
}

TEST_F(CachedContainerDrawing, ScrolledBothWaysAcrossTheRingsEdgesAndJumpedFarItShowsWhatTheChildrenDraw) {
    useLargeContent();
    struct Step {
        const char* what;
        double dx, dy;
        int times;
    };
    // The ring is 264 x 184: each of these crosses its edges more than once.
    const Step steps[] = {
        {"right", -37, 0, 12},      {"down", 0, -29, 10},
        {"left and up", 41, 23, 9}, {"right and down", -13, -31, 8},
        {"jump", -600, -450, 1},    {"back a half screen", 110, 70, 1},
        {"up", 0, 17, 6},           {"left", 53, 0, 5},
    };
    pf::Matrix m{1.5, 0, 0, 1.5, -100, -80};
    for (const Step& step : steps) {
        for (int i = 0; i < step.times; ++i) {
            m.tx += step.dx, m.ty += step.dy;
            frame(m);
            std::string first;
            ASSERT_EQ(differences(screen.shot(), drawnDirectly(m), first), 0)
                << step.what << " #" << i << " at (" << m.tx << ", " << m.ty << "): " << first;
        }
    }
}

TEST_F(CachedContainerDrawing, AViewStartingOverIsWholeAtOnceAndWithinABudgetWhatScrollsInComesOverFrames) {
    pf::Matrix m{1.5, 0, 0, 1.5, 10, 5};
    cached->clearColor = {0, 200, 0, 255};
    // Spent by any piece at all: each frame draws its first piece and no more (and none
    // ahead of the view), except where the view starts over, as a race's first frame does.
    screen.ctx.setTileBudgetMs(1e-9);
    cached->aheadMs = 0;
    frame(m);
    EXPECT_EQ(cached->pixelsDrawn(), 190u * 115u);
    std::string first;
    EXPECT_EQ(differences(screen.shot(), drawnDirectly(m), first), 0) << first;
    // Scrolled 150 pixels right, the view keeps most of the ring: what comes in takes frames.
    m.tx -= 150;
    frame(m);
    const std::uint64_t firstPiece = cached->pixelsDrawn() - 190u * 115u;
    EXPECT_GT(firstPiece, 0u);
    EXPECT_LT(firstPiece, 150u * 115u);
    pf::PngPicture shot = screen.shot();
    // The side next to what is held comes first; the far edge waits.
    EXPECT_EQ(shot.at(60, 55).b, 255);
    EXPECT_EQ(shot.at(195, 55).g, 200);
    int frames = 1;
    for (; frames < 50 && cached->pixelsDrawn() < 340u * 115u; ++frames) frame(m);
    EXPECT_GT(frames, 2);
    // Every visible pixel drawn (the last piece may reach a little past the screen, to a
    // strip's least depth): the whole picture, as drawn at once.
    EXPECT_LT(cached->pixelsDrawn(), 360u * 115u);
    EXPECT_EQ(differences(screen.shot(), drawnDirectly(m), first), 0) << first;
    // Jumped past all the ring holds, it starts over: whole again in one frame.
    m.tx -= 300;
    frame(m);
    EXPECT_EQ(differences(screen.shot(), drawnDirectly(m), first), 0) << first;
}

// Drawn in the frame or written down for the worker thread, what is drawn ahead comes out
// the same.
class CachedContainerAhead : public CachedContainerDrawing, public ::testing::WithParamInterface<bool> {
protected:
    void SetUp() override {
        CachedContainerDrawing::SetUp();
        screen.ctx.drawAheadOnWorker(GetParam());
    }
};

TEST_P(CachedContainerAhead, PiecesDrawnAheadOfAMovingViewAreThereBeforeItComes) {
    useLargeContent();
    screen.ctx.setTileBudgetMs(1000);
    cached->aheadMs = 1000;
    pf::Matrix m{1.5, 0, 0, 1.5, -100, -80};
    frame(m);
    m.tx -= 5, m.ty -= 3;
    // The worker takes half a strip a frame: the view stays a while.
    for (int i = 0; i < 40; ++i) {
        frame(m);
        cached->finishAhead();
    }
    // Heading right, the ring's margin is drawn there, and half of it above and below; a
    // frame that may draw only its first piece, and nothing ahead, then has nothing left
    // to draw 40 pixels further right and 20 down.
    const std::uint64_t drawn = cached->pixelsDrawn();
    screen.ctx.setTileBudgetMs(1e-9);
    cached->aheadMs = 0;
    m.tx -= 40, m.ty -= 20;
    frame(m);
    EXPECT_EQ(cached->pixelsDrawn(), drawn);
    std::string first;
    EXPECT_EQ(differences(screen.shot(), drawnDirectly(m), first), 0) << first;
}

TEST_P(CachedContainerAhead, AViewThatOvertakesWhatIsDrawnAheadShowsWhatTheChildrenDraw) {
    useLargeContent();
    screen.ctx.setTileBudgetMs(1000);
    cached->aheadMs = 1000;
    // Fast enough to reach strips still being drawn ahead, jumps and turns included.
    const double steps[][2] = {{-23, -7}, {-23, -7}, {-31, 0}, {-19, -17}, {-400, -300}, {-29, 0},
                               {-29, 5},  {60, 40},  {37, 0},  {0, 31},    {-61, -19},   {-3, -2}};
    pf::Matrix m{1.5, 0, 0, 1.5, -100, -80};
    frame(m);
    int i = 0;
    for (const auto& step : steps) {
        m.tx += step[0], m.ty += step[1];
        frame(m);
        std::string first;
        ASSERT_EQ(differences(screen.shot(), drawnDirectly(m), first), 0)
            << "step " << i << " at (" << m.tx << ", " << m.ty << "): " << first;
        ++i;
    }
    EXPECT_EQ(cached->pixelsHandedOn() > 0, GetParam());
}

INSTANTIATE_TEST_SUITE_P(InTheFrameOrOnTheWorker, CachedContainerAhead, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return info.param ? "worker" : "frame";
                         });

TEST_F(CachedContainerDrawing, UnderARotationTheChildrenAreDrawnDirectly) {
    const double c = std::cos(0.3), s = std::sin(0.3);
    const pf::Matrix m{c, s, -s, c, 30, 10};
    frame(m);
    EXPECT_EQ(cached->pixelsDrawn(), 0u);
    std::string first;
    EXPECT_EQ(differences(screen.shot(), drawnDirectly(m), first), 0) << first;
}

}  // namespace
