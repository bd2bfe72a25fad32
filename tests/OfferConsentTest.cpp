// The offers from the internet on the real game: the device variants fetch the promotion
// feed at start as they always have; the desktop fetches nothing until the player turns
// the title's switch on, keeps the choice, and --offline neither asks nor fetches.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "app/ScriptRunner.h"
#include "code/shell/Main.h"
#include "platform/backend/headless/MemoryStore.h"
#include "tests/PromoHarness.h"
#include "tests/RealGame.h"

namespace tractor::testing {
namespace {

using Policy = OfferConsent::Policy;

class OfferConsentTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(server.running());
        pf::CurlHttp::Options options;
        options.maxTimeoutMs = 1500;
        http = std::make_unique<LocalPromoHttp>(server.base(), options);
    }

    /// The shipped game on the title, its offers as policy says (none: as on a device).
    void start(std::optional<Policy> policy) {
        GameServices services;
        services.http = http.get();
        services.store = &store;
        if (policy) {
            offers.policy = *policy;
            offers.playerAllows = false;
            services.offers = &offers;
        }
        game = std::make_unique<RealGame>(1280, 720, services);
        ASSERT_TRUE(game->loaded) << game->error();
        game->frames(420);
        ASSERT_TRUE(game->root->getChildByName("TitleScreen"));
    }
    pf::Clip* offersSwitch() const {
        auto* title = dynamic_cast<pf::Container*>(game->root->titleScreen().get());
        return title ? dynamic_cast<pf::Clip*>(title->child("offersBtn")) : nullptr;
    }
    void pressSwitch() {
        tapCentre(game->app, game->backend, *offersSwitch());
        game->frames(2);
    }
    bool feedAsked() const {
        for (const auto& url : http->requested) {
            if (url.find("/reclm/mobilegames.xml?") != std::string::npos) return true;
        }
        return false;
    }

    LocalHttpServer server;
    std::unique_ptr<LocalPromoHttp> http;
    pf::MemoryStore store;
    OfferConsent offers;
    std::unique_ptr<RealGame> game;
};

TEST_F(OfferConsentTest, DeviceVariantsFetchTheFeedAtStartWithNoSwitch) {
    start(std::nullopt);
    EXPECT_TRUE(feedAsked());
    ASSERT_NE(offersSwitch(), nullptr);
    EXPECT_FALSE(offersSwitch()->visible);
}

TEST_F(OfferConsentTest, TheDesktopAsksFirstAndKeepsTheAnswer) {
    start(Policy::askPlayer);
    ASSERT_NE(offersSwitch(), nullptr);
    EXPECT_TRUE(offersSwitch()->visible);
    EXPECT_EQ(offersSwitch()->currentFrame(), 2) << "off until the player allows it";
    EXPECT_TRUE(http->requested.empty()) << "no contact before the player allows it: " << http->requested[0];

    pressSwitch();
    EXPECT_EQ(offersSwitch()->currentFrame(), 1);
    EXPECT_TRUE(feedAsked()) << "turned on: the feed is fetched at once";
    EXPECT_TRUE(game->root->bigAdContainer->visible);

    // The next start remembers it and fetches without asking again.
    game.reset();
    http->requested.clear();
    start(Policy::askPlayer);
    EXPECT_EQ(offersSwitch()->currentFrame(), 1);
    EXPECT_TRUE(feedAsked());

    pressSwitch();
    EXPECT_EQ(offersSwitch()->currentFrame(), 2);
    EXPECT_FALSE(game->root->bigAdContainer->visible) << "turned off: the panel goes out of sight";
    game.reset();
    http->requested.clear();
    start(Policy::askPlayer);
    EXPECT_TRUE(http->requested.empty());
}

TEST_F(OfferConsentTest, OfflineNeitherAsksNorFetches) {
    // Even a player who allowed it before.
    start(Policy::askPlayer);
    pressSwitch();
    game.reset();
    http->requested.clear();

    start(Policy::never);
    EXPECT_FALSE(offersSwitch()->visible);
    pressSwitch();
    game->frames(30);
    EXPECT_TRUE(http->requested.empty());
}

}  // namespace
}  // namespace tractor::testing
