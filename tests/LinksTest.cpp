/*
 * Checks which URLs the game may hand to the system, which store link belongs to each device
 * variant, and that the store button sends that link. Most checks go through a recorder that keeps
 * the accepted links in a list, so no browser is started. The last test presses the button on a
 * running menu and reads the same kind of list from the harness.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "code/shell/Main.h"
#include "platform/backend/headless/LinkRecorder.h"
#include "platform/backend/sdl/SdlLinks.h"
#include "tests/CaseNames.h"
#include "tests/MenuHarness.h"

namespace tractor {
namespace {

struct LinkCase {
    const char* name;
    // A std::string rather than a char pointer, so that a URL can contain a NUL.
    std::string url;
    bool opened;
};

void PrintTo(const LinkCase& c, std::ostream* os) {
    *os << ::testing::PrintToString(c.url) << (c.opened ? " is opened" : " is refused");
}

class LinkSchemes : public ::testing::TestWithParam<LinkCase> {};

TEST_P(LinkSchemes, OnlyWebAndStoreLinksAreHandedOn) {
    pf::LinkRecorder links;
    EXPECT_EQ(links.open(GetParam().url), GetParam().opened) << GetParam().url;
    // A refused link must also leave no trace in the list, not just return false.
    EXPECT_EQ(links.opened.size(), GetParam().opened ? 1u : 0u) << GetParam().url;
}

INSTANTIATE_TEST_SUITE_P(
    Urls, LinkSchemes,
    ::testing::Values(LinkCase{"WebPage", "https://www.example.com/page", true},
                      LinkCase{"PlainHttp", "http://example.com", true},
                      LinkCase{"StoreSearch", "market://search?q=pub:Someone", true},
                      LinkCase{"UpperCaseScheme", "HTTPS://EXAMPLE.COM", true},
                      LinkCase{"LocalFile", "file:///etc/passwd", false},
                      LinkCase{"Script", "javascript:alert(1)", false},
                      LinkCase{"AppIntent", "intent://scan#Intent;end", false},
                      LinkCase{"PhoneNumber", "tel:123", false}, LinkCase{"Ftp", "ftp://example.com", false},
                      LinkCase{"LookalikeScheme", "httpsx://example.com", false},
                      LinkCase{"NoScheme", "//example.com", false}, LinkCase{"SchemeOnly", "https:", false},
                      LinkCase{"Empty", "", false}, LinkCase{"SpaceInPath", "https://example.com/a b", false},
                      LinkCase{"NewlineAtEnd", "https://example.com/\n", false},
                      LinkCase{"NulInside", std::string("https://a\0b", 11), false}),
    testnames::ByField<&LinkCase::name>());

// Uses a refused URL on purpose: an accepted one would be passed on to the system.
TEST(SdlLinkSchemes, TheRealLinksRefuseAFileWithoutLaunchingAnything) {
    pf::SdlLinks links;
    EXPECT_FALSE(links.open("file:///etc/passwd"));
}

TEST(StoreLinks, EachDeviceVariantOpensItsStore) {
    EXPECT_EQ(Main::storeLink(Main::ANDROID_DEVICE), "market://search?q=pub:" + Main::PUBLISHER_NAME);
    const std::string ios = Main::storeLink(Main::iOS_DEVICE);
    // rfind from position 0 can only match at the start, so this tests the prefix. The part
    // between prefix and tail is left open.
    EXPECT_EQ(ios.rfind("https://", 0), 0u);
    const std::string tail = "/artist/id" + Main::ARTIST_ID;
    EXPECT_EQ(ios.substr(ios.size() - tail.size()), tail);
    for (const std::string& link : {Main::storeLink(Main::ANDROID_DEVICE), ios, Main::SOCIAL_PAGE_URL}) {
        EXPECT_TRUE(pf::Links::allowed(link)) << link;
    }
}

class StoreLinkButton : public testing::MenuHarness {};

TEST_F(StoreLinkButton, OpensTheVariantsStoreEachTimeAndLeavesTheScreen) {
    start();
    root->showSelect();
    press(root->selectScreen(), "moreg");
    press(root->selectScreen(), "moreg");
    const std::string link = Main::storeLink(Main::TYPE_DEVICE);
    // Two presses give two entries, so the button still works after its first use. The press on
    // playSelect then shows that the menu goes on as usual.
    EXPECT_EQ(links.opened, (std::vector<std::string>{link, link}));
    EXPECT_TRUE(root->getChildByName("Select"));
    press(root->selectScreen(), "playSelect");
    EXPECT_TRUE(root->getChildByName("SelectLevel"));
}

}  // namespace
}  // namespace tractor
