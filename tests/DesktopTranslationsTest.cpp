// The menu entry, the AppStream metainfo and the man page the build installs speak every
// language the game ships: each text the desktop shows about the game is there in each
// language, the game's name stays its own, and Debian's validators accept the files as made.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <map>
#include <pugixml.hpp>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "code/BuildSettings.h"
#include "platform/text/Languages.h"

namespace {

const std::string kBuild = tractor::BuildSettings::BUILD_DIR;

// APP_ID is another file's static: read when the tests run, not when this file's are made.
std::string distFile(const std::string& suffix) {
    return kBuild + "/dist/" + tractor::BuildSettings::APP_ID + suffix;
}

// The languages the game itself ships a catalogue for, English aside.
std::vector<std::string> shippedLanguages() {
    std::vector<std::string> langs;
    for (const std::string& lang : pf::installedLanguages(kBuild + "/assets"))
        if (lang != "en") langs.push_back(lang);
    return langs;
}

// A translated key keeps its language as part of its name: "Comment[de]=..." is stored under
// "Comment[de]", apart from "Comment". Comment lines are dropped even when they hold an '='.
std::map<std::string, std::string> desktopKeys() {
    std::map<std::string, std::string> keys;
    std::ifstream in(distFile(".desktop"));
    for (std::string line; std::getline(in, line);) {
        const auto eq = line.find('=');
        if (!line.empty() && line[0] != '#' && eq != std::string::npos)
            keys[line.substr(0, eq)] = line.substr(eq + 1);
    }
    return keys;
}

// status is what pclose returns, a wait status and not a plain exit code: 0 is success, and -1
// also stands for a pipe that could not be opened.
struct CommandOutput {
    int status;
    std::string output;
};

CommandOutput run(const std::string& command) {
    FILE* out = ::popen((command + " 2>&1").c_str(), "r");
    if (!out) return {-1, "popen failed"};
    std::string text;
    char buf[512];
    while (std::fgets(buf, sizeof buf, out)) text += buf;
    return {::pclose(out), text};
}

bool haveTool(const std::string& name) { return run("command -v " + name).status == 0; }

std::string readAll(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// An empty lang means the English page, dist/tractor-race.6; "de" gives
// dist/man/de/tractor-race.6.
std::string manPage(const std::string& lang) {
    return kBuild + "/dist/" + (lang.empty() ? "" : "man/" + lang + "/") + "tractor-race.6";
}

// What a translation must keep of the page: its options, and its sections and entries.
struct ManShape {
    std::set<std::string> options;
    int sections = 0;
    int entries = 0;
    std::string name;  // the line under NAME
};

ManShape shapeOf(const std::string& page) {
    ManShape shape;
    // Matches long options as roff writes them, with the hyphens escaped: \-\-two\-words is one
    // match, and a plain --two is none.
    static const std::regex option(R"(\\-\\-[a-z]+(\\-[a-z]+)*)");
    for (auto it = std::sregex_iterator(page.begin(), page.end(), option); it != std::sregex_iterator(); ++it)
        shape.options.insert(it->str());
    std::istringstream lines(page);
    bool underName = false;
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind(".SH", 0) == 0) {
            // True from the first .SH to the second, which takes NAME to be the first section
            // whatever its heading is called in the page's language.
            underName = ++shape.sections == 1;
        } else if (line.rfind(".TP", 0) == 0) {
            ++shape.entries;
        } else if (underName && shape.name.empty()) {
            shape.name = line;
        }
    }
    return shape;
}

TEST(DesktopTranslations, TheMenuEntryCarriesEveryShippedLanguage) {
    const auto langs = shippedLanguages();
    // An empty language list would let the loop over langs pass without checking a thing.
    ASSERT_GE(langs.size(), 10u);
    auto keys = desktopKeys();
    ASSERT_FALSE(keys.empty()) << "no " << distFile(".desktop");
    for (const std::string key : {"GenericName", "Comment", "Keywords"}) {
        ASSERT_FALSE(keys[key].empty()) << key;
        for (const std::string& lang : langs) {
            const std::string translated = keys[key + "[" + lang + "]"];
            EXPECT_FALSE(translated.empty()) << key << "[" << lang << "] is missing";
            EXPECT_NE(translated, keys[key]) << key << "[" << lang << "] is the English text";
            if (key == "Keywords" && !translated.empty()) {
                EXPECT_EQ(translated.back(), ';') << "Keywords[" << lang << "]=" << translated;
            }
        }
    }
    for (const auto& [key, value] : keys) {
        if (key.rfind("Name[", 0) == 0) {
            // operator[] may add Name during the loop; the loop can go on because inserting into a
            // std::map leaves its iterators and references valid.
            EXPECT_EQ(value, keys["Name"]) << key << ": the game's name is its own";
        }
    }
}

TEST(DesktopTranslations, TheMetainfoCarriesEveryShippedLanguage) {
    const auto langs = shippedLanguages();
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_file(distFile(".metainfo.xml").c_str())) << distFile(".metainfo.xml");
    const pugi::xml_node component = doc.child("component");
    // Each text the software centre shows: the English element, then its translations as
    // siblings of the same name with xml:lang.
    const struct {
        const char* where;
        std::size_t texts;
    } places[] = {
        {"/component/summary", 1},
        {"/component/description/p", 2},
        {"/component/screenshots/screenshot/caption", 2},
        {"/component/releases/release/description/p", 1},
    };
    for (const auto& place : places) {
        std::size_t english = 0;
        // These paths start with a slash, so they run from the document's root although the call
        // is made on component.
        for (const pugi::xpath_node& found : component.select_nodes(place.where)) {
            const pugi::xml_node node = found.node();
            // Translations match the path too; they are skipped here and collected from the
            // English element they follow.
            if (node.attribute("xml:lang")) continue;
            ++english;
            std::string text;
            std::istringstream words(node.text().get());
            for (std::string word; words >> word;) text += (text.empty() ? "" : " ") + word;
            std::map<std::string, std::string> translations;
            // Stops at the next element without xml:lang, which is the next English text: in p,
            // p[de], p[fr], p, p[de] the first p gets de and fr, and the second its own de.
            for (pugi::xml_node next = node.next_sibling(node.name()); next && next.attribute("xml:lang");
                 next = next.next_sibling(node.name()))
                translations[next.attribute("xml:lang").value()] = next.text().get();
            for (const std::string& lang : langs) {
                // Has to come before the operator[] lines: those add an empty entry for a language
                // that is missing, and count would then find it.
                EXPECT_TRUE(translations.count(lang))
                    << place.where << " [" << lang << "] is missing for: " << text;
                EXPECT_FALSE(translations[lang].empty()) << place.where << " [" << lang << "]";
                EXPECT_EQ(translations[lang].find("  "), std::string::npos)
                    << place.where << " [" << lang << "]";
            }
        }
        // Also catches a path that matches nothing, where the loop body would not run at all.
        EXPECT_EQ(english, place.texts) << place.where;
    }
    // Without a leading slash the path covers direct children of component, so a name deeper in
    // the file is not counted.
    EXPECT_EQ(component.select_nodes("name").size(), 1u) << "the game's name is the same in every language";
    EXPECT_EQ(component.select_nodes("developer_name").size(), 1u);
}

TEST(DesktopTranslations, TheManPageIsTranslatedForEveryShippedLanguage) {
    const ManShape english = shapeOf(readAll(manPage("")));
    // Guards the comparisons below: two pages in which no option was found would match as equal
    // empty sets.
    ASSERT_GT(english.options.size(), 10u);
    ASSERT_FALSE(english.name.empty());
    for (const std::string& lang : shippedLanguages()) {
        const std::string page = readAll(manPage(lang));
        ASSERT_FALSE(page.empty()) << manPage(lang) << " is missing";
        const ManShape shape = shapeOf(page);
        EXPECT_EQ(shape.options, english.options) << lang << ": every option named as in English";
        EXPECT_EQ(shape.sections, english.sections) << lang;
        EXPECT_EQ(shape.entries, english.entries) << lang;
        EXPECT_NE(shape.name, english.name) << lang << ": the NAME line is in English";
        EXPECT_EQ(page.find('@'), std::string::npos) << lang << ": a placeholder left";
        EXPECT_NE(page.find(".TH TRACTOR\\-RACE 6"), std::string::npos) << lang;
        EXPECT_NE(page.find("Tractor Race " + tractor::BuildSettings::VERSION), std::string::npos) << lang;
        // Every paragraph translated: none of the page falls back to English.
        const std::string po = std::string(TRACTOR_SOURCE_DIR) + "/po/man/" + lang + ".po";
        // msgfmt writes its counts to standard error, which run folds into the output, and it
        // mentions untranslated or fuzzy messages only when there are some. The catalogue it
        // compiles is thrown away. If msgfmt is not installed, the status check fails.
        const CommandOutput stats = run("msgfmt --statistics -o /dev/null " + po);
        EXPECT_EQ(stats.status, 0) << stats.output;
        EXPECT_EQ(stats.output.find("untranslated"), std::string::npos) << po << ": " << stats.output;
        EXPECT_EQ(stats.output.find("fuzzy"), std::string::npos) << po << ": " << stats.output;
    }
}

TEST(DesktopTranslations, DebiansValidatorsAcceptTheMergedFiles) {
    struct Check {
        std::string tool;
        std::string command;
    };
    const Check checks[] = {
        {"desktop-file-validate", "desktop-file-validate " + distFile(".desktop")},
        {"appstreamcli", "appstreamcli validate --no-net --no-color " + distFile(".metainfo.xml")},
    };
    std::vector<Check> all(std::begin(checks), std::end(checks));
    // man's own warnings, as lintian asks for them, on the page in every language.
    for (const std::string& lang : shippedLanguages()) {
        // The braces keep the warnings: the page goes to /dev/null inside them, and the 2>&1 that
        // run appends then sends the group's errors to the pipe. Without them that 2>&1 would
        // follow >/dev/null and the warnings would vanish too.
        all.push_back({"man", "{ LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l " + manPage(lang) +
                                  " >/dev/null; }"});
    }
    std::vector<std::string> missing;
    for (const auto& check : all) {
        if (!haveTool(check.tool)) {
            // A missing tool does not end the test: the others still run, and the skip waits until
            // the end so that their failures are recorded.
            missing.push_back(check.tool);
            continue;
        }
        const CommandOutput result = run(check.command);
        EXPECT_EQ(result.status, 0) << check.command << "\n" << result.output;
        // For the other two tools any output is a failure, since a warning can come with status 0.
        if (check.tool != "appstreamcli") {
            EXPECT_EQ(result.output, "") << check.command;
        }
    }
    if (!missing.empty()) GTEST_SKIP() << "not installed (scripts/setup installs them): " << missing.front();
}

}  // namespace
