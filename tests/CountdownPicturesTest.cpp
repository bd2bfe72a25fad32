#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>

#include "platform/display/Bitmap.h"
#include "platform/display/RenderContext.h"
#include "screens/counter.h"
#include "tests/PlatformFakes.h"
#include "tests/TestPng.h"

namespace fs = std::filesystem;

namespace tractor {
namespace {

// Each number of the countdown pops in at one and a half times its size; decoding its
// picture in that same frame made the countdown's slowest frames.
TEST(Countdown, EachNumbersPictureIsDecodedInAQuietFrameOfTheNumberBefore) {
    const fs::path dir = fs::temp_directory_path() / ("countdown_pictures_" + std::to_string(::getpid()));
    const std::string arts[] = {"three", "two", "one"};
    fs::create_directories(dir / "1x");
    for (const std::string& art : arts)
        std::ofstream(dir / "1x" / (art + ".png"), std::ios::binary) << testing::makePng(10, 10, 0xcc3333ffu);

    pf::testing::FakeRenderer renderer;
    pf::RenderContext ctx(renderer, dir.string());
    ctx.setScreenMatrix({1, 0, 0, 1, 0, 0});
    counter countdown;
    for (int i = 0; i < 3; ++i) {
        // As the art has it: a picture of its own for the frame it pops in, then one standing.
        const int first = i * counter::numberFrames + 1;
        countdown.addFrameContent(first, first, std::make_shared<pf::Bitmap>(arts[i], 10, 10));
        countdown.addFrameContent(first + 1, first + counter::numberFrames - 1,
                                  std::make_shared<pf::Bitmap>(arts[i], 10, 10));
    }
    std::map<std::string, int> decodedAt;
    for (int frame = 1; frame <= 3 * counter::numberFrames; ++frame) {
        ASSERT_EQ(countdown.currentFrame(), frame);
        renderer.loaded.clear();
        countdown.render(ctx, {1, 0, 0, 1, 0, 0}, 1);
        for (const std::string& path : renderer.loaded)
            decodedAt.emplace(fs::path(path).stem().string(), frame);
        countdown.advance();
    }
    fs::remove_all(dir);

    EXPECT_EQ(decodedAt["three"], 1);
    for (int i = 1; i < 3; ++i) {
        SCOPED_TRACE(arts[i]);
        const int before = (i - 1) * counter::numberFrames;
        // Neither in the race's first frame, nor in the one the number first shows in.
        EXPECT_GT(decodedAt[arts[i]], before + 1);
        EXPECT_LT(decodedAt[arts[i]], before + counter::numberFrames + 1);
    }
}

}  // namespace
}  // namespace tractor
