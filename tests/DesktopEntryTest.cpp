// What the desktop learns of the game from the files the build installs: the menu entry,
// the AppStream metainfo, the icons, the man page and --version, checked against each
// other and against the game's own facts (its name for the desktop, its twenty courses).
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <pugixml.hpp>
#include <sstream>
#include <string>

#include "code/BuildSettings.h"
#include "code/courses/LevelStore.h"

namespace {

const std::string kDist = std::string(tractor::BuildSettings::BUILD_DIR) + "/dist/";

// A file that cannot be opened reads as an empty string, not as an error. A test that looks for
// unwanted words would pass on it, so it needs a check for wanted ones beside it.
std::string readAll(const std::string& path) {
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Splits at the first '=', so a value may hold more of them: "Exec=a b=c" gives Exec the value "a
// b=c". Lines without one, such as blanks and group headers, are dropped. Groups are not told
// apart, and a key that comes twice keeps its last value.
std::map<std::string, std::string> desktopEntry() {
    std::map<std::string, std::string> keys;
    std::istringstream in(readAll(kDist + tractor::BuildSettings::APP_ID + ".desktop"));
    for (std::string line; std::getline(in, line);) {
        const auto eq = line.find('=');
        if (eq != std::string::npos) keys[line.substr(0, eq)] = line.substr(eq + 1);
    }
    return keys;
}

TEST(DesktopEntry, TheWindowTheIconAndTheMenuEntryShareOneName) {
    auto keys = desktopEntry();
    ASSERT_FALSE(keys.empty()) << "no " << tractor::BuildSettings::APP_ID << ".desktop in " << kDist;
    // operator[] adds an empty string for a key the file lacks, so a missing line fails the
    // comparison instead of throwing; that is why keys is not const.
    EXPECT_EQ(keys["StartupWMClass"], tractor::BuildSettings::APP_ID)
        << "the window's class is the game's APP_ID";
    EXPECT_EQ(keys["Icon"], tractor::BuildSettings::APP_ID);
    for (int size : {16, 32, 48, 64, 128, 256, 512}) {
        EXPECT_TRUE(std::filesystem::exists(kDist + "icons/" + std::to_string(size) + "/" +
                                            tractor::BuildSettings::APP_ID + ".png"))
            << size << " px icon";
    }
}

TEST(DesktopEntry, EveryTextCountsTheCoursesThereAre) {
    ASSERT_EQ(tractor::LevelStore::lastLevel, 20u) << "the texts below say twenty";
    // The order matters: the checks after the loop take the menu comment as 0, the metainfo as 1
    // and the man page as 2.
    const std::string texts[] = {desktopEntry()["Comment"],
                                 readAll(kDist + tractor::BuildSettings::APP_ID + ".metainfo.xml"),
                                 readAll(kDist + "tractor-race.6")};
    for (const std::string& text : texts) {
        EXPECT_EQ(text.find("ten levels"), std::string::npos) << text;
        EXPECT_EQ(text.find("Ten levels"), std::string::npos) << text;
        EXPECT_EQ(text.find("ten plank courses"), std::string::npos) << text;
        EXPECT_EQ(text.find("(1 to 10)"), std::string::npos) << text;
    }
    // These also catch a file that could not be read: its empty text passes the whole loop above
    // and fails here.
    EXPECT_NE(texts[0].find("twenty"), std::string::npos) << texts[0];
    EXPECT_NE(texts[1].find("Twenty courses"), std::string::npos);
    EXPECT_NE(texts[2].find("(1 to 20;"), std::string::npos);
}

TEST(DesktopEntry, MetainfoHasScreenshotsARatingAndThisRelease) {
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_file((kDist + tractor::BuildSettings::APP_ID + ".metainfo.xml").c_str()));
    const pugi::xml_node component = doc.child("component");
    // pugixml answers a missing node with an empty one and a missing value with "", so a gap in
    // the file fails an expectation and does not crash the walk.
    EXPECT_EQ(std::string(component.child_value("id")), tractor::BuildSettings::APP_ID);
    int shots = 0;
    for (const auto& shot : component.child("screenshots").children("screenshot")) {
        const std::string image = shot.child_value("image");
        EXPECT_EQ(image.rfind("https://", 0), 0u) << image;
        ++shots;
    }
    EXPECT_EQ(shots, 2) << "the README's two pictures";
    EXPECT_FALSE(component.child("content_rating").child("content_attribute").empty())
        << "an empty OARS rating";
    // child returns the first match, so the version being built has to be the topmost release.
    const pugi::xml_node release = component.child("releases").child("release");
    EXPECT_EQ(std::string(release.attribute("version").value()), tractor::BuildSettings::VERSION);
    EXPECT_FALSE(release.child("description").empty());
}

TEST(DesktopEntry, VersionPrintsTheNameAndTheVersionAlone) {
    const std::string command = std::string(tractor::BuildSettings::BUILD_DIR) + "/tractor-race --version";
    FILE* out = ::popen(command.c_str(), "r");
    ASSERT_NE(out, nullptr);
    std::string text;
    char buf[256];
    while (std::fgets(buf, sizeof buf, out)) text += buf;
    // pclose gives the wait status once the output is read to its end; 0 means a normal exit with
    // code 0.
    EXPECT_EQ(::pclose(out), 0);
    const std::string first = text.substr(0, text.find('\n'));
    EXPECT_EQ(first, "tractor-race " + tractor::BuildSettings::VERSION);
    // Compares all that follows the first newline, so a third line or a missing last newline
    // fails.
    EXPECT_EQ(text.substr(first.size() + 1), tractor::BuildSettings::TYPE_DEVICE + " variant\n");
}

}  // namespace
