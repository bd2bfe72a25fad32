// The settings panel on the title: the language changes what is on view at once and is
// kept for the next run with the switches; the command line's language gives way to the
// player's pick.
#include <gtest/gtest.h>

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
        auto* title = dynamic_cast<pf::Container*>(game.root->titleScreen.get());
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
