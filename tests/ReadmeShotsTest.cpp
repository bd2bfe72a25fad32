// The README's pictures show the game as it is: docs/title.png and docs/race.png must
// match what scripts/readme-shots renders now, give or take a few pixels (fonts and
// rounding may differ a little between machines).
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/backend/sdl/PngPicture.h"

namespace {

namespace fs = std::filesystem;

/// Share of the pixels allowed to differ clearly, and what "clearly" is in a channel.
constexpr double kMostPixelsDiffering = 0.01;
constexpr int kChannelSlack = 40;

int channelGap(const pf::Color& a, const pf::Color& b) {
    return std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b), std::abs(a.a - b.a)});
}

TEST(ReadmeShots, DocsPicturesMatchWhatScriptsReadmeShotsRenders) {
    std::string pattern = (fs::temp_directory_path() / "tractor-readme-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    const fs::path out = pattern;
    const std::string command = std::string(TRACTOR_SOURCE_DIR) + "/scripts/readme-shots " +
                                TRACTOR_BINARY_DIR + "/tractor-race " + out.string() + " >/dev/null";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    for (const char* name : {"title.png", "race.png", "example-course.png"}) {
        const auto committed = pf::PngPicture::load(std::string(TRACTOR_SOURCE_DIR) + "/docs/" + name);
        const auto rendered = pf::PngPicture::load((out / "docs" / name).string());
        ASSERT_TRUE(committed && rendered) << name;
        const std::string fix =
            std::string("docs/") + name +
            " no longer shows the game as it is: run scripts/readme-shots (after building) "
            "and commit docs/";
        ASSERT_EQ(committed->width, rendered->width) << fix;
        ASSERT_EQ(committed->height, rendered->height) << fix;
        std::size_t differing = 0;
        for (std::size_t i = 0; i < committed->pixels.size(); ++i) {
            if (channelGap(committed->pixels[i], rendered->pixels[i]) > kChannelSlack) ++differing;
        }
        EXPECT_LE(static_cast<double>(differing) / static_cast<double>(committed->pixels.size()),
                  kMostPixelsDiffering)
            << differing << " of " << committed->pixels.size() << " pixels differ: " << fix;
    }
    std::error_code ec;
    fs::remove_all(out, ec);
}

}  // namespace
