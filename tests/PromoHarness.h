#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "app/HeadlessGame.h"
#include "app/ScriptRunner.h"
#include "clips/BigAdContainerHolder_6.h"
#include "clips/_mobileSmallAd_30.h"
#include "code/hosts/StageHost.h"
#include "code/shell/Main.h"
#include "platform/backend/curl/CurlHttp.h"
#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/backend/headless/LinkRecorder.h"
#include "tests/LocalHttpServer.h"

namespace tractor::testing {

/// The promotion symbols as the art lays them out, with plain rectangles for pictures,
/// and a screen that carries a mini ad.
inline std::string promoCatalogue() {
    return R"(<library>
  <symbol name="BigAdContainerHolder" class="BigAdContainerHolder_6">
    <clip name="bg" x="100" y="62"><rect width="500" height="400" color="#224422"/></clip>
    <clip name="container" x="125" y="87"><clip name="ad"/></clip>
    <clip name="openBtn" x="702" y="197" hand="true"><rect width="40" height="120" color="#ffaa00"/></clip>
    <clip name="closeBtn" x="592" y="70" frames="2" stop="true" hand="true">
      <frame n="1"><rect width="40" height="40" color="#aa0000"/></frame>
      <frame n="2"><rect width="40" height="40" color="#ff0000"/></frame>
    </clip>
  </symbol>
  <symbol name="mobileBigAd">
    <instance name="container" symbol="BigAdContainerHolder" x="-2000" y="0"/>
  </symbol>
  <symbol name="mobileSmallAd" class="_mobileSmallAd_30">
    <clip name="adHolder"/>
    <clip name="frame"><rect x="-8" y="-8" width="270" height="210" color="#ffffff"/></clip>
  </symbol>
  <symbol name="AdScreen"><instance name="miniAd" symbol="mobileSmallAd" x="400" y="250"/></symbol>
</library>
)";
}

/// Network GETs through libcurl to a local server: addresses on the build's promotion
/// server go to the local one instead. Counts the requests whose answer is still owed.
class LocalPromoHttp : public pf::Http {
public:
    LocalPromoHttp(std::string localBase, pf::CurlHttp::Options options)
        : curl_(options), localBase_(std::move(localBase)) {}

    Id get(Request request, Completion done) override {
        requested.push_back(request.url);
        if (request.url.rfind(Main::FEED_BASE_URL, 0) == 0)
            request.url = localBase_ + request.url.substr(Main::FEED_BASE_URL.size());
        auto id = std::make_shared<Id>(0);
        *id = curl_.get(std::move(request), [this, id, done = std::move(done)](pf::HttpResponse& r) {
            owed_.erase(*id);
            if (done) done(r);
        });
        owed_.insert(*id);
        return *id;
    }
    void cancel(Id id) override {
        owed_.erase(id);
        curl_.cancel(id);
    }
    void deliver() override { curl_.deliver(); }

    std::vector<std::string> requested;
    std::size_t owed() const { return owed_.size(); }

private:
    pf::CurlHttp curl_;
    std::string localBase_;
    std::set<Id> owed_;
};

/// What the panel reads of a 16:9 game's root on its stage: the stage metrics, and nothing more.
class WideStageRoot : public pf::Container, public StageHost {
public:
    WideStageRoot() {
        metrics_.STAGEWIDTHScale = 933;
        metrics_.STAGEHEIGHTScale = 1080;
        metrics_.STAGEOFFSETTO0 = -116;
    }
    const StageMetrics& stageMetrics() const override { return metrics_; }
    /// The screen taking another shape, as a resize leaves the game's metrics.
    StageMetrics& metrics() { return metrics_; }

private:
    StageMetrics metrics_;
};

/// A headless 16:9 game with the promotion symbols, the network going to a local server,
/// and links recorded.
class PromoHarness : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(server.running());
        pf::CurlHttp::Options options;
        options.maxTimeoutMs = 1500;
        http = std::make_unique<LocalPromoHttp>(server.base(), options);
        game = std::make_unique<HeadlessGame>(1920, 1080, "/nonexistent", 7);
        backend = &game->backend;
        app = &game->app;
        app->setHttp(http.get());
        ASSERT_TRUE(game->readLibrary({promoCatalogue()})) << game->error();
        wideRoot = std::make_shared<WideStageRoot>();
        app->stage().addChild(wideRoot);
    }

    /// Creates the promotion container on the stage, as the title does at start-up. With
    /// network false the panel fetches nothing.
    BigAdContainerHolder_6* startPanel(bool network = true) {
        GameServices services;
        services.http = network ? http.get() : nullptr;
        services.links = &links;
        game->registerClasses(services);
        bigAdContainer = app->library().create(PromoPanel::name);
        bigAdContainer->name = PromoPanel::name;
        app->stage().addChild(bigAdContainer);
        return panel();
    }
    BigAdContainerHolder_6* panel() const {
        auto* holder = dynamic_cast<pf::Container*>(bigAdContainer.get());
        return holder ? holder->childAs<BigAdContainerHolder_6>("container") : nullptr;
    }

    /// Runs frames until the condition holds, for ten seconds of real time at most.
    bool runUntil(const std::function<bool()>& done) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!done()) {
            if (std::chrono::steady_clock::now() > until) return false;
            frame();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }
    /// Runs frames until every request has been answered (or has failed).
    bool settle() {
        return runUntil([this] { return !http->requested.empty() && http->owed() == 0; });
    }
    void frame() {
        backend->advanceFrame();
        app->runFrame();
    }
    /// Lets ms pass on the game's clock and runs one frame.
    void wait(double ms) {
        backend->advance(ms);
        app->runFrame();
    }

    /// A player's tap at the centre of what is pressed; whatever lies over it takes the tap.
    void click(pf::DisplayObject* target) {
        ASSERT_NE(target, nullptr);
        tapCentre(*app, *backend, *target);
    }

    LocalHttpServer server;
    std::unique_ptr<LocalPromoHttp> http;
    /// Before the game, which its clips reach while they live.
    pf::LinkRecorder links;
    std::unique_ptr<HeadlessGame> game;
    std::shared_ptr<WideStageRoot> wideRoot;
    pf::HeadlessBackend* backend = nullptr;
    pf::Application* app = nullptr;
    /// The promotion container startPanel put on the stage.
    std::shared_ptr<pf::DisplayObject> bigAdContainer;
};

}  // namespace tractor::testing
