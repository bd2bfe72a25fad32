#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "app/HeadlessGame.h"
#include "code/BuildSettings.h"
#include "platform/app/Application.h"

namespace tractor {
namespace {

/// The screen as it stands, without drawing a frame.
std::string screenNow(HeadlessGame& game) {
    const std::string path = ::testing::TempDir() + "/drawn_" + std::to_string(::getpid()) + ".png";
    EXPECT_TRUE(game.backend.renderer().savePng(path));
    std::ifstream in(path, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    std::remove(path.c_str());
    return bytes.str();
}

// A scripted run draws only the frames it writes as pictures, unless it is to take what
// playing takes: then every frame is drawn (the title's clouds move on screen), the course
// ahead within a window's budget.
TEST(HeadlessRun, DrawnEveryFrameTheScreenFollowsTheGameAsInAWindow) {
    for (const bool drawn : {false, true}) {
        SCOPED_TRACE(drawn ? "every frame drawn" : "frames only stepped");
        HeadlessGame game(700, 394, std::string(tractor::BuildSettings::BUILD_DIR) + "/assets");
        ASSERT_TRUE(game.boot({}, HeadlessGame::Start::title)) << game.error();
        if (drawn) game.drawEveryFrame();
        game.frames(1);
        const std::string before = screenNow(game);
        game.frames(60);
        EXPECT_EQ(screenNow(game) != before, drawn);
        EXPECT_EQ(game.app.renderContext().tileBudgetMs(), drawn ? pf::Application::kTileBudgetMs : 0);
    }
}

}  // namespace
}  // namespace tractor
