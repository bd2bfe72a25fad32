#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "platform/display/Bitmap.h"
#include "platform/display/MadeAheadClip.h"
#include "platform/display/RenderContext.h"
#include "platform/display/TextField.h"
#include "tests/PlatformFakes.h"
#include "tests/TestPng.h"

namespace fs = std::filesystem;

namespace pf {
namespace {

// A banner that shows when the race ends: its text and picture are made while it waits
// hidden, a piece a frame, so the frame it shows in only draws them.
TEST(PlatformMadeAheadClip, AHiddenPartsTextAndPictureAreMadeAheadOneAFrameAndNotAgainWhenShown) {
    const fs::path dir = fs::temp_directory_path() / ("made_ahead_" + std::to_string(::getpid()));
    fs::create_directories(dir / "1x");
    std::ofstream(dir / "1x" / "board.png", std::ios::binary)
        << tractor::testing::makePng(20, 10, 0x2e2a26ffu);

    testing::FakeRenderer renderer;
    RenderContext ctx(renderer, dir.string());
    ctx.setScreenMatrix({2, 0, 0, 2, 0, 0});
    MadeAheadClip banner;
    banner.visible = false;
    auto board = std::make_shared<Bitmap>("board", 20, 10);
    auto words = std::make_shared<Container>();
    auto finish = std::make_shared<TextField>(100, 30, TextStyle{});
    finish->text = "FINISH";
    words->addChild(finish);
    banner.addChild(board);
    banner.addChild(words);

    const Matrix at{1, 0, 0, 1, 10, 10};
    for (int frame = 1; frame < MadeAheadClip::kWaitFrames; ++frame) banner.render(ctx, at, 1);
    EXPECT_EQ(banner.piecesReady(), 0u) << "nothing while the screen's first frames are busy";
    EXPECT_TRUE(renderer.loaded.empty());
    EXPECT_TRUE(renderer.draws.empty());

    banner.render(ctx, at, 1);
    EXPECT_EQ(renderer.loaded.size(), 1u) << "the picture first";
    EXPECT_EQ(renderer.textRenders, 0);
    // Then the text, inside its container: its letters alone, one a frame and each once
    // (the renderer keeps their glyphs), then the whole of it.
    const std::vector<std::string> letters{"F", "I", "N", "S", "H", "FINISH"};
    for (std::size_t i = 0; i < letters.size(); ++i) {
        banner.render(ctx, at, 1);
        ASSERT_EQ(renderer.texts.size(), i + 1) << "one a frame";
        EXPECT_EQ(renderer.texts.back(), letters[i]);
        EXPECT_EQ(banner.piecesReady(), i + 1 < letters.size() ? 1u : 2u);
    }
    banner.render(ctx, at, 1);
    EXPECT_EQ(banner.piecesReady(), 2u);
    EXPECT_EQ(renderer.textRenders, 6) << "all of it made";
    EXPECT_TRUE(renderer.draws.empty()) << "hidden, nothing is drawn";

    banner.visible = true;
    banner.render(ctx, at, 1);
    EXPECT_EQ(renderer.draws.size(), 2u);
    EXPECT_EQ(renderer.loaded.size(), 1u);
    EXPECT_EQ(renderer.textRenders, 6) << "shown, the text made ahead is drawn as it is";
    // A text changed on showing is rasterised then, as any text.
    finish->text = "2nd place";
    banner.render(ctx, at, 1);
    EXPECT_EQ(renderer.textRenders, 7);
    fs::remove_all(dir);
}

// A part that pops in (the finish banner) makes its marked pictures at the sizes it pops in
// at too, after its pieces, one a frame; shown at those sizes, it only draws them.
TEST(PlatformMadeAheadClip, APopInsPicturesAreMadeAtItsSizesAfterItsPiecesOneAFrame) {
    const fs::path dir = fs::temp_directory_path() / ("made_ahead_sized_" + std::to_string(::getpid()));
    for (const char* set : {"1x", "2x"}) {
        fs::create_directories(dir / set);
        std::ofstream(dir / set / "board.png", std::ios::binary)
            << tractor::testing::makePng(20, 10, 0x2e2a26ffu);
        std::ofstream(dir / set / "plain.png", std::ios::binary)
            << tractor::testing::makePng(20, 10, 0x2e2a26ffu);
    }
    testing::FakeRenderer renderer;
    RenderContext ctx(renderer, dir.string());
    ctx.setScreenMatrix({1, 0, 0, 1, 0, 0});
    MadeAheadClip banner;
    banner.name = "banner";
    banner.visible = false;
    banner.showScales = {0.5, 1, 1.0004, 1.5, 1.5};
    auto board = std::make_shared<Bitmap>("board", 20, 10);
    board->madeAtDrawnSize = true;
    auto plain = std::make_shared<Bitmap>("plain", 20, 10);
    banner.addChild(board);
    banner.addChild(plain);

    const Matrix at{1, 0, 0, 1, 10, 10};
    for (int frame = 1; frame < MadeAheadClip::kWaitFrames; ++frame) banner.render(ctx, at, 1);
    banner.render(ctx, at, 1);
    banner.render(ctx, at, 1);
    EXPECT_EQ(banner.piecesReady(), 2u);
    EXPECT_EQ(renderer.loaded.size(), 2u) << "the pieces first";
    // Its own size's picture is the one made already; the unmarked one keeps its own.
    const std::vector<std::string> sets{"1x", "2x"};
    for (std::size_t i = 0; i < sets.size(); ++i) {
        banner.render(ctx, at, 1);
        ASSERT_EQ(renderer.loaded.size(), 3u + i) << "one a frame";
        EXPECT_NE(renderer.loaded.back().find(sets[i] + "/board.png"), std::string::npos)
            << renderer.loaded.back();
        EXPECT_EQ(banner.sizedReady(), i + 1);
    }
    banner.render(ctx, at, 1);
    EXPECT_EQ(renderer.loaded.size(), 4u) << "all made";

    banner.visible = true;
    for (double scale : {0.5, 1.5, 1.0}) {
        banner.scaleX = banner.scaleY = scale;
        banner.render(ctx, at, 1);
    }
    EXPECT_EQ(renderer.loaded.size(), 4u) << "shown at its sizes, it only draws";
    EXPECT_EQ(renderer.draws.size(), 6u);
    fs::remove_all(dir);
}

}  // namespace
}  // namespace pf
