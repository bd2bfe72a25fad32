#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/HeadlessGame.h"
#include "app/ReferenceDriver.h"
#include "code/BuildSettings.h"

namespace tractor {
namespace {

std::string topScreen(const Main& root) {
    return root.numChildren() ? root.getChildAt(root.numChildren() - 1)->name : "";
}

// A whole race drawn frame by frame, as a window draws it: from the countdown's first frame
// to the result screen's, every picture shown was made ready ahead (a decode in a frame is
// a hitch of up to a few hundred milliseconds at 2560 x 1440).
TEST(RacePicturesAhead, NoFrameOfARaceOrItsResultScreenLoadsAPictureItShows) {
    HeadlessGame game(700, 394, std::string(tractor::BuildSettings::BUILD_DIR) + "/assets");
    ASSERT_TRUE(game.boot({}, HeadlessGame::Start::title)) << game.error();
    pf::Application& app = game.app;
    Main& root = *game.root;
    auto frame = [&] {
        game.backend.advanceFrame();
        app.runFrame();
        app.draw();
    };
    frame();
    root.currentCar() = 0;
    Main::removeAllChilds(root);
    root.initiateGame(1);
    const std::size_t loadsBefore = app.renderContext().loadsWhenShown();
    ReferenceDriver driver;
    int frames = 0;
    for (; topScreen(root) == "Interfata" && frames < 30 * 180; ++frames) {
        driver.drive(root);
        frame();
    }
    ASSERT_EQ(topScreen(root), "Win");
    EXPECT_GT(frames, 30 * 10);
    EXPECT_EQ(app.renderContext().loadsWhenShown(), loadsBefore);
}

// Once its race is over the course is never shown again: the screens after it (a result
// screen, the garage, the menus) do not hold its drawn ring and shapes as well as their own.
TEST(RacePicturesAhead, TheCourseDrawnIsLetGoWhenItsRaceEnds) {
    for (const char* result : {"", "lost"}) {
        SCOPED_TRACE(*result ? "a result screen" : "the pause panel's menu button");
        HeadlessGame game(700, 394, std::string(tractor::BuildSettings::BUILD_DIR) + "/assets");
        ASSERT_TRUE(game.boot({}, HeadlessGame::Start::title)) << game.error();
        Main& root = *game.root;
        Main::removeAllChilds(root);
        root.initiateGame(1);
        for (int i = 0; i < 5; ++i) {
            game.backend.advanceFrame();
            game.app.runFrame();
            game.app.draw();
        }
        ASSERT_NE(root.levelGraphics(), nullptr);
        const std::weak_ptr<pf::DisplayObject> course = root.levelGraphics();
        if (*result) {
            root.result = result;
            root.showResults();
            EXPECT_EQ(topScreen(root), "Lost");
        } else {
            root.resetLevel();
        }
        EXPECT_TRUE(course.expired());
    }
}

}  // namespace
}  // namespace tractor
