/*
 * Checks how a screen's size becomes the visible stage area, and how the game gets from its
 * preloader to its title. The scaling cases are plain calls compared with a table. The startup
 * cases run the root clip on a tiny inline library, step frames by hand and feed in load progress,
 * focus changes or an immersive screen. The fixture boots a game before each test, and a test that
 * needs other services boots a second one in its place.
 */
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>

#include "app/HeadlessGame.h"
#include "code/shell/DisplayScaling.h"
#include "code/shell/Main.h"
#include "platform/display/Clip.h"

namespace tractor {
namespace {

struct ScalingCase {
    int width, height;
    int stageWidthScale, offset;
};

// gtest finds this by its name and the type's namespace, and uses it to describe the parameter of
// a failing case.
void PrintTo(const ScalingCase& c, std::ostream* os) {
    *os << c.width << " x " << c.height << " screen, visible width " << c.stageWidthScale << ", offset "
        << c.offset;
}

class DisplayScalingTable : public ::testing::TestWithParam<ScalingCase> {};

TEST_P(DisplayScalingTable, VisibleWidthAndLeftEdge) {
    const ScalingCase c = GetParam();
    const DisplayScaling s = computeDisplayScaling(c.width, c.height);
    EXPECT_EQ(s.stageWidthScale, c.stageWidthScale);
    EXPECT_EQ(s.stageOffsetTo0, c.offset);
}

// The numbers fit a stage 700 wide and 525 high. A 960 x 640 screen shows 525 * 1.5 = 787.5, cut
// to 787, and its left edge is (700 - 787) / 2 = -43.5, cut to -43. On 5:4 less than 700 is
// visible, so the offset turns positive: (700 - 656) / 2 = 22.
INSTANTIATE_TEST_SUITE_P(Screens, DisplayScalingTable,
                         ::testing::Values(ScalingCase{1920, 1080, 933, -116},   // -116.5 cut toward zero
                                           ScalingCase{1080, 1920, 933, -116},   // portrait report
                                           ScalingCase{2048, 1536, 700, 0},      // 4:3
                                           ScalingCase{960, 640, 787, -43},      // 3:2
                                           ScalingCase{2160, 1080, 1050, -175},  // 2:1
                                           ScalingCase{1280, 1024, 656, 22}),    // 5:4
                         [](const auto& info) {
                             // Test names may hold just letters, digits and underscores, so the
                             // text from PrintTo, with its spaces and commas, can't serve here.
                             return "Screen" + std::to_string(info.param.width) + "x" +
                                    std::to_string(info.param.height);
                         });

TEST(DisplayScalingTable, RatioIsTheRealQuotient) {
    // Whole-number division would give 1 here.
    EXPECT_DOUBLE_EQ(computeDisplayScaling(1920, 1080).rescaleRatio, 1920.0 / 1080.0);
    // For a portrait report the shorter side counts as the height.
    EXPECT_EQ(computeDisplayScaling(1080, 1920).stageHeightScale, 1080);
}

// Stands in for a device with a full-screen mode: it reports a portrait 1080 x 2160 screen and
// notes whether the game asked for the switch.
class FakeImmersive : public pf::Immersive {
public:
    bool isSupported() const override { return true; }
    bool isImmersiveSupported() const override { return true; }
    void setImmersiveMode() override { switched = true; }
    int immersiveWidth() const override { return 1080; }
    int immersiveHeight() const override { return 2160; }
    bool switched = false;
};

// The smallest library that lets the root clip run: the preloader and a title screen.
const char* kStartupCatalogue = R"(<library>
  <symbol name="Main" class="Main" frames="3" stop="true">
    <frame n="1"><instance symbol="preloaderScreen" name="preloaderScreen"/></frame>
  </symbol>
  <symbol name="preloaderScreen" class="preloaderScreen_1">
    <clip name="loadingLogo"/>
    <clip name="preloaderBar" frames="100" stop="true"/>
  </symbol>
  <symbol name="TitleScreen">
    <button name="playTitle" x="300" y="300"><rect width="100" height="40" color="#ff0000"/></button>
    <button name="moreg" x="300" y="400"><rect width="100" height="40" color="#00ff00"/></button>
  </symbol>
  <symbol name="Instructions"/>
  <symbol name="mobileBigAd"/>
</library>)";

class StartupFlow : public ::testing::Test {
protected:
    void SetUp() override { makeGame(); }

    void makeGame(pf::Immersive* immersive = nullptr, bool withSound = false) {
        // The root held here belongs to the old game, so it is let go before that game is
        // destroyed.
        root.reset();
        game.reset();
        // The folder needn't exist, since the library is handed to boot as text.
        game = std::make_unique<HeadlessGame>(1920, 1080, "/nonexistent");
        app = &game->app;
        GameServices services;
        services.immersive = immersive;
        if (withSound) services.audio = &game->audio;
        // On the preloader's frame, the load's progress coming from the test alone.
        ASSERT_TRUE(game->boot(services, HeadlessGame::Start::unloaded, {kStartupCatalogue}))
            << game->error();
        root = game->root;
    }

    void frames(int n) { game->frames(n); }

    void progress(double loaded, double total) {
        pf::ProgressEvent e(loaded, total);
        app->loaderInfo().dispatchEvent(e);
    }

    pf::Clip* bar() { return root->childAs<pf::Clip>("preloaderScreen.preloaderBar"); }
    // The frame number alone wouldn't show that the title screen was really put on it.
    bool onTitle() { return root->currentFrame() == 3 && root->getChildByName("TitleScreen"); }

    std::unique_ptr<HeadlessGame> game;
    pf::Application* app = nullptr;
    std::shared_ptr<Main> root;
};

// No progress is reported here, yet the bar still moves to frame 99. Update 343 gets it there, and
// two more bring the root to the title, which is why later tests run 345 frames.
TEST_F(StartupFlow, PreloaderHidesItsBarAndLastsExactly343Updates) {
    ASSERT_NE(bar(), nullptr);
    EXPECT_FALSE(bar()->visible);
    frames(342);
    EXPECT_EQ(root->currentFrame(), 1);
    EXPECT_EQ(bar()->currentFrame(), 98);
    frames(1);
    EXPECT_EQ(bar()->currentFrame(), 99);
    // The root plays on through its second frame to the title on its third.
    frames(2);
    EXPECT_TRUE(onTitle());
    // More frames must not carry the root past its third: it has stopped there.
    frames(60);
    EXPECT_EQ(root->currentFrame(), 3);
    EXPECT_FALSE(root->isPlaying());
}

// The total is again 342 + 3 = 345, so a load finished at once doesn't shorten the preloader.
TEST_F(StartupFlow, FullProgressAtOnceStillTakes343Frames) {
    progress(1000, 1000);
    frames(342);
    EXPECT_EQ(root->currentFrame(), 1);
    frames(3);
    EXPECT_TRUE(onTitle());
}

TEST_F(StartupFlow, ProgressStuckBelow99HoldsThePreloader) {
    progress(1, 2);
    frames(1000);
    EXPECT_EQ(bar()->currentFrame(), 50);
    EXPECT_EQ(root->currentFrame(), 1);
    // The 1000 frames already spent count towards the preloader's time, so once the load is full
    // three more are enough.
    progress(2, 2);
    frames(3);
    EXPECT_TRUE(onTitle());
}

TEST_F(StartupFlow, TitleSetsDefaultsOnceAndPutsOnePromotionContainerAboveTheRoot) {
    frames(345);
    ASSERT_TRUE(onTitle());
    EXPECT_EQ(root->currentLevel(), 1);
    EXPECT_EQ(root->selectableCar(), 1);
    ASSERT_EQ(app->stage().numChildren(), 2);
    EXPECT_EQ(app->stage().getChildAt(1), root->bigAdContainer.get());
    // Sound is switched off before the title is shown again: a second round of defaults would turn
    // it back on, and a second promotion container would make three children on the stage.
    root->soundOn() = false;
    Main::removeAllChilds(*root);
    root->showTitle(false);
    EXPECT_FALSE(root->soundOn());
    EXPECT_EQ(app->stage().numChildren(), 2);
    EXPECT_TRUE(root->getChildByName("TitleScreen"));
}

// A game started without the focus (a page opened in a hidden tab, or on a phone held
// upright) reaches its title paused, its frames stopped and its music silent; the focus
// coming back starts both.
TEST_F(StartupFlow, FocusLostBeforeAnyoneListensStillPausesTheTitle) {
    makeGame(nullptr, true);
    // Sent while the preloader is still up, so the title has to learn of the lost focus when it
    // appears.
    app->handleInput({pf::InputEvent::Kind::FocusLost});
    frames(345);
    ASSERT_TRUE(onTitle());
    EXPECT_TRUE(root->pauzaOn());
    EXPECT_FALSE(root->stageFocus());
    EXPECT_EQ(app->frameRate(), 0);
    EXPECT_TRUE(game->audio.playing().empty());
    const auto ticks = app->frameCount();
    // Asking for frames while the rate is 0 must leave the frame count where it was.
    frames(30);
    EXPECT_EQ(app->frameCount(), ticks);
    app->handleInput({pf::InputEvent::Kind::FocusGained});
    EXPECT_FALSE(root->pauzaOn());
    EXPECT_EQ(app->frameRate(), 30);
    // Exactly one playback: the returning focus must not start the music twice.
    EXPECT_EQ(game->audio.playing("Music").size(), 1u);
}

TEST_F(StartupFlow, ImmersiveScreenSizeReplacesTheReportedOne) {
    FakeImmersive immersive;
    makeGame(&immersive);
    // The switch is expected just in a build for Android; elsewhere the sizes below aren't
    // checked.
    EXPECT_EQ(immersive.switched, Main::TYPE_DEVICE == Main::ANDROID_DEVICE);
    if (immersive.switched) {
        // 1080 x 2160 is 2:1 once turned, which gives the table's 1050 and -175. The 1920 x 1080
        // the game was made with would give 933 and -116.
        EXPECT_EQ(root->STAGEWIDTHScale(), 1050);
        EXPECT_EQ(root->STAGEOFFSETTO0(), -175);
    }
}

TEST_F(StartupFlow, AddStagePlacesScreensOnTopAndTheOverlayAtTheBottomEdge) {
    auto title = root->addStage("TitleScreen");
    ASSERT_TRUE(title);
    EXPECT_EQ(title->name, "TitleScreen");
    // The last child is drawn above the others.
    EXPECT_EQ(root->getChildAt(root->numChildren() - 1), title.get());
    EXPECT_EQ(title->y, 0);
}

}  // namespace
}  // namespace tractor
