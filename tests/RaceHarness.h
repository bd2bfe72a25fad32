#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <string>

#include "app/HeadlessGame.h"
#include "app/ScriptRunner.h"
#include "code/race/Race.h"
#include "code/shell/Main.h"
#include "platform/display/TextField.h"

namespace tractor::testing {

/// A small library for driving whole races headless: the screens with the buttons and
/// fields the shell uses, six tractor templates and ten plain level clips. Symbols the
/// game builds in code take precedence over these.
inline std::string raceCatalogue() {
    // Buttons have a size and a place, so that a press lands on them through the hit test;
    // the race display is layered as the art: the pause panel's dim lies over the HUD, all
    // but the pause button, and the exit popup's over everything.
    auto button = [](const std::string& name, int x, int y) {
        return "<button name=\"" + name + "\" x=\"" + std::to_string(x) + "\" y=\"" + std::to_string(y) +
               R"("><rect x="-20" y="-20" width="40" height="40" color="#888888"/></button>)";
    };
    const std::string dim =
        R"(<rect x="-175" y="-40" width="1050" height="605" color="#000000" alpha="0.5"/>)";
    std::string xml = R"(<library>
  <symbol name="Main" class="Main" frames="3" stop="true"/>
  <symbol name="mobileBigAd"/>
)";
    auto symbol = [&xml](const std::string& name, const std::string& content) {
        xml += "  <symbol name=\"" + name + "\">" + content + "</symbol>\n";
    };
    const std::string moreg = button("moreg", 600, 30);
    symbol("TitleScreen", button("playTitle", 350, 300) + moreg);
    symbol("Instructions", button("playInstr", 350, 300) + moreg);
    symbol("Select", button("playSelect", 350, 300) + moreg);
    symbol("SelectLevel", button("playSelectLvl", 350, 300) + moreg);
    symbol("Win", button("nextLevel", 350, 300) + moreg + R"(<text name="time" width="200" height="40"/>)");
    symbol(
        "Lost",
        button("restart", 350, 300) + moreg +
            R"(<text name="mesaj" width="500" height="40"/>)"
            R"(<text name="reached" width="250" height="40"/><text name="best" width="250" height="40"/>)");
    symbol("Congratulations", button("playAgain", 350, 300) + moreg);
    symbol("HarvestCongratulations", button("playAgain", 350, 300) + moreg);
    symbol("ExitPopup", dim + button("yesBtn", 262, 300) + button("noBtn", 432, 300));
    const std::string hudParts = R"(
    <text name="level" width="100" height="30"/>
    <text name="time" width="100" height="30"/>
    <text name="life" width="100" height="30"/>
    <clip name="soundBtn" x="566" y="30" frames="2" stop="true" hand="true">
      <rect x="-20" y="-20" width="40" height="40" color="#888888"/></clip>
    <instance name="counter" symbol="counter"/>)";
    const std::string pausePanel = "<clip name=\"chenarPauza\">" + dim + button("resumeBtn", 347, 245) +
                                   button("menuBtn", 347, 320) + "</clip>";
    symbol("Interfata", hudParts + button("moreg", 512, 30) + button("resetb", 620, 30) + pausePanel +
                            button("pauseBtn", 674, 30));
    xml += R"(  <symbol name="counter" class="counter" frames="121"/>
  <symbol name="ScreenControl" class="ScreenControl">
    <clip name="accPedal" x="588" y="-122" frames="2" stop="true"><rect width="100" height="100" color="#888888"/></clip>
    <clip name="backPedal" x="478" y="-122" frames="2" stop="true"><rect width="100" height="100" color="#888888"/></clip>
    <clip name="upPedal" x="120" y="-122" frames="2" stop="true"><rect width="100" height="100" color="#888888"/></clip>
    <clip name="downPedal" x="12" y="-122" frames="2" stop="true"><rect width="100" height="100" color="#888888"/></clip>
  </symbol>
)";
    for (int type = 0; type < 6; ++type) {
        xml += "  <symbol name=\"Bot" + std::to_string(type) + R"(">
    <marker name="p1" x="-30.4" y="-25"/><marker name="p2" x="-6.5" y="-25"/>
    <marker name="p3" x="40.4" y="1.5"/><marker name="p4" x="40.4" y="18.5"/>
    <marker name="p5" x="-30.4" y="18.5"/>
    <marker name="wheel1" x="-18.6" y="14"/><marker name="wheel2" x="27.4" y="18.5"/>
    <marker name="backJoint" x="-17.1" y="1.2"/><marker name="frontJoint" x="25.9" y="5.9"/>
  </symbol>
)";
    }
    for (int level = 1; level <= 20; ++level) {
        xml += "  <symbol name=\"Level" + std::to_string(level) +
               R"("><rect name="bg" width="3000" height="400" color="#336633"/>
    <marker name="carPosition" x="150" y="300"/></symbol>
)";
    }
    return xml + "</library>\n";
}

/// The real root clip on a headless 16:9 screen and the pieces it runs on, for the
/// harnesses that drive the whole game.
class GameHarness : public ::testing::Test {
protected:
    /// Makes a fresh game on the catalogues, given `services` plus the harness's audio and
    /// ads, and stops it on its title frame; the one-time set-up runs, which loads the store.
    void boot(GameServices services, std::initializer_list<std::string> catalogues) {
        shutDown();
        game = std::make_unique<HeadlessGame>(1920, 1080, "/nonexistent");
        backend = &game->backend;
        audio = &game->audio;
        app = &game->app;
        services.audio = audio;
        services.ads = ads;
        ASSERT_TRUE(game->boot(services, HeadlessGame::Start::title, catalogues)) << game->error();
        root = game->root;
    }

    /// The game goes, as when the program ends.
    void shutDown() {
        root.reset();
        game.reset();
        backend = nullptr;
        audio = nullptr;
        app = nullptr;
    }

    /// Presses a button of a screen the way the player would: a tap at its centre on the
    /// screen, which whatever lies over it takes instead.
    void press(const std::shared_ptr<pf::DisplayObject>& screen, const std::string& path) {
        auto* c = dynamic_cast<pf::Container*>(screen.get());
        ASSERT_NE(c, nullptr) << path;
        pf::DisplayObject* b = c->child(path);
        ASSERT_NE(b, nullptr) << path;
        tapCentre(*app, *backend, *b);
    }
    /// The topmost screen on the root clip.
    std::string topScreen() const {
        return root->numChildren() ? root->getChildAt(root->numChildren() - 1)->name : "";
    }

    void TearDown() override {
        // Leaves no race listening on the application the next test makes afresh.
        if (root && root->race()) root->resetLevel();
    }

    /// The ad service the game is given; set it before the game is made (none: no ads).
    pf::Ads* ads = nullptr;
    std::unique_ptr<HeadlessGame> game;
    pf::HeadlessBackend* backend = nullptr;
    /// Every sound keeps time on the backend's clock and lasts HeadlessAudio::defaultLength.
    pf::HeadlessAudio* audio = nullptr;
    pf::Application* app = nullptr;
    std::shared_ptr<Main> root;
};

/// The game on the race library, stopped on its title frame with the one-time set-up done.
class RaceHarness : public GameHarness {
protected:
    void SetUp() override {
        boot({}, {raceCatalogue()});
        if (HasFatalFailure()) return;
        ASSERT_TRUE(root->getChildByName("TitleScreen"));
    }

    void frames(int n) { game->frames(n); }

    static std::string text(const std::shared_ptr<pf::DisplayObject>& screen, const std::string& path) {
        auto* c = dynamic_cast<pf::Container*>(screen.get());
        auto* t = c ? c->childAs<pf::TextField>(path) : nullptr;
        return t ? t->text : "<no field " + path + ">";
    }

    bool onScreen(const std::string& name) const { return root->getChildByName(name) != nullptr; }
};

}  // namespace tractor::testing
