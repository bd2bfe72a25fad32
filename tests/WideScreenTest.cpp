// A screen wider than the art reaches (beyond about 2.4:1, a very wide window): the game
// lays out its widest view and shows it between black side bars, with nothing drawn into
// them, on the title (whose clouds drift past its edges) and in a race.
#include <gtest/gtest.h>

#include <string>

#include "code/shell/DisplayScaling.h"
#include "code/shell/Main.h"
#include "tests/RealGame.h"

namespace tractor::testing {
namespace {

TEST(WideScreen, TheLayoutStopsAtTheWidestViewAndNarrowerScreensKeepTheirs) {
    struct Case {
        int w, h, widthScale, offset;
    };
    const Case cases[] = {
        {2560, 1080, 1244, -272}, {2520, 1050, 1260, -280}, {1600, 500, 1260, -280}, {3840, 600, 1260, -280}};
    for (const Case& c : cases) {
        const DisplayScaling s = computeDisplayScaling(c.w, c.h);
        EXPECT_EQ(s.stageWidthScale, c.widthScale) << c.w << "x" << c.h;
        EXPECT_EQ(s.stageOffsetTo0, c.offset) << c.w << "x" << c.h;
    }
}

/// Pixels of the side bars of a 1600 x 500 screen (the widest view is 1200 px wide there)
/// that are not black.
int litInBars(const pf::PngPicture& shot) {
    int lit = 0;
    for (int y = 0; y < shot.height; ++y) {
        for (int x : {0, 60, 120, 198, 1401, 1480, 1540, 1599}) {
            const pf::Color c = shot.at(x, y);
            if (c.r || c.g || c.b) ++lit;
        }
    }
    return lit;
}

TEST(WideScreen, NothingIsDrawnIntoTheSideBars) {
    RealGame game(1600, 500);
    ASSERT_TRUE(game.loaded) << game.error();
    EXPECT_EQ(game.root->STAGEWIDTHScale(), kWidestStageWidth);
    // Long enough for the title's clouds to drift across the view's edges.
    for (int shot = 0; shot < 4; ++shot) {
        game.frames(shot == 0 ? 420 : 600);
        const auto picture = game.shot("wide-title");
        ASSERT_TRUE(picture);
        EXPECT_EQ(litInBars(*picture), 0) << "title, shot " << shot;
        const pf::Color inside = picture->at(800, 60);
        EXPECT_TRUE(inside.r || inside.g || inside.b) << "the view itself is drawn";
    }
    game.root->initiateGame(1);
    game.frames(160);
    const auto race = game.shot("wide-race");
    ASSERT_TRUE(race);
    EXPECT_EQ(litInBars(*race), 0) << "race";
}

}  // namespace
}  // namespace tractor::testing
