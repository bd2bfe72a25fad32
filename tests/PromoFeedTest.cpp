/*
 * Checks what readPromoFeed takes from an XML feed and what it leaves out. Small helpers build the
 * document around the attributes under test, and read passes it on with this build's platform,
 * category and identifier. Pictures from ads sections arrive in panelLists, one list for each used
 * category, while each used miniads entry arrives in miniEntries with a delay and lists of its
 * own.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "clips/PromoFeed.h"
#include "code/BuildSettings.h"
#include "code/shell/Main.h"

namespace {

using tractor::BuildSettings;
using tractor::Main;
using tractor::PromoFeed;
using tractor::readPromoFeed;

/// The platform name that is not this build's.
const std::string& otherDevice() {
    return Main::TYPE_DEVICE == Main::ANDROID_DEVICE ? Main::iOS_DEVICE : Main::ANDROID_DEVICE;
}

std::string entry(const std::string& section, const std::string& adAttributes, const std::string& cats) {
    return "<" + section + "><ad " + adAttributes + ">" + cats + "</ad></" + section + ">";
}
// An id is a whole attribute, such as ID="7", not a bare value, so that a row can leave the ID out
// by giving X="1".
std::string cat(const std::string& name, const std::vector<std::string>& ids) {
    std::string s = "<cat NAME=\"" + name + "\">";
    for (const auto& id : ids) s += "<image " + id + " URL=\"http://h.test/p.png\" LINK=\"http://h.test/\"/>";
    return s + "</cat>";
}
// Both attributes must match in exact case for an entry to be used; the mini ad rows append DELAY
// to this text.
std::string mine() { return "TYPE=\"" + Main::TYPE_DEVICE + "\" ACTIVE=\"true\""; }

std::vector<std::string> ids(const std::vector<tractor::PromoImage>& list) {
    std::vector<std::string> out;
    for (const auto& p : list) out.push_back(p.id);
    return out;
}

// No value means the document was refused; a readable one with nothing for this build still gives
// a feed, with empty lists.
std::optional<PromoFeed> read(const std::string& xml) {
    return readPromoFeed(xml, Main::TYPE_DEVICE, Main::TYPE_CATEGORY, Main::TRACK_ID);
}

TEST(PromoFeedFilter, EntriesCategoriesAndOwnPictures) {
    struct Case {
        const char* name;
        std::string body;
        /// The panel's lists, by picture ID.
        std::vector<std::vector<std::string>> panel;
    };
    const std::string car = Main::TYPE_CATEGORY;
    // An expected {} means no category was used, while {{}} is one used category whose only
    // picture was the game's own: its list is kept though empty. A picture with no ID is taken,
    // with an empty one.
    const std::vector<Case> cases = {
        {"used entry", entry("ads", mine(), cat(car, {"ID=\"7\"", "ID=\"8\""})), {{"7", "8"}}},
        {"other platform",
         entry("ads", "TYPE=\"" + otherDevice() + "\" ACTIVE=\"true\"", cat(car, {"ID=\"7\""})),
         {}},
        {"platform in other case",
         entry("ads",
               "TYPE=\"" + std::string(1, char(std::toupper(Main::TYPE_DEVICE[0]))) +
                   Main::TYPE_DEVICE.substr(1) + "\" ACTIVE=\"true\"",
               cat(car, {"ID=\"7\""})),
         {}},
        {"ACTIVE in other case",
         entry("ads", "TYPE=\"" + Main::TYPE_DEVICE + "\" ACTIVE=\"True\"", cat(car, {"ID=\"7\""})),
         {}},
        {"ACTIVE absent", entry("ads", "TYPE=\"" + Main::TYPE_DEVICE + "\"", cat(car, {"ID=\"7\""})), {}},
        {"TYPE absent", entry("ads", "ACTIVE=\"true\"", cat(car, {"ID=\"7\""})), {}},
        {"other category", entry("ads", mine(), cat(BuildSettings::CATEGORY_3, {"ID=\"7\""})), {}},
        {"category in other case", entry("ads", mine(), cat("Car-Bike", {"ID=\"7\""})), {}},
        {"own picture left out",
         entry("ads", mine(), cat(car, {"ID=\"7\"", "ID=\"103\"", "ID=\"9\""})),
         {{"7", "9"}}},
        {"only the own picture", entry("ads", mine(), cat(car, {"ID=\"103\""})), {{}}},
        {"absent ID is taken", entry("ads", mine(), cat(car, {"X=\"1\""})), {{""}}},
        {"two used categories",
         entry("ads", mine(), cat(car, {"ID=\"1\""}) + cat(car, {"ID=\"2\""})),
         {{"1"}, {"2"}}},
        {"two ads sections in order",
         entry("ads", mine(), cat(car, {"ID=\"1\""})) + entry("ads", mine(), cat(car, {"ID=\"2\""})),
         {{"1"}, {"2"}}},
        {"element names are case-sensitive", entry("Ads", mine(), cat(car, {"ID=\"1\""})), {}},
        {"nested deeper is not read", "<x>" + entry("ads", mine(), cat(car, {"ID=\"1\""})) + "</x>", {}},
    };
    for (const Case& c : cases) {
        // The sections must be direct children of the root; the row with the extra x element puts
        // one a level deeper and expects nothing.
        const auto feed = read("<promo>" + c.body + "</promo>");
        ASSERT_TRUE(feed) << c.name;
        std::vector<std::vector<std::string>> got;
        for (const auto& list : feed->panelLists) got.push_back(ids(list));
        EXPECT_EQ(got, c.panel) << c.name;
        EXPECT_TRUE(feed->miniEntries.empty()) << c.name;
    }
}

// Given Ab as the game's own, both ab and AB are dropped, so the given identifier is lowered as
// well as the feed's. abc stays, as the whole identifier has to match, not its beginning.
TEST(PromoFeedFilter, TheOwnIdentifierIsComparedInLowerCase) {
    // Identifiers are lower-cased before the comparison, so "103" in any form is the game's own.
    const auto feed = readPromoFeed(
        "<r>" + entry("ads", mine(), cat(Main::TYPE_CATEGORY, {"ID=\"ab\"", "ID=\"AB\"", "ID=\"abc\""})) +
            "</r>",
        Main::TYPE_DEVICE, Main::TYPE_CATEGORY, "Ab");
    ASSERT_TRUE(feed);
    ASSERT_EQ(feed->panelLists.size(), 1u);
    EXPECT_EQ(ids(feed->panelLists[0]), (std::vector<std::string>{"abc"}));
}

TEST(PromoFeedFilter, MiniAdEntriesAndTheirDelay) {
    struct Case {
        const char* name;
        std::string body;
        std::vector<int> delays;
        std::size_t lists;
    };
    const std::string car = Main::TYPE_CATEGORY;
    // The whole text has to be a number, spaces around it aside, or the delay is 0: 4s gives 0,
    // not 4. The number is cut toward zero, so -2.9 gives -2, and wraps at 32 bits: 4294967301 is
    // 4294967296 + 5 and gives 5. An entry with no used category still reports its delay.
    const std::vector<Case> cases = {
        {"used entry", entry("miniads", mine() + " DELAY=\"5\"", cat(car, {"ID=\"1\""})), {5}, 1},
        {"no used category still counts",
         entry("miniads", mine() + " DELAY=\"5\"", cat("strategy", {"ID=\"1\""})),
         {5},
         0},
        {"fraction dropped", entry("miniads", mine() + " DELAY=\"2.9\"", ""), {2}, 0},
        {"negative fraction toward zero", entry("miniads", mine() + " DELAY=\"-2.9\"", ""), {-2}, 0},
        {"absent", entry("miniads", mine(), ""), {0}, 0},
        {"not a number", entry("miniads", mine() + " DELAY=\"soon\"", ""), {0}, 0},
        {"number then text", entry("miniads", mine() + " DELAY=\"4s\"", ""), {0}, 0},
        {"spaces around", entry("miniads", mine() + " DELAY=\" 4 \"", ""), {4}, 0},
        {"exponent", entry("miniads", mine() + " DELAY=\"1e1\"", ""), {10}, 0},
        {"beyond 32 bits wraps", entry("miniads", mine() + " DELAY=\"4294967301\"", ""), {5}, 0},
        {"unused entry",
         entry("miniads", "TYPE=\"" + otherDevice() + "\" ACTIVE=\"true\" DELAY=\"5\"", ""),
         {},
         0},
        {"two used entries",
         entry("miniads", mine() + " DELAY=\"3\"", "") + entry("miniads", mine() + " DELAY=\"4\"", ""),
         {3, 4},
         0},
    };
    for (const Case& c : cases) {
        const auto feed = read("<r>" + c.body + "</r>");
        ASSERT_TRUE(feed) << c.name;
        std::vector<int> delays;
        std::size_t lists = 0;
        for (const auto& e : feed->miniEntries) {
            delays.push_back(e.delay);
            lists += e.lists.size();
        }
        EXPECT_EQ(delays, c.delays) << c.name;
        EXPECT_EQ(lists, c.lists) << c.name;
        EXPECT_TRUE(feed->panelLists.empty()) << c.name;
    }
}

TEST(PromoFeedFilter, DocumentsThatAreNotWellFormedAreRejected) {
    const std::string good = entry("ads", mine(), cat(Main::TYPE_CATEGORY, {"ID=\"1\""}));
    // Among these are a root left open, a second root, text before the root and an end tag in
    // other case. The last text starts with a zero byte; its length is given because a string
    // built from the literal alone would end there and be empty.
    for (const std::string& bad :
         {std::string(""), std::string("not xml at all"), "<r>" + good, "<r>" + good + "</r><r/>",
          "text<r>" + good + "</r>", "<r>" + good + "</R>", std::string("<r><ads></r>"),
          std::string("<r a='1' a='2'/>x"), std::string("<?xml version=\"1.0\"?>"),
          std::string("\0<r/>", 5)}) {
        EXPECT_FALSE(read(bad)) << bad;
    }
    // The same section is read once the document is whole: a declaration and a comment may come
    // before the root, whose name does not matter.
    EXPECT_TRUE(read("<?xml version=\"1.0\"?><!-- promo --><anything>" + good + "</anything>"));
}

TEST(PromoFeedFilter, ASectionTakesAtMostSixteenPictures) {
    std::vector<std::string> many;
    // Identifiers run from 200 to 239, clear of the game's own 103, so that the limit alone
    // shortens the list.
    for (int i = 0; i < 40; ++i) many.push_back("ID=\"" + std::to_string(200 + i) + "\"");
    const auto feed = read("<r>" + entry("ads", mine(), cat(Main::TYPE_CATEGORY, many)) + "</r>");
    ASSERT_TRUE(feed);
    ASSERT_EQ(feed->panelLists.size(), 1u);
    EXPECT_EQ(feed->panelLists[0].size(), tractor::kMaxPromoPictures);
    EXPECT_EQ(feed->panelLists[0].front().id, "200");
}

}  // namespace
