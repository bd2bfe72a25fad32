// The menu entry and the AppStream metainfo the build installs speak every language the
// game ships: each text the desktop shows about the game is there in each language, the
// game's name stays its own, and Debian's validators accept the files as merged.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <map>
#include <pugixml.hpp>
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

TEST(DesktopTranslations, TheMenuEntryCarriesEveryShippedLanguage) {
    const auto langs = shippedLanguages();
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
        for (const pugi::xpath_node& found : component.select_nodes(place.where)) {
            const pugi::xml_node node = found.node();
            if (node.attribute("xml:lang")) continue;
            ++english;
            std::string text;
            std::istringstream words(node.text().get());
            for (std::string word; words >> word;) text += (text.empty() ? "" : " ") + word;
            std::map<std::string, std::string> translations;
            for (pugi::xml_node next = node.next_sibling(node.name()); next && next.attribute("xml:lang");
                 next = next.next_sibling(node.name()))
                translations[next.attribute("xml:lang").value()] = next.text().get();
            for (const std::string& lang : langs) {
                EXPECT_TRUE(translations.count(lang))
                    << place.where << " [" << lang << "] is missing for: " << text;
                EXPECT_FALSE(translations[lang].empty()) << place.where << " [" << lang << "]";
                EXPECT_EQ(translations[lang].find("  "), std::string::npos)
                    << place.where << " [" << lang << "]";
            }
        }
        EXPECT_EQ(english, place.texts) << place.where;
    }
    EXPECT_EQ(component.select_nodes("name").size(), 1u) << "the game's name is the same in every language";
    EXPECT_EQ(component.select_nodes("developer_name").size(), 1u);
}

TEST(DesktopTranslations, DebiansValidatorsAcceptTheMergedFiles) {
    const struct {
        std::string tool;
        std::string command;
    } checks[] = {
        {"desktop-file-validate", "desktop-file-validate " + distFile(".desktop")},
        {"appstreamcli", "appstreamcli validate --no-net --no-color " + distFile(".metainfo.xml")},
    };
    std::vector<std::string> missing;
    for (const auto& check : checks) {
        if (!haveTool(check.tool)) {
            missing.push_back(check.tool);
            continue;
        }
        const CommandOutput result = run(check.command);
        EXPECT_EQ(result.status, 0) << check.command << "\n" << result.output;
        if (check.tool == "desktop-file-validate") {
            EXPECT_EQ(result.output, "") << check.command;
        }
    }
    if (!missing.empty()) GTEST_SKIP() << "not installed (scripts/setup installs them): " << missing.front();
}

}  // namespace
