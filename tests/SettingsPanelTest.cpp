// The settings panel on the title: the language changes what is on view at once and is
// kept for the next run with the switches; the command line's language gives way to the
// player's pick.
#include <gtest/gtest.h>

#include <map>
#include <sstream>

#include "app/HeadlessGame.h"
#include "app/ScriptRunner.h"
#include "platform/backend/headless/MemoryStore.h"
#include "platform/display/TextField.h"

namespace tractor {
namespace {

const std::string assetDir = std::string(TRACTOR_BINARY_DIR) + "/assets";

class SettingsPanelGame : public ::testing::Test {
protected:
    std::unique_ptr<HeadlessGame> boot(const std::string& commandLineLanguage = "") {
        auto game = std::make_unique<HeadlessGame>(1280, 720, assetDir);
        GameServices services;
        services.store = &store;
        services.language = commandLineLanguage;
        EXPECT_TRUE(game->boot(services, HeadlessGame::Start::title)) << game->error();
        game->frames(2);
        return game;
    }
    static void play(HeadlessGame& game, const std::string& script) {
        ScriptRunner runner(game);
        std::istringstream lines(script);
        ASSERT_EQ(runner.run(lines), 0) << runner.error();
    }
    static std::string playLabel(HeadlessGame& game) {
        auto* title = dynamic_cast<pf::Container*>(game.root->titleScreen().get());
        auto* button = title ? dynamic_cast<pf::Container*>(title->child("playTitle")) : nullptr;
        if (!button) return "";
        for (const auto& kid : button->children())
            if (auto* t = dynamic_cast<pf::TextField*>(kid.get())) return t->text;
        return "";
    }
    pf::MemoryStore store;
};

TEST_F(SettingsPanelGame, ALanguagePickedShowsAtOnceAndComesBackNextRun) {
    {
        auto game = boot();
        EXPECT_EQ(playLabel(*game), "PLAY");
        // English, then Deutsch: the list runs in the order of the languages' codes.
        play(*game, "click settingsBtn\nwait 2\nclick langNext\nwait 2\n");
        EXPECT_EQ(playLabel(*game), "SPIELEN");
        EXPECT_EQ(game->root->settings().language, "de");
        play(*game, "click reducedMotionBtn\nwait 2\nclick closeSettings\nwait 2\n");
        EXPECT_TRUE(game->root->settings().reducedMotion);
    }
    auto again = boot();
    EXPECT_EQ(playLabel(*again), "SPIELEN");
    EXPECT_TRUE(again->root->settings().reducedMotion);
    EXPECT_FALSE(again->root->settings().vibration);
}

TEST_F(SettingsPanelGame, TheCommandLinesLanguageWinsUntilThePlayerPicksOne) {
    {
        auto game = boot();
        play(*game, "click settingsBtn\nwait 2\nclick langNext\nwait 2\n");
    }
    auto game = boot("fr");
    EXPECT_EQ(playLabel(*game), "JOUER");
    // Back from French to Spanish's neighbour: the pick is the player's, over --lang.
    play(*game, "click settingsBtn\nwait 2\nclick langPrev\nwait 2\n");
    EXPECT_EQ(game->root->languageShown(), "es");
    EXPECT_EQ(playLabel(*game), "JUGAR");
}

}  // namespace
}  // namespace tractor

namespace tractor {
namespace {

// Bigger buttons: the pedals a quarter larger and the top bar's round buttons larger, all
// still on the screen and clear of each other, on a small phone and a wide screen; with them
// the rivals' pins by shape.
TEST(BiggerButtons, ThePedalsAndRoundButtonsGrowAndStayOnScreenApart) {
    for (const auto& [w, h] : {std::pair{800, 480}, std::pair{2400, 1080}}) {
        // In design units: the visible area runs from its left edge to its right, 0 to 525 down.
        std::map<bool, std::map<std::string, pf::Rect>> seen;
        std::pair<double, double> edges;
        for (bool large : {false, true}) {
            HeadlessGame game(w, h, assetDir);
            ASSERT_TRUE(game.boot({}, HeadlessGame::Start::title)) << game.error();
            game.root->settings().largeButtons = large;
            game.root->settings().clearMarkers = large;
            game.root->settingsChanged();
            Main::removeAllChilds(*game.root);
            game.root->initiateGame(1);
            game.frames(2);
            auto* hud = dynamic_cast<pf::Container*>(game.root->interfata().get());
            auto* pedals = dynamic_cast<pf::Container*>(game.root->screencontrol().get());
            ASSERT_TRUE(hud && pedals);
            // Colour-blind markers: each rival's pin by its shape, not its round one.
            for (const char* rival : {"progress.rival1", "progress.rival2"}) {
                auto* pin = hud->childAs<pf::Container>(rival);
                ASSERT_TRUE(pin) << rival;
                ASSERT_EQ(pin->numChildren(), 2) << rival;
                EXPECT_EQ(pin->child("shape")->visible, large) << rival;
                EXPECT_EQ(pin->getChildAt(0)->visible, !large) << rival;
            }
            for (const char* name : {"accPedal", "backPedal", "upPedal", "downPedal"})
                seen[large][name] = pedals->child(name)->getBounds(game.root.get());
            for (const char* name : {"resetb", "moreg", "soundBtn", "pauseBtn"})
                seen[large][name] = hud->child(name)->getBounds(game.root.get());
            edges = {double(game.root->STAGEOFFSETTO0()),
                     double(StageMetrics::STAGEWIDTH - game.root->STAGEOFFSETTO0())};
            game.root->resetLevel();
        }
        const std::string size = std::to_string(w) + "x" + std::to_string(h);
        for (const auto& [name, r] : seen[true]) {
            const pf::Rect before = seen[false][name];
            EXPECT_GT(r.width, before.width * 1.1) << size << " " << name;
            EXPECT_GE(r.x, edges.first - 1) << size << " " << name;
            EXPECT_GE(r.y, -1) << size << " " << name;
            EXPECT_LE(r.x + r.width, edges.second + 1) << size << " " << name;
            EXPECT_LE(r.y + r.height, StageMetrics::STAGEHEIGHT + 1) << size << " " << name;
            for (const auto& [other, o] : seen[true])
                if (other < name) {
                    EXPECT_FALSE(r.intersects(o)) << size << " " << name << " and " << other;
                }
        }
    }
}

}  // namespace
}  // namespace tractor
