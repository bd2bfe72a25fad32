/*
 * Checks how a mini ad picks, rotates and links its pictures, against panel state written by hand
 * instead of fetched. A test usually calls feed() first and showScreen() after it, because the
 * clip decides whether it is active when its screen goes on the stage. Time then passes only
 * through wait(), and shown() turns the display tree back into a picture index by comparing
 * texture pointers. The panel's loader list is therefore the shared key: feed() and load() fill
 * it, the clip draws from it, and the assertions look pictures up in it.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "tests/PromoHarness.h"

namespace tractor::testing {
namespace {

/// Mini ads on a screen, fed by a panel whose mini-ad state the test sets by hand.
class MiniAd : public PromoHarness {
protected:
    void SetUp() override {
        PromoHarness::SetUp();
        panelOf = startPanel(false);
        // A fatal failure in SetUp keeps googletest from running the test body, which is why the
        // tests can use panelOf without checking it.
        ASSERT_NE(panelOf, nullptr);
    }

    /// The panel has read a usable entry; with count pictures loaded when ready.
    void feed(int count, int delaySeconds, bool ready) {
        panelOf->mMiniAdsActive = true;
        panelOf->_delayMiniAds = delaySeconds;
        panelOf->_totalMiniAd = count;
        panelOf->_imagesMiniAd.clear();
        // The slots must exist before the loop runs, because load() assigns by index and does not
        // grow the list. With ready false they stay null until becomeReady().
        panelOf->_loadersMiniAd.assign(static_cast<std::size_t>(count), nullptr);
        for (int i = 0; i < count; ++i) {
            panelOf->_imagesMiniAd.push_back({std::to_string(i),
                                              "https://h.invalid/" + std::to_string(i) + ".png",
                                              "https://store.example.invalid/mini" + std::to_string(i)});
            if (ready) load(i);
        }
        panelOf->_counterMiniAd = ready ? count : 0;
        panelOf->mMiniAdsReady = ready;
    }
    void load(int i) {
        auto t = std::make_shared<pf::Texture>();
        // Every index gets its own size: picture 0 is 127 by 97, picture 1 is 254 by 194, picture
        // 2 is 381 by 291. A holder that measures the same for each of them therefore proves that
        // the clip scales its picture.
        t->width = 127 * (i + 1);
        t->height = 97 * (i + 1);
        panelOf->_loadersMiniAd[static_cast<std::size_t>(i)] = t;
    }
    void becomeReady() {
        for (int i = 0; i < panelOf->_totalMiniAd; ++i) load(i);
        panelOf->_counterMiniAd = panelOf->_totalMiniAd;
        panelOf->mMiniAdsReady = true;
    }

    /// Puts a screen carrying a mini ad on the stage, as a screen change does.
    _mobileSmallAd_30* showScreen() {
        // The member keeps the screen alive after it leaves the stage, so the returned raw pointer
        // stays usable until the next showScreen() replaces it.
        screen = app->library().create("AdScreen");
        app->stage().addChild(screen);
        return std::dynamic_pointer_cast<pf::Container>(screen)->childAs<_mobileSmallAd_30>("miniAd");
    }
    static pf::Container* holder(_mobileSmallAd_30* m) { return m->childAs<pf::Container>("adHolder"); }
    /// Index of the picture on show, -1 for none.
    int shown(_mobileSmallAd_30* m) const {
        // Anything but a visible holder with a visible frame and exactly one child counts as no
        // picture, so an old picture left beside the new one would also give -1.
        pf::Container* h = holder(m);
        if (!h->visible || !m->child("frame")->visible || h->numChildren() != 1) return -1;
        auto* pic = dynamic_cast<pf::Picture*>(h->getChildAt(0));
        for (std::size_t i = 0; pic && i < panelOf->_loadersMiniAd.size(); ++i)
            if (pic->pixels == panelOf->_loadersMiniAd[i]) return static_cast<int>(i);
        return -1;
    }
    /// The pictures on show after each of n waits of ms.
    std::vector<int> sequence(_mobileSmallAd_30* m, int n, double ms) {
        std::vector<int> out;
        for (int i = 0; i < n; ++i) {
            // The wait comes before the look, so the first entry is the state after ms has passed,
            // not the state at the call.
            wait(ms);
            out.push_back(shown(m));
        }
        return out;
    }

    BigAdContainerHolder_6* panelOf = nullptr;
    std::shared_ptr<pf::DisplayObject> screen;
};

TEST_F(MiniAd, InactiveShowsNothingAndRunsNoTimer) {
    _mobileSmallAd_30* m = showScreen();
    ASSERT_NE(m, nullptr);
    EXPECT_FALSE(holder(m)->visible);
    EXPECT_FALSE(m->child("frame")->visible);
    EXPECT_EQ(m->_timer, nullptr);
    // Becoming active later does not wake a clip set up before.
    feed(3, 1, true);
    EXPECT_EQ(sequence(m, 3, 1000), (std::vector<int>{-1, -1, -1}));
}

TEST_F(MiniAd, WithoutThePanelItStaysInactive) {
    // The panel has to go before the screen is shown, since the clip looks at the panel's state
    // while it is being set up.
    app->stage().removeChild(bigAdContainer.get());
    _mobileSmallAd_30* m = showScreen();
    EXPECT_FALSE(holder(m)->visible);
    EXPECT_EQ(m->_timer, nullptr);
}

TEST_F(MiniAd, ReadyWithThreePicturesShowsARandomOneThenEachInTurn) {
    feed(3, 2, true);
    _mobileSmallAd_30* m = showScreen();
    const int first = shown(m);
    ASSERT_GE(first, 0);
    EXPECT_EQ(m->_next, first);
    // Twice 127 by 97, whichever picture the random start picked.
    EXPECT_NEAR(holder(m)->width(), 254, 1e-9);
    EXPECT_NEAR(holder(m)->height(), 194, 1e-9);
    EXPECT_EQ(m->_textMiniAd, panelOf->_imagesMiniAd[static_cast<std::size_t>(first)].link);
    // Nothing changes before the delay is up.
    EXPECT_EQ(sequence(m, 1, 1999), std::vector<int>{first});
    // This completes the 2000 ms of the first interval, so the first change falls exactly here.
    // The later samples are 2000 ms apart and each lands on a tick.
    wait(1);
    std::vector<int> expected;
    // The order wraps round: starting from picture 2, the four ticks give 0, 1, 2, 0.
    for (int k = 1; k <= 4; ++k) expected.push_back((first + k) % 3);
    EXPECT_EQ(std::vector<int>{shown(m)}, std::vector<int>{expected[0]});
    EXPECT_EQ(sequence(m, 3, 2000), (std::vector<int>{expected[1], expected[2], expected[3]}));
    EXPECT_NEAR(holder(m)->width(), 254, 1e-9);
    EXPECT_NEAR(holder(m)->height(), 194, 1e-9);
}

TEST_F(MiniAd, ReadyWithOnePictureShowsItForGood) {
    feed(1, 1, true);
    _mobileSmallAd_30* m = showScreen();
    const pf::Picture* first = m->newAD.get();
    EXPECT_EQ(shown(m), 0);
    EXPECT_EQ(sequence(m, 3, 1000), (std::vector<int>{0, 0, 0}));
    // The same object, not just the same image: the ticks must not build the picture anew.
    EXPECT_EQ(m->newAD.get(), first);
}

TEST_F(MiniAd, ReadyLaterShowsTheSecondPictureAtTheFirstTickAfter) {
    feed(3, 1, false);
    _mobileSmallAd_30* m = showScreen();
    ASSERT_NE(m->_timer, nullptr);
    EXPECT_TRUE(m->_timer->running());
    EXPECT_EQ(sequence(m, 2, 1000), (std::vector<int>{-1, -1}));
    becomeReady();
    // The pictures became ready at 2000 ms, just after a tick. At 2500 ms nothing shows yet; the
    // tick at 3000 ms brings picture 1, and the samples at 4500 and 5500 ms see pictures 2 and 0.
    wait(500);
    EXPECT_EQ(shown(m), -1);
    EXPECT_EQ(sequence(m, 2, 500), (std::vector<int>{1, 1}));
    EXPECT_EQ(sequence(m, 2, 1000), (std::vector<int>{2, 0}));
}

TEST_F(MiniAd, ReadyLaterWithOnePictureNeverShows) {
    feed(1, 1, false);
    _mobileSmallAd_30* m = showScreen();
    becomeReady();
    EXPECT_EQ(sequence(m, 3, 1000), (std::vector<int>{-1, -1, -1}));
}

TEST_F(MiniAd, ATapOpensTheLinkOfThePictureOnShow) {
    feed(2, 1, true);
    // A link that Links::allowed refuses. The two rounds, one tick apart, tap both pictures in
    // whichever order the random start gives, so only the link of picture 0 may be opened.
    panelOf->_imagesMiniAd[1].link = "file:///etc/passwd";
    _mobileSmallAd_30* m = showScreen();
    std::vector<std::string> expected;
    for (int round = 0; round < 2; ++round) {
        const auto& link = panelOf->_imagesMiniAd[static_cast<std::size_t>(shown(m))].link;
        if (pf::Links::allowed(link)) expected.push_back(link);
        click(holder(m)->getChildAt(0));
        wait(1000);
    }
    EXPECT_EQ(links.opened, expected);
    EXPECT_EQ(links.opened, std::vector<std::string>{"https://store.example.invalid/mini0"});
    EXPECT_TRUE(holder(m)->buttonMode);
}

TEST_F(MiniAd, LeavingTheStageStopsTheRotation) {
    feed(3, 1, true);
    _mobileSmallAd_30* m = showScreen();
    const int before = shown(m);
    app->stage().removeChild(screen.get());
    EXPECT_FALSE(m->_timer->running());
    // The last picture stays in the holder, but off the stage it neither changes nor reacts to a
    // tap.
    EXPECT_EQ(sequence(m, 3, 1000), (std::vector<int>{before, before, before}));
    click(holder(m)->getChildAt(0));
    EXPECT_TRUE(links.opened.empty());
}

TEST_F(MiniAd, RotationIntervals) {
    struct Case {
        int delay;
        std::optional<double> ms;
    };
    // Seconds become milliseconds, zero becomes one frame at 30 frames a second (about 33.3 ms),
    // and a negative delay gives no interval at all.
    for (const Case& c : {Case{5, 5000.0}, Case{1, 1000.0}, Case{0, 1000.0 / 30}, Case{-3, std::nullopt}})
        EXPECT_EQ(_mobileSmallAd_30::rotationIntervalMs(c.delay), c.ms) << c.delay;
}

TEST_F(MiniAd, ADelayOfZeroTurnsOnceAFrameAndANegativeOneNever) {
    feed(3, 0, true);
    _mobileSmallAd_30* fast = showScreen();
    const int first = shown(fast);
    EXPECT_EQ(sequence(fast, 2, 1000.0 / 30), (std::vector<int>{(first + 1) % 3, (first + 2) % 3}));
    app->stage().removeChild(screen.get());
    // The new delay is given to a fresh clip on a new screen, after the first screen has left the
    // stage.
    panelOf->_delayMiniAds = -1;
    _mobileSmallAd_30* never = showScreen();
    const int still = shown(never);
    EXPECT_FALSE(never->_timer->running());
    EXPECT_EQ(sequence(never, 2, 1000), (std::vector<int>{still, still}));
}

}  // namespace
}  // namespace tractor::testing
