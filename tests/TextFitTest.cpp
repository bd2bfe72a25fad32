// Every screen in every language at a small phone's size and a wide one: no text is cut
// short of its box or drawn over another text. The texts the game writes itself (the race
// display's, the result screens', the level plate) are set to their longest forms first.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "app/HeadlessGame.h"
#include "code/art/LevelLook.h"
#include "code/session/RaceHud.h"
#include "platform/display/Container.h"
#include "platform/display/TextField.h"
#include "platform/text/FormatText.h"
#include "platform/text/Languages.h"

namespace tractor {
namespace {

const std::string assetDir = std::string(TRACTOR_BINARY_DIR) + "/assets";

struct Shown {
    std::string path;
    pf::Rect onStage;
};

void collect(pf::DisplayObject& o, const std::string& path,
             std::vector<std::pair<std::string, pf::TextField*>>& out) {
    if (!o.visible) return;
    const std::string here = path.empty() ? o.name : path + "." + o.name;
    if (auto* t = dynamic_cast<pf::TextField*>(&o); t && !t->text.empty()) out.emplace_back(here, t);
    if (auto* c = dynamic_cast<pf::Container*>(&o))
        for (const auto& kid : c->children()) collect(*kid, here, out);
}

// The game's own texts on a screen, at their longest in the language.
void fillCodeTexts(pf::Container& screen, const pf::MessageCatalogue& words) {
    auto set = [&](const std::string& path, const std::string& text) {
        if (auto* t = screen.childAs<pf::TextField>(path)) t->text = text;
    };
    std::string longestTitle;
    for (std::uint32_t level = 1; level <= 20; ++level) {
        const std::string title = levelart::levelTitle(level, words);
        if (title.size() > longestTitle.size()) longestTitle = title;
    }
    set("levelPlate.levelName", longestTitle);
    set("counter.levelPlate.levelName", longestTitle);
    set("level", pf::formatText(words.tr("Level: %s"), {"20"}));
    set("time", pf::formatText(words.tr("Time: %s"), {"99:59:99"}));
    set("life", pf::formatText(words.tr("Life: %s"), {"50"}));
    set("position", RaceHud::placeName(3, words));
    set("finishBanner.place", RaceHud::placeLine(3, words));
    set("mesaj",
        pf::formatText(words.tr("You have to finish on first place. Your current position was %s."), {"3"}));
    set("medal", std::string(words.tr("Bronze medal")));
    set("bestTime", pf::formatText(words.tr("Best: %s"), {"99:59:99"}));
    set("starTally.count", pf::formatText(words.trn("%d star", "%d stars", 58), {"58"}));
    set("languageName", pf::languageName(words.language().empty() ? "en" : words.language()));
}

class TextFit : public ::testing::TestWithParam<std::pair<int, int>> {};

TEST_P(TextFit, EveryScreenInEveryLanguageKeepsItsTextsInTheirBoxesAndApart) {
    const auto [width, height] = GetParam();
    HeadlessGame game(width, height, assetDir);
    ASSERT_TRUE(game.prepare({}));
    game.drawEveryFrame();
    // Screens, and the parts of a screen shown only at times: the finish banner over the race
    // display once the countdown has gone, the pause board over everything (its own texts
    // alone count: the board hides what is under it).
    struct View {
        std::string screen;
        std::string part = {};
        bool alone = false;
        std::vector<std::string> gone = {};
    };
    const std::vector<View> views = {{"TitleScreen"},
                                     {"SettingsPanel"},
                                     {"Instructions"},
                                     {"Select"},
                                     {"SelectLevel"},
                                     {"counter"},
                                     {"Interfata", {}, false, {"finishBanner", "chenarPauza"}},
                                     {"Interfata", "finishBanner", false, {"counter", "chenarPauza"}},
                                     {"Interfata", "chenarPauza", true},
                                     {"Win"},
                                     {"Lost"},
                                     {"Congratulations"},
                                     {"HarvestCongratulations"},
                                     {"ExitPopup"},
                                     {"preloaderScreen"}};
    for (const std::string& language : pf::installedLanguages(assetDir)) {
        game.app.library().setWords(pf::readLanguage(assetDir, language));
        game.app.renderContext().renderer().setTextLetters(game.app.library().words().letters());
        for (const View& view : views) {
            const std::string name = view.screen + (view.part.empty() ? "" : "/" + view.part);
            auto made = game.app.library().create(view.screen);
            ASSERT_TRUE(made) << name;
            auto* screen = dynamic_cast<pf::Container*>(made.get());
            ASSERT_TRUE(screen) << name;
            if (!view.part.empty()) {
                pf::DisplayObject* part = screen->child(view.part);
                ASSERT_TRUE(part) << name;
                part->visible = true;
            }
            for (const std::string& hidden : view.gone)
                if (auto* gone = screen->child(hidden)) gone->visible = false;
            game.app.stage().addChild(made);
            fillCodeTexts(*screen, game.app.library().words());
            game.frames(1);
            std::vector<std::pair<std::string, pf::TextField*>> texts;
            if (view.alone) {
                collect(*screen->child(view.part), view.part, texts);
            } else {
                collect(*screen, "", texts);
            }
            std::vector<Shown> shown;
            for (const auto& [path, t] : texts) {
                const pf::Rect drawn = t->drawnBounds();
                const std::string where = language + " " + name + " " + path + " \"" + t->text + "\"";
                // Half a design unit of slack for the rounding of glyph widths to pixels.
                EXPECT_LE(drawn.width, t->boxWidth + 0.5)
                    << where << ": wider than its box even at half size";
                EXPECT_GE(drawn.x, -0.5) << where;
                // Letters' boxes hold room above and below the ink: the overlap check uses the
                // middle half of each line's height.
                const pf::Rect ink{drawn.x, drawn.y + drawn.height * 0.25, drawn.width, drawn.height * 0.5};
                shown.push_back({where, t->concatenatedMatrix().transformRect(ink)});
            }
            for (std::size_t i = 0; i < shown.size(); ++i)
                for (std::size_t j = i + 1; j < shown.size(); ++j)
                    EXPECT_FALSE(shown[i].onStage.intersects(shown[j].onStage))
                        << shown[i].path << " overlaps " << shown[j].path;
            game.app.stage().removeChild(made.get());
        }
    }
}

INSTANTIATE_TEST_SUITE_P(PhoneAndWide, TextFit, ::testing::Values(std::pair{800, 480}, std::pair{2400, 1080}),
                         [](const auto& info) {
                             return std::to_string(info.param.first) + "x" +
                                    std::to_string(info.param.second);
                         });

}  // namespace
}  // namespace tractor
