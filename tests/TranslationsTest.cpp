// The game's texts in the player's language: catalogues as msgfmt writes them, plural
// rules, the language chosen from the system, the patterns values go into, and the
// catalogues shipped being complete.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <regex>
#include <set>

#include "code/BuildSettings.h"
#include "code/shell/GameLanguage.h"
#include "platform/backend/headless/MemoryStore.h"
#include "platform/text/FormatText.h"
#include "platform/text/LanguageChoice.h"
#include "platform/text/Languages.h"
#include "platform/text/MessageCatalogue.h"
#include "platform/text/PluralRule.h"
#include "platform/text/Utf8.h"

namespace {

// Build output folder whose assets hold the compiled catalogues, such as locale/de.mo. These tests
// therefore read what the build produced, not the .po sources.
const std::string assetDir = std::string(tractor::BuildSettings::BUILD_DIR) + "/assets";
// Languages that have a catalogue of their own. English is left out because the msgids are already
// English, so the installed list is expected to be one longer than this one.
const std::vector<std::string> shipped = {"de", "es", "fr", "it", "pl", "pt_BR", "ro", "ru", "tr", "uk"};

// Reads in binary because .mo files hold NUL bytes and lengths that must arrive unchanged. A file
// that cannot be opened gives an empty string, which the callers catch by asserting a minimum size
// or count before they go on.
std::string readAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The msgids of the template: every text the game can show.
std::vector<std::string> templateTexts() {
    const std::string pot = readAll(std::string(TRACTOR_SOURCE_DIR) + "/po/tractor-race.pot");
    std::vector<std::string> ids;
    // Needs at least one character between the quotes, so the header's empty msgid is skipped. The
    // space after msgid keeps msgid_plural lines out. An escaped quote inside the text does not
    // end the match, since a backslash is taken together with the character after it.
    const std::regex msgid(R"(\nmsgid "((?:[^"\\]|\\.)+)\")");
    for (auto it = std::sregex_iterator(pot.begin(), pot.end(), msgid); it != std::sregex_iterator(); ++it) {
        const std::string quoted = (*it)[1];
        std::string id;
        for (std::size_t i = 0; i < quoted.size(); ++i) {
            // Drops the backslash and keeps the character after it, so \" in the template becomes
            // a plain quote, as the running game would pass it to tr().
            if (quoted[i] == '\\' && i + 1 < quoted.size()) ++i;
            id.push_back(quoted[i]);
        }
        ids.push_back(id);
    }
    return ids;
}

// Each case maps a count to the index of the plural form the rule must choose. With the slavic
// rule, 111 ends in 1 but 111%100 is 11, so it falls through to form 2, while 122 ends in 2 and
// 122%100 is 22, which gives form 1. The rule n/0 + n%0 must evaluate to 0 instead of trapping,
// and !(n - 1) checks that a truth value serves as an index.
TEST(PluralRules, EachLanguagesRulePicksItsForms) {
    const std::string slavic =
        "n%10==1 && n%100!=11 ? 0 : n%10>=2 && n%10<=4 && (n%100<10 || n%100>=20) ? 1 : 2";
    const std::string polish = "n==1 ? 0 : n%10>=2 && n%10<=4 && (n%100<10 || n%100>=20) ? 1 : 2";
    const std::string romanian = "(n==1 ? 0 : (n==0 || (n%100 > 0 && n%100 < 20)) ? 1 : 2)";
    const struct {
        std::string rule;
        std::map<unsigned long, unsigned long> forms;
    } cases[] = {
        {"(n != 1)", {{0, 1}, {1, 0}, {2, 1}, {21, 1}}},
        {"(n > 1)", {{0, 0}, {1, 0}, {2, 1}}},
        {slavic,
         {{1, 0}, {2, 1}, {4, 1}, {5, 2}, {11, 2}, {12, 2}, {21, 0}, {22, 1}, {25, 2}, {111, 2}, {122, 1}}},
        {polish, {{1, 0}, {2, 1}, {5, 2}, {12, 2}, {21, 2}, {22, 1}, {101, 2}}},
        {romanian, {{0, 1}, {1, 0}, {2, 1}, {19, 1}, {20, 2}, {101, 1}, {120, 2}}},
        {"0", {{0, 0}, {1, 0}, {7, 0}}},
        {"n/0 + n%0", {{5, 0}}},
        {"!(n - 1)", {{1, 1}, {2, 0}}},
    };
    for (const auto& c : cases) {
        const auto rule = pf::PluralRule::parse(c.rule);
        // Stops the test here if parsing failed, because the next line dereferences the result.
        ASSERT_TRUE(rule) << c.rule;
        for (const auto& [n, form] : c.forms) EXPECT_EQ(rule->formFor(n), form) << c.rule << " n=" << n;
    }
}

// Anything but one complete expression in n gives no rule: missing operands, an unclosed bracket,
// an unknown name, text left over after the expression, or operators the grammar lacks. Brackets
// nested 200 deep and a fourteen-digit number are refused too, although both are well formed.
TEST(PluralRules, WhatIsNotARuleIsRefused) {
    for (const std::string& bad :
         std::vector<std::string>{"", "n ==", "(n", "n ? 1", "n ? 1 : ", "x", "n 1", "n = 1", "n <> 1",
                                  std::string(200, '(') + "n" + std::string(200, ')'), "99999999999999"})
        EXPECT_FALSE(pf::PluralRule::parse(bad)) << bad;
    // A rule that was never parsed behaves like English: form 0 for one, form 1 for 3.
    EXPECT_EQ(pf::PluralRule().formFor(1), 0u);
    EXPECT_EQ(pf::PluralRule().formFor(3), 1u);
}

// A lookup that finds nothing returns the text it was given, so a missing translation shows as
// English and never as a blank. The same holds for a catalogue with no entries at all, which is
// also what reading "en" gives.
TEST(MessageCatalogues, AShippedCatalogueTranslatesAndLeavesTheUnknownInEnglish) {
    std::string error;
    const auto words = pf::readLanguage(assetDir, "pl", &error);
    ASSERT_TRUE(error.empty()) << error;
    EXPECT_EQ(words.language(), "pl");
    EXPECT_EQ(words.tr("PLAY"), "GRAJ");
    EXPECT_EQ(words.tr("no such text"), "no such text");
    EXPECT_EQ(pf::MessageCatalogue().tr("PLAY"), "PLAY");
    EXPECT_EQ(pf::readLanguage(assetDir, "en").size(), 0u);
}

// trn() takes the English singular and plural as the key and returns the form the catalogue's own
// rule picks. The %d stays in the result, as choosing a form and filling in the number are
// separate steps. English has no entries, so 0 takes the plural there, while French counts 0 as
// singular. In Polish 12 and 22 differ because the teens are an exception.
TEST(MessageCatalogues, ACountTakesItsLanguagesForm) {
    const struct {
        std::string language;
        std::map<unsigned long, std::string> said;
    } cases[] = {
        {"en", {{1, "%d star"}, {2, "%d stars"}, {0, "%d stars"}}},
        {"fr", {{0, "%d étoile"}, {1, "%d étoile"}, {2, "%d étoiles"}}},
        {"pl",
         {{1, "%d gwiazdka"},
          {3, "%d gwiazdki"},
          {5, "%d gwiazdek"},
          {12, "%d gwiazdek"},
          {22, "%d gwiazdki"}}},
        {"ru", {{1, "%d звезда"}, {21, "%d звезда"}, {4, "%d звезды"}, {11, "%d звёзд"}, {25, "%d звёзд"}}},
        {"ro", {{1, "%d stea"}, {19, "%d stele"}, {20, "%d de stele"}}},
    };
    for (const auto& c : cases) {
        const auto words = pf::readLanguage(assetDir, c.language);
        for (const auto& [n, form] : c.said)
            EXPECT_EQ(words.trn("%d star", "%d stars", n), form) << c.language << " " << n;
    }
}

TEST(MessageCatalogues, DamagedFilesGiveEnglishAndSayWhy) {
    const std::string good = readAll(assetDir + "/locale/de.mo");
    // Guarantees that the byte writes below, which reach byte 35, stay inside the string, and that
    // the fixed cuts at 20 and 40 bytes really shorten it.
    ASSERT_GT(good.size(), 100u);
    std::string wrongMagic = good;
    wrongMagic[0] = 'X';
    std::string hugeCount = good;
    // The number of strings sits at bytes 8 to 11. In a little-endian file these three bytes make
    // it at least 0x7f7f7f, over eight million entries, far more than the file can hold.
    hugeCount[8] = hugeCount[9] = hugeCount[10] = '\x7f';
    std::string offsetOutside = good;
    // The first original string's offset (table at byte 28 in msgfmt's files) past the end.
    for (int i = 0; i < 4; ++i) offsetOutside[28 + 4 + i] = '\x7f';
    for (const auto& [name, bytes] :
         std::map<std::string, std::string>{{"empty", ""},
                                            {"header cut", good.substr(0, 20)},
                                            {"tables cut", good.substr(0, 40)},
                                            {"strings cut", good.substr(0, good.size() / 2)},
                                            {"wrong magic", wrongMagic},
                                            {"huge count", hugeCount},
                                            {"offset outside", offsetOutside}}) {
        std::string error;
        // Loading is all or nothing: any damage must give an empty catalogue plus a message, never
        // the part that could still be read. An empty catalogue answers in English, so the game
        // stays playable.
        const auto words = pf::MessageCatalogue::fromMo(bytes, &error);
        EXPECT_TRUE(words.empty()) << name;
        EXPECT_FALSE(error.empty()) << name;
        EXPECT_EQ(words.tr("PLAY"), "PLAY") << name;
    }
}

TEST(MessageCatalogues, EveryShippedLanguageTranslatesEveryTextWithItsPlaceholders) {
    const auto texts = templateTexts();
    // Without this, a template that was not found or not matched would give no texts, and the
    // loops below would pass without checking anything.
    ASSERT_GT(texts.size(), 50u);
    EXPECT_EQ(pf::installedLanguages(assetDir).size(), shipped.size() + 1);
    // Matches %s and %d, plain or numbered as in %1$s. Only their count is compared, because a
    // translation may put the values in another order.
    const std::regex placeholder(R"(%(\d\$)?[sd])");
    for (const std::string& lang : shipped) {
        std::string error;
        const auto words = pf::readLanguage(assetDir, lang, &error);
        ASSERT_TRUE(error.empty()) << lang << ": " << error;
        for (const std::string& text : texts) {
            const std::string said(words.tr(text));
            EXPECT_FALSE(said.empty()) << lang << ": " << text;
            // A text English keeps as it is ("GARAGE", a course's "Level 1") may read the same.
            const auto count = [&](const std::string& s) {
                return std::distance(std::sregex_iterator(s.begin(), s.end(), placeholder),
                                     std::sregex_iterator());
            };
            EXPECT_EQ(count(said), count(text)) << lang << ": " << text << " -> " << said;
        }
    }
}

// LANGUAGE is a colon-separated list that comes before the locale, and the locale itself is taken
// from LC_ALL, then LC_MESSAGES, then LANG. Repeats are kept, so pt_BR appears twice in the second
// case. A locale of C switches LANGUAGE off, but an unset or unusable LANG does not. Entries that
// are no language tag are dropped one by one, leaving just pl from "::junk-word:x:pl".
TEST(LanguageChoices, TheSystemsLocaleBecomesTheLanguagesWanted) {
    const struct {
        std::map<std::string, std::string> env;
        std::vector<std::string> wanted;
    } cases[] = {
        {{{"LANG", "de_DE.UTF-8"}}, {"de_DE"}},
        {{{"LANGUAGE", "pt_BR:pt:en"}, {"LANG", "pt_BR.UTF-8"}}, {"pt_BR", "pt", "en", "pt_BR"}},
        {{{"LC_ALL", "fr_FR@euro"}, {"LANG", "de_DE.UTF-8"}}, {"fr_FR"}},
        {{{"LC_MESSAGES", "uk_UA.UTF-8"}, {"LANG", "en_GB.UTF-8"}}, {"uk_UA"}},
        {{{"LANGUAGE", "ru"}, {"LANG", "C.UTF-8"}}, {}},
        {{{"LANGUAGE", "tr"}}, {"tr"}},
        {{{"LANG", "POSIX"}}, {}},
        {{{"LANGUAGE", "::junk-word:x:pl"}, {"LANG", "*"}}, {"pl"}},
        {{}, {}},
    };
    for (const auto& c : cases) {
        // Answers as getenv does, with null for a variable that is not set, so the cases do not
        // depend on the machine's own environment.
        const auto got = pf::languagesFromEnvironment([&](const char* name) -> const char* {
            const auto it = c.env.find(name);
            return it == c.env.end() ? nullptr : it->second.c_str();
        });
        EXPECT_EQ(got, c.wanted) << (c.env.empty() ? "nothing set" : c.env.begin()->second);
    }
}

// The order of the wishes counts more than an exact match: es_MX before de gives es, although de
// is there exactly. A tag falls back to its bare language, and pt or pt_PT also accepts pt_BR,
// another region of the same language. When no wish can be met, English is shown.
TEST(LanguageChoices, TheFirstLanguageWantedThatIsThereIsShown) {
    const std::vector<std::string> have = {"en", "de", "pt_BR", "es", "uk"};
    const struct {
        std::vector<std::string> wanted;
        std::string shown;
    } cases[] = {
        {{"de_AT"}, "de"},       {{"pt"}, "pt_BR"},       {{"pt_PT"}, "pt_BR"}, {{"es_MX", "de"}, "es"},
        {{"ja", "uk_UA"}, "uk"}, {{"en_US", "de"}, "en"}, {{"ja"}, "en"},       {{}, "en"},
    };
    for (const auto& c : cases) EXPECT_EQ(pf::chooseLanguage(c.wanted, have), c.shown) << c.wanted.size();
    // Case and separator are brought to the ll_RR form, and the encoding and modifier are cut off.
    // A tag that does not fit, such as zh_Hant_TW, becomes the empty string.
    for (const auto& [tag, normal] : std::map<std::string, std::string>{{"pt-br", "pt_BR"},
                                                                        {"DE", "de"},
                                                                        {"zh_Hant_TW", ""},
                                                                        {"C", ""},
                                                                        {"x", ""},
                                                                        {"de_DE.UTF-8@euro", "de_DE"}})
        EXPECT_EQ(pf::normalisedLanguageTag(tag), normal) << tag;
}

TEST(LanguageChoices, TheCommandLineWinsOverThePlayersChoiceWhichWinsOverTheSystem) {
    const std::vector<std::string> have = {"en", "de", "fr", "pl"};
    tractor::GameServices services;
    tractor::Settings settings;
    services.languages = {"fr_FR"};
    EXPECT_EQ(tractor::gameLanguage(services, settings, have), "fr");
    settings.language = "pl";
    EXPECT_EQ(tractor::gameLanguage(services, settings, have), "pl");
    services.language = "de";
    EXPECT_EQ(tractor::gameLanguage(services, settings, have), "de");
    // A language with no catalogue does not end the search: ja is passed over and the player's pl
    // is used, not English.
    services.language = "ja";
    EXPECT_EQ(tractor::gameLanguage(services, settings, have), "pl");
}

// Every case gets the same two values, 00:47:07 and 3. Plain placeholders take them in turn, and
// numbered ones pick by position. A placeholder with no value left becomes empty, which is why "%s
// %s %s" ends in a space and %9$s vanishes. Unknown sequences and a lone % at the end are kept as
// written, and %d accepts any text.
TEST(FormattedTexts, ValuesGoWhereTheTranslationPutsThem) {
    const struct {
        std::string pattern;
        std::string out;
    } cases[] = {
        {"Time: %s", "Time: 00:47:07"}, {"%2$s, %1$s", "3, 00:47:07"}, {"%s %s %s", "00:47:07 3 "},
        {"100%% %d", "100% 00:47:07"},  {"trailing %", "trailing %"},  {"%x %9$s!", "%x !"},
    };
    for (const auto& c : cases) EXPECT_EQ(pf::formatText(c.pattern, {"00:47:07", "3"}), c.out) << c.pattern;
}

TEST(SavedSettings, TheLanguageAndSwitchesComeBackAndJunkIsIgnored) {
    pf::MemoryStore store;
    tractor::Settings chosen;
    chosen.language = "pt_BR";
    chosen.reducedMotion = true;
    chosen.vibration = true;
    pf::StoreBatch batch;
    chosen.addTo(batch);
    store.write(batch);
    tractor::Settings read;
    read.load(store);
    EXPECT_EQ(read.language, "pt_BR");
    EXPECT_TRUE(read.reducedMotion);
    EXPECT_TRUE(read.vibration);
    EXPECT_FALSE(read.clearMarkers);
    // Overwrites the saved keys with raw bytes: a language that is no tag, a switch whose byte is
    // 7, and a switch two bytes long. Each must leave its setting at the default, and an empty
    // language means the player has made no choice.
    store.write({{"language", {'.', '.', '/', 'x'}}, {"reducedMotion", {7}}, {"vibration", {1, 1}}});
    tractor::Settings junk;
    junk.load(store);
    EXPECT_EQ(junk.language, "");
    EXPECT_FALSE(junk.reducedMotion);
    EXPECT_FALSE(junk.vibration);
}

// The result is sorted by code point and free of repeats, so é (0xe9) comes before the Cyrillic
// letters it follows in the text. The byte 0xff can never occur in UTF-8 and the final 0xc3 lacks
// its second byte. Both turn into U+FFFD, which is listed once.
TEST(Utf8Letters, CodePointsAreSortedOnceAndDamageIsMarked) {
    EXPECT_EQ(pf::codepointsOf("baa"), (std::vector<std::uint32_t>{'a', 'b'}));
    EXPECT_EQ(pf::codepointsOf("Жж\xc3\xa9"), (std::vector<std::uint32_t>{0xe9, 0x416, 0x436}));
    EXPECT_EQ(pf::codepointsOf("a\xff\xc3"), (std::vector<std::uint32_t>{'a', 0xfffd}));
}

}  // namespace
