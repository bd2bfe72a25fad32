#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "code/art/LevelLook.h"
#include "code/shell/Main.h"
#include "platform/backend/sdl/PngPicture.h"
#include "tests/RealGame.h"

namespace tractor {
namespace {

// Drawn frame by frame within a window's budget, a race's first frames show the whole
// course: none of it is left as the haze the course's cache stands in with for what it
// has not drawn yet.
TEST(RaceFirstFrames, ShowTheWholeCourseFromTheFirstOne) {
    testing::RealGame game{1280, 720};
    ASSERT_TRUE(game.loaded);
    ASSERT_TRUE(game.root);
    game.drawEveryFrame();
    game.frames(400);
    game.root->initiateGame(1);
    const pf::Color haze = levelart::levelLook(1).skyHaze;
    const std::string path = ::testing::TempDir() + "/first_frames_" + std::to_string(::getpid()) + ".png";
    int shown = 0;
    for (int i = 0; i < 200 && shown < 8; ++i) {
        game.frames(1);
        if (!game.root->race()) continue;
        // The screen as this frame drew it, not drawn again.
        ASSERT_TRUE(game.backend.renderer().savePng(path));
        const auto shot = pf::PngPicture::load(path);
        ASSERT_TRUE(shot.has_value());
        // A row through the ground, clear of the buttons.
        const int y = shot->height * 7 / 10;
        int hazy = 0;
        for (int x = 0; x < shot->width; ++x) hazy += shot->at(x, y) == haze;
        EXPECT_EQ(hazy, 0) << "race frame " << shown;
        ++shown;
    }
    std::remove(path.c_str());
    EXPECT_EQ(shown, 8);
}

}  // namespace
}  // namespace tractor
