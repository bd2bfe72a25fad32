#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "code/Main.h"
#include "platform/backend/headless/LinkRecorder.h"
#include "platform/backend/sdl/SdlLinks.h"
#include "tests/MenuHarness.h"

namespace tractor {
namespace {

struct LinkCase {
    std::string url;
    bool opened;
};

class LinkSchemes : public ::testing::TestWithParam<LinkCase> {};

TEST_P(LinkSchemes, OnlyWebAndStoreLinksAreHandedOn) {
    pf::LinkRecorder links;
    EXPECT_EQ(links.open(GetParam().url), GetParam().opened) << GetParam().url;
    EXPECT_EQ(links.opened.size(), GetParam().opened ? 1u : 0u) << GetParam().url;
}

INSTANTIATE_TEST_SUITE_P(
    Urls, LinkSchemes,
    ::testing::Values(LinkCase{"https://www.example.com/page", true}, LinkCase{"http://example.com", true},
                      LinkCase{"market://search?q=pub:Someone", true}, LinkCase{"HTTPS://EXAMPLE.COM", true},
                      LinkCase{"file:///etc/passwd", false}, LinkCase{"javascript:alert(1)", false},
                      LinkCase{"intent://scan#Intent;end", false}, LinkCase{"tel:123", false},
                      LinkCase{"ftp://example.com", false}, LinkCase{"httpsx://example.com", false},
                      LinkCase{"//example.com", false}, LinkCase{"https:", false}, LinkCase{"", false},
                      LinkCase{"https://example.com/a b", false}, LinkCase{"https://example.com/\n", false},
                      LinkCase{std::string("https://a\0b", 11), false}));

TEST(SdlLinkSchemes, TheRealLinksRefuseAFileWithoutLaunchingAnything) {
    pf::SdlLinks links;
    EXPECT_FALSE(links.open("file:///etc/passwd"));
}

TEST(StoreLinks, EachDeviceVariantOpensItsStore) {
    EXPECT_EQ(Main::storeLink(Main::ANDROID_DEVICE), "market://search?q=pub:" + Main::PUBLISHER_NAME);
    const std::string ios = Main::storeLink(Main::iOS_DEVICE);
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
    press(root->selectScreen, "moreg");
    press(root->selectScreen, "moreg");
    const std::string link = Main::storeLink(Main::TYPE_DEVICE);
    EXPECT_EQ(links.opened, (std::vector<std::string>{link, link}));
    EXPECT_TRUE(root->getChildByName("Select"));
    press(root->selectScreen, "playSelect");
    EXPECT_TRUE(root->getChildByName("SelectLevel"));
}

}  // namespace
}  // namespace tractor
