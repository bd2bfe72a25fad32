#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "code/GameClasses.h"
#include "code/Main.h"
#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/backend/headless/LinkRecorder.h"
#include "platform/backend/headless/MemoryStore.h"
#include "tests/RaceHarness.h"

namespace tractor::testing {

/// The garage and the level select as the art lays them out, reduced to what the screens
/// use: four tractor clips with padlocks, ten tiles with padlocks and markers, the buttons.
inline std::string menuCatalogue() {
    std::string xml = R"(<library>
  <symbol name="socialButton" class="facebook_29"><rect width="40" height="40" color="#3355aa"/></symbol>
  <symbol name="Select" class="Select">
)";
    for (int k = 0; k < 4; ++k) {
        xml += "    <clip name=\"truck" + std::to_string(k) + "\" x=\"" + std::to_string(10 * k) +
               R"(" frames="4" stop="true">
      <frame n="1" to="4"><clip name="lacat" frames="4" stop="true"/></frame>
    </clip>
)";
    }
    xml += R"(    <button name="prevBtn"/><button name="nextBtn"/><button name="playSelect"/>
    <button name="playDisabled"/><button name="moreg"/>
    <instance name="facebook_btn" symbol="socialButton"/>
  </symbol>
  <symbol name="SelectLevel" class="SelectLevel">
    <clip name="container">
)";
    for (int n = 1; n <= 10; ++n) {
        xml += "      <clip name=\"level" + std::to_string(n) + R"(" frames="10" stop="true" hand="true">
        <clip name="lacat" frames="10" stop="true"/><clip name="current"/>
      </clip>
)";
    }
    return xml + R"(    </clip>
    <button name="playSelectLvl"/><button name="moreg"/>
    <instance name="facebook_btn" symbol="socialButton"/>
  </symbol>
</library>
)";
}

/// The real root clip with an in-memory store and a link recorder, on the race library
/// plus the menu screens. start() runs the one-time set-up, which loads the store.
class MenuHarness : public ::testing::Test {
protected:
    void start() {
        root.reset();
        app.reset();
        backend = std::make_unique<pf::HeadlessBackend>(1920, 1080);
        audio = std::make_unique<pf::HeadlessAudio>([b = backend.get()] { return b->nowMs(); });
        app = std::make_unique<pf::Application>(*backend, "/nonexistent", 1);
        app->drawFrames = false;
        app->setAudio(audio.get());
        ASSERT_TRUE(app->library().loadCatalogueText(raceCatalogue()));
        ASSERT_TRUE(app->library().loadCatalogueText(menuCatalogue()));
        GameServices services;
        services.store = store;
        services.links = &links;
        services.audio = audio.get();
        services.ads = ads;
        registerGameClasses(*app, services);
        root = app->library().createAs<Main>("Main");
        ASSERT_TRUE(root);
        app->stage().addChild(root);
        root->gotoAndStop(3);
    }

    void TearDown() override {
        if (root && root->_world) root->resetLevel();
        Main::resetKeys();
    }

    /// Dispatches a click to a descendant of a screen, as a press of the player would.
    static void press(const std::shared_ptr<pf::DisplayObject>& screen, const std::string& path) {
        pf::DisplayObject* b = find(screen, path);
        ASSERT_NE(b, nullptr) << path;
        pf::MouseEvent click(pf::EventType::CLICK, 0, 0);
        b->dispatchEvent(click);
    }
    static pf::DisplayObject* find(const std::shared_ptr<pf::DisplayObject>& screen,
                                   const std::string& path) {
        auto* c = dynamic_cast<pf::Container*>(screen.get());
        return c ? c->child(path) : nullptr;
    }
    static bool shown(const std::shared_ptr<pf::DisplayObject>& screen, const std::string& path) {
        pf::DisplayObject* o = find(screen, path);
        return o && o->visible;
    }

    pf::MemoryStore memory;
    pf::Store* store = &memory;
    pf::LinkRecorder links;
    /// The ad service the game is given; set it before start() (none: no ads).
    pf::Ads* ads = nullptr;
    std::unique_ptr<pf::HeadlessBackend> backend;
    std::unique_ptr<pf::HeadlessAudio> audio;
    std::unique_ptr<pf::Application> app;
    std::shared_ptr<Main> root;
};

}  // namespace tractor::testing
