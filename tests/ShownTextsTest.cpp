// Nothing the game shows bypasses the translations: a first run played through in German,
// and at each screen every text on view is a German translation of a text of the template
// (with its values put in), a number, or a language's own name.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "app/HeadlessGame.h"
#include "app/RaceScriptCommands.h"
#include "app/ScriptRunner.h"
#include "platform/display/Container.h"
#include "platform/display/TextField.h"
#include "platform/text/Languages.h"

namespace tractor {
namespace {

const std::string assetDir = std::string(TRACTOR_BINARY_DIR) + "/assets";

// An empty plural marks a text with a single form; SetUp goes by that to choose between tr and
// trn.
struct Msgid {
    std::string id, plural;
};

std::string unquoted(const std::string& quoted) {
    std::string out;
    for (std::size_t i = 0; i < quoted.size(); ++i) {
        if (quoted[i] == '\\' && i + 1 < quoted.size()) ++i;
        out.push_back(quoted[i]);
    }
    return out;
}

// Both patterns ask for at least one character between the quotes, so the empty msgid that heads a
// .pot file is passed over. A template that can't be opened gives an empty list.
std::vector<Msgid> templateTexts() {
    std::ifstream in(std::string(TRACTOR_SOURCE_DIR) + "/po/tractor-race.pot");
    std::vector<Msgid> ids;
    const std::regex id(R"(^msgid "((?:[^"\\]|\\.)+)\"$)"), plural(R"(^msgid_plural "((?:[^"\\]|\\.)+)\"$)");
    std::smatch m;
    for (std::string line; std::getline(in, line);) {
        if (std::regex_match(line, m, id)) ids.push_back({unquoted(m[1]), ""});
        // The plural line follows its msgid in the template, so it belongs to the entry added
        // last.
        if (std::regex_match(line, m, plural) && !ids.empty()) ids.back().plural = unquoted(m[1]);
    }
    return ids;
}

// A translation with its placeholders as "anything": the values a screen puts in.
std::regex patternOf(const std::string& text) {
    static const std::regex special(R"([.^$|()\[\]{}*+?\\])");
    // Escaping comes before the placeholders are replaced, or the ".+" put in would be escaped
    // too. It also turns "%1$s" into "%1\$s", which is why the placeholder pattern looks for a
    // backslash before the dollar: "%1$s: %d" ends up as ".+: .+".
    const std::string escaped = std::regex_replace(text, special, R"(\$&)");
    return std::regex(std::regex_replace(escaped, std::regex(R"(%(\d\\\$)?[sd])"), ".+"));
}

class ShownTexts : public ::testing::Test {
protected:
    void SetUp() override {
        words = pf::readLanguage(assetDir, "de");
        ASSERT_FALSE(words.empty());
        for (const Msgid& m : templateTexts()) {
            if (m.plural.empty()) {
                patterns.push_back(patternOf(std::string(words.tr(m.id))));
            } else {
                // German has one form for 1 and another for other counts, so 0, 1 and 2 ask for
                // both.
                for (unsigned long n = 0; n < 3; ++n)
                    patterns.push_back(patternOf(std::string(words.trn(m.id, m.plural, n))));
            }
        }
        for (const std::string& lang : pf::installedLanguages(assetDir))
            names.push_back(pf::languageName(lang));
        game = std::make_unique<HeadlessGame>(1280, 720, assetDir);
        GameServices services;
        services.language = "de";
        ASSERT_TRUE(game->boot(services, HeadlessGame::Start::preloader)) << game->error();
    }

    // Each script gets a new runner on the same game, so it goes on from where the last one
    // stopped. A failed ASSERT leaves just this function; the calling test carries on.
    void play(const std::string& script) {
        ScriptRunner runner(*game);
        addRaceScriptCommands(runner);
        std::istringstream lines(script);
        ASSERT_EQ(runner.run(lines), 0) << runner.error();
    }

    // Every text on view now, each one the game's German.
    void expectAllGerman(const std::string& where) {
        std::vector<std::pair<std::string, std::string>> shown;
        collect(game->app.stage(), "", shown);
        // With nothing on view the loop below would have nothing to check and would pass.
        EXPECT_FALSE(shown.empty()) << where;
        static const std::regex numbersOnly(R"(^[\d\s:.,/+\-]*$)");
        for (const auto& [path, text] : shown) {
            bool known = std::regex_match(text, numbersOnly) ||
                         std::find(names.begin(), names.end(), text) != names.end();
            for (const std::regex& p : patterns) known = known || std::regex_match(text, p);
            EXPECT_TRUE(known) << where << ": " << path << " shows \"" << text
                               << "\", which is no translation";
        }
    }

    static void collect(pf::DisplayObject& o, const std::string& path,
                        std::vector<std::pair<std::string, std::string>>& out) {
        // A hidden or fully clear object ends the walk here, so its children are left out even if
        // they are marked visible themselves.
        if (!o.visible || o.alpha <= 0) return;
        const std::string here = path + "/" + o.name;
        if (auto* t = dynamic_cast<pf::TextField*>(&o); t && !t->text.empty())
            out.emplace_back(here, t->text);
        if (auto* c = dynamic_cast<pf::Container*>(&o))
            for (const auto& kid : c->children()) collect(*kid, here, out);
    }

    pf::MessageCatalogue words;
    std::vector<std::regex> patterns;
    std::vector<std::string> names;
    std::unique_ptr<HeadlessGame> game;
};

// The steps form one chain and can't be reordered: each script clicks a button of the screen the
// one before it opened. The expect-screen lines make sure a check isn't passed on the wrong
// screen.
TEST_F(ShownTexts, EveryTextOfAFirstRunIsTheLanguagesOwn) {
    play("wait 30\n");
    expectAllGerman("preloader");
    play("wait 380\nexpect-screen TitleScreen\n");
    expectAllGerman("title");
    play("click settingsBtn\nwait 3\n");
    expectAllGerman("settings");
    play("click closeSettings\nwait 2\nclick playTitle\nwait 2\nexpect-screen Instructions\n");
    expectAllGerman("instructions");
    play("click playInstr\nwait 2\nexpect-screen Select\n");
    expectAllGerman("garage");
    play("click playSelect\nwait 2\nexpect-screen SelectLevel\n");
    expectAllGerman("level select");
    play("click playSelectLvl\nwait 30\n");
    expectAllGerman("countdown");
    play("wait 200\nclick pauseBtn\nwait 2\n");
    expectAllGerman("paused");
    play("click pauseBtn\nwait 2\nkey down BACK\nkey up BACK\nwait 3\n");
    expectAllGerman("quit popup");
    play("click noBtn\nwait 2\ndrive reference\nexpect-screen Win\n");
    expectAllGerman("win");
    play(
        "click nextLevel\nwait 125\nkey down UP\nkey down LEFT\nwait 600\nkey up LEFT\nkey up "
        "UP\nexpect-screen Lost\n");
    expectAllGerman("lost");
}

}  // namespace
}  // namespace tractor
