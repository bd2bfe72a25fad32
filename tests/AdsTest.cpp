/*
 * Drives the real game against a fake ad service that records its calls, and checks when the
 * banner and the interstitial are asked for, shown, hidden and released. AdsGame holds the service
 * and shortcuts to a paused, running or lost race; several parameterized fixtures add a table of
 * cases to it. The checks compare the service's record with the game's own adsExiste flag, which
 * must be false for a banner request to reach the service. Start-up already shows the banner once,
 * so the showBanner totals begin at one.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "code/shell/Main.h"
#include "platform/backend/headless/HeadlessAds.h"
#include "tests/CaseNames.h"
#include "tests/MenuHarness.h"
#include "tests/RaceHarness.h"

namespace tractor {
namespace {

using Calls = std::vector<std::string>;

/// The real game on a device the ad service supports, stopped on its first title.
class AdsGame : public testing::RaceHarness {
public:
    // Set in the constructor, which GoogleTest runs before SetUp, so the service is in place for
    // the game's start-up calls.
    AdsGame() { ads = &service; }

    Main& game() { return *root; }
    using RaceHarness::frames;
    using RaceHarness::press;

    void backKey() {
        pf::InputEvent e{pf::InputEvent::Kind::KeyDown};
        e.keyCode = pf::Keyboard::BACK;
        backend->inject(e);
        app->runFrame();
    }
    /// Plays through every menu screen into the race, past its count-down, and pauses it.
    void pausedThroughTheMenus() {
        press(root->titleScreen(), "playTitle");
        press(root->instructionScreen(), "playInstr");
        press(root->selectScreen(), "playSelect");
        press(root->selectLevelScreen(), "playSelectLvl");
        frames(121);
        press(root->interfata(), "pauseBtn");
    }
    // Starts a race without going through the menus. A failed assertion here leaves only this
    // helper, not the calling test.
    void raceRunning() {
        root->initiateGame(1);
        frames(121);
        ASSERT_TRUE(root->race()->start);
    }
    // Sets the result by hand and opens the result screen, so no race has to be driven to its end.
    void lose() {
        root->result = "lost";
        root->showResults();
    }
    /// The calls made since `from` calls had been made.
    Calls callsSince(std::size_t from) const {
        return Calls(service.calls.begin() + from, service.calls.end());
    }

    pf::HeadlessAds service;
};

TEST_F(AdsGame, StartUpGivesTheDeviceUnitsSubscribesBothEventsAndShowsTheBanner) {
    // Support is asked for twice: once before the units are handed over and once by the banner
    // request itself.
    EXPECT_EQ(service.calls, (Calls{"isSupported", "setKeys", "isSupported", "showBanner"}));
    const auto [banner, interstitial] = GameAds::adUnitIds(Main::TYPE_DEVICE);
    EXPECT_EQ(service.bannerId, banner);
    EXPECT_EQ(service.interstitialId, interstitial);
    EXPECT_TRUE(service.hasEventListener(pf::Ads::INTERSTITIAL_RECEIVED));
    EXPECT_TRUE(service.hasEventListener(pf::Ads::LEFT_APPLICATION));
    EXPECT_TRUE(root->gameAds().adsExiste);
    EXPECT_TRUE(service.bannerUp);
}

// Four of the five presses on the way to the pause ask for the banner, and addAds() asks again.
// With adsExiste true since start-up, none of them reaches the service.
TEST_F(AdsGame, RequestsWhileTheBannerIsUpShowItNoMore) {
    pausedThroughTheMenus();
    root->addAds();
    EXPECT_EQ(service.count("showBanner"), 1);
    EXPECT_EQ(service.count("hideBanner"), 0);
    EXPECT_TRUE(root->gameAds().adsExiste);
}

struct UnitCase {
    const char* what;
    std::string typeDevice;
    bool android;
};

class AdUnitsByDevice : public ::testing::TestWithParam<UnitCase> {};

TEST_P(AdUnitsByDevice, PicksTheVariantsPair) {
    const UnitCase& c = GetParam();
    const auto ids = GameAds::adUnitIds(c.typeDevice);
    if (c.android) {
        EXPECT_EQ(ids, std::make_pair(Main::ANDROID_BANNER_ID, Main::ANDROID_INTERSTITIAL_ID));
    } else {
        EXPECT_EQ(ids, std::make_pair(Main::iOS_BANNER_ID, Main::iOS_INTERSTITIAL_ID));
    }
    // Four distinct units, so a swapped pair or a mixed-up variant shows.
    EXPECT_NE(ids.first, ids.second);
    EXPECT_NE(GameAds::adUnitIds(Main::ANDROID_DEVICE), GameAds::adUnitIds(Main::iOS_DEVICE));
}

// The match is exact: "Android" with a capital is not "android" and gets the iOS pair.
INSTANTIATE_TEST_SUITE_P(Variants, AdUnitsByDevice,
                         ::testing::Values(UnitCase{"android build", "android", true},
                                           UnitCase{"ios build", "ios", false},
                                           UnitCase{"any other value", "Android", false}),
                         testnames::ByField<&UnitCase::what>());

/// A screen's button, reached from the title with the banner hidden (as after a result
/// screen), and whether pressing it asks for the banner.
struct RequestCase {
    const char* what;
    std::function<std::shared_ptr<pf::DisplayObject>(AdsGame&)> reach;
    const char* button;
    bool requests;
};

// AdsGame already is a GoogleTest fixture, so only the parameter interface is added; TestWithParam
// would bring in a second Test base.
class BannerRequests : public AdsGame, public ::testing::WithParamInterface<RequestCase> {};

TEST_P(BannerRequests, AskForTheBannerOnlyWhereTheFlowSays) {
    const RequestCase& c = GetParam();
    auto screen = c.reach(*this);
    ASSERT_TRUE(screen);
    // Both flags are cleared after the way to the screen, which may itself ask for the banner.
    // Left true, adsExiste would swallow the request, and a button that asks would look like one
    // that does not.
    root->gameAds().adsExiste = false;
    service.bannerUp = false;
    const int shown = service.count("showBanner");
    press(screen, c.button);
    EXPECT_EQ(service.count("showBanner") - shown, c.requests ? 1 : 0);
    EXPECT_EQ(root->gameAds().adsExiste, c.requests);
    EXPECT_EQ(service.bannerUp, c.requests);
}

INSTANTIATE_TEST_SUITE_P(
    Buttons, BannerRequests,
    ::testing::Values(
        RequestCase{"title play", [](AdsGame& g) { return g.game().titleScreen(); }, "playTitle", false},
        RequestCase{"title more games", [](AdsGame& g) { return g.game().titleScreen(); }, "moreg", false},
        RequestCase{"instructions play",
                    [](AdsGame& g) {
                        g.press(g.game().titleScreen(), "playTitle");
                        return g.game().instructionScreen();
                    },
                    "playInstr", true},
        RequestCase{"garage play",
                    [](AdsGame& g) {
                        g.game().showSelect();
                        return g.game().selectScreen();
                    },
                    "playSelect", true},
        RequestCase{"level select play",
                    [](AdsGame& g) {
                        g.game().showLevelSelect();
                        return g.game().selectLevelScreen();
                    },
                    "playSelectLvl", true},
        RequestCase{"pausing",
                    [](AdsGame& g) {
                        g.raceRunning();
                        return g.game().interfata();
                    },
                    "pauseBtn", true},
        RequestCase{"race restart",
                    [](AdsGame& g) {
                        g.raceRunning();
                        return g.game().interfata();
                    },
                    "resetb", false},
        RequestCase{"pause panel menu",
                    [](AdsGame& g) {
                        // Pausing asks for the banner too, but that happens before the flags are
                        // cleared and the count is taken, so only menuBtn is measured.
                        g.raceRunning();
                        g.press(g.game().interfata(), "pauseBtn");
                        return g.game().interfata();
                    },
                    "chenarPauza.menuBtn", false},
        RequestCase{"exit popup no",
                    [](AdsGame& g) {
                        g.backKey();
                        return g.game().exitScreen();
                    },
                    "noBtn", false}),
    testnames::ByField<&RequestCase::what>());

// One way off a result screen: the result and level that choose the screen, and the button that
// leaves it.
struct ResultCase {
    const char* what;
    const char* result;
    double level;
    const char* leaveBy;
};

class BannerAroundResults : public AdsGame, public ::testing::WithParamInterface<ResultCase> {};

TEST_P(BannerAroundResults, HiddenOnceOnTheResultScreenAndShownAgainOnLeaving) {
    const ResultCase& c = GetParam();
    // The level decides between the two win screens: 4 offers nextLevel, while 10 is the last and
    // offers playAgain.
    root->currentLevel() = c.level;
    root->selectableLevel() = c.level;
    root->result = c.result;
    root->showResults();
    EXPECT_EQ(service.count("hideBanner"), 1);
    EXPECT_FALSE(root->gameAds().adsExiste);
    EXPECT_FALSE(service.bannerUp);

    // The result screen is the topmost child. It is taken by position because each case opens a
    // different one.
    auto* screen = dynamic_cast<pf::Container*>(root->getChildAt(root->numChildren() - 1));
    ASSERT_TRUE(screen);
    pf::MouseEvent click(pf::EventType::CLICK, 0, 0);
    screen->getChildByName(c.leaveBy)->dispatchEvent(click);
    // The change of screen is carried out once the click is over.
    root->screens().applyPending();
    // Start-up made the first showBanner and leaving the screen the second, while the hide count
    // stays at one.
    EXPECT_EQ(service.count("showBanner"), 2);
    EXPECT_EQ(service.count("hideBanner"), 1);
    EXPECT_TRUE(root->gameAds().adsExiste);
    EXPECT_TRUE(service.bannerUp);
}

INSTANTIATE_TEST_SUITE_P(Screens, BannerAroundResults,
                         ::testing::Values(ResultCase{"lost then restart", "lost", 4, "restart"},
                                           ResultCase{"win then next level", "win", 4, "nextLevel"},
                                           ResultCase{"last win then play again", "win", 10, "playAgain"}),
                         testnames::ByField<&ResultCase::what>());

// The calls are the whole sequence in order, from hiding the banner to showing or loading the
// interstitial.
struct InterstitialCase {
    const char* what;
    bool ready;
    Calls calls;
};

class InterstitialOnResults : public AdsGame, public ::testing::WithParamInterface<InterstitialCase> {};

TEST_P(InterstitialOnResults, ShowsAReadyOneElseFetchesOne) {
    const InterstitialCase& c = GetParam();
    service.interstitialReady = c.ready;
    const std::size_t before = service.calls.size();
    lose();
    EXPECT_EQ(callsSince(before), c.calls);
}

INSTANTIATE_TEST_SUITE_P(
    Readiness, InterstitialOnResults,
    ::testing::Values(
        InterstitialCase{
            "none ready", false, {"hideBanner", "isSupported", "isInterstitialReady", "loadInterstitial"}},
        InterstitialCase{
            "one ready", true, {"hideBanner", "isSupported", "isInterstitialReady", "showInterstitial"}}),
    testnames::ByField<&InterstitialCase::what>());

// The ad asked for on the result screen arrives 30 frames into the next race and is shown at once,
// with the race's screen still in place beneath it.
TEST_F(AdsGame, AnInterstitialArrivingDuringTheNextRaceIsShownOverIt) {
    lose();
    ASSERT_EQ(service.count("loadInterstitial"), 1);
    press(root->lostScreen(), "restart");
    frames(30);
    EXPECT_EQ(service.count("showInterstitial"), 0);
    service.raiseInterstitialReceived();
    EXPECT_EQ(service.count("showInterstitial"), 1);
    EXPECT_TRUE(onScreen("Interfata"));
    EXPECT_TRUE(root->gameAds().adsExiste);
}

// No received event is raised between the two losses, so the second result screen must make a load
// request of its own.
TEST_F(AdsGame, NoArrivalMeansTheNextResultScreenAsksAgain) {
    lose();
    press(root->lostScreen(), "restart");
    lose();
    EXPECT_EQ(service.count("loadInterstitial"), 2);
    EXPECT_EQ(service.count("showInterstitial"), 0);
}

TEST_F(AdsGame, BackKeyOnAResultScreenShowsTheBannerAndTheNextResultHidesIt) {
    lose();
    backKey();
    EXPECT_EQ(service.count("showBanner"), 2);
    EXPECT_TRUE(root->gameAds().adsExiste);
    // The exit screen is up by now, which is why this press changes nothing and noBtn is pressed
    // there next.
    backKey();
    EXPECT_EQ(service.count("showBanner"), 2) << "a second press is swallowed";
    press(root->exitScreen(), "noBtn");
    lose();
    EXPECT_EQ(service.count("hideBanner"), 2);
    EXPECT_FALSE(root->gameAds().adsExiste);
}

TEST_F(AdsGame, LeavingThroughAnInterstitialReleasesTheServiceAndLaterRequestsGoOn) {
    lose();
    service.raiseInterstitialReceived();
    // Taken after the interstitial is shown, so the list starts with what leaving the application
    // causes.
    const std::size_t before = service.calls.size();
    service.raiseLeftApplication();
    EXPECT_EQ(callsSince(before), Calls{"dispose"});
    EXPECT_FALSE(root->gameAds().adsExiste);
    press(root->lostScreen(), "restart");
    // The same starting point is used, so dispose heads the list again. The cleared adsExiste is
    // what lets the new request through.
    EXPECT_EQ(callsSince(before), (Calls{"dispose", "isSupported", "showBanner"}));
}

/// The same game on a device the service cannot run on.
class AdsUnsupported : public AdsGame {
public:
    // The base constructor has already handed the service over; support is still withdrawn before
    // SetUp runs.
    AdsUnsupported() { service.supported = false; }
};

TEST_F(AdsUnsupported, EveryStepStopsAtTheSupportTest) {
    pausedThroughTheMenus();
    backKey();
    press(root->exitScreen(), "noBtn");
    lose();
    press(root->lostScreen(), "restart");
    // No listener was added, so both events go unheard and cause no calls.
    service.raiseInterstitialReceived();
    service.raiseLeftApplication();

    // An empty list would also pass the comparison below, so at least one call is required first.
    EXPECT_FALSE(service.calls.empty());
    EXPECT_EQ(service.calls, Calls(service.calls.size(), "isSupported"));
    EXPECT_FALSE(service.hasEventListener(pf::Ads::INTERSTITIAL_RECEIVED));
    EXPECT_FALSE(service.hasEventListener(pf::Ads::LEFT_APPLICATION));
    EXPECT_FALSE(root->gameAds().adsExiste);
}

// Built on the menu harness, where the test starts the game itself and can set ads before it does.
class AdsLevelTiles : public testing::MenuHarness {
protected:
    pf::HeadlessAds service;
};

TEST_F(AdsLevelTiles, ATileStartsTheRaceWithoutABannerRequest) {
    ads = &service;
    start();
    // With adsExiste false, a banner request would reach the service and raise the count above 1,
    // so an unwanted one cannot go unnoticed.
    root->gameAds().adsExiste = false;
    root->showLevelSelect();
    press(root->selectLevelScreen(), "container.level1");
    ASSERT_TRUE(root->race());
    EXPECT_EQ(service.count("showBanner"), 1) << "only the title's";
    EXPECT_FALSE(root->gameAds().adsExiste);
}

}  // namespace
}  // namespace tractor
