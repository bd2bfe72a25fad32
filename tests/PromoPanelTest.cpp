/*
 * Checks BigAdContainerHolder_6 from feed to tap against a local HTTP server. A test serves its
 * pictures and a feed built by feedXml, then starts the panel, since the first request goes out at
 * once, and waits for the answers or for a given state. From there it sends clicks, lets time pass
 * and compares position, buttons, picture and requests. The panel's x tells its state: -2000 while
 * it waits for pictures, minus the screen width when parked, 0 when open. The parameterised suite
 * at the end runs one scenario over several ways for the feed or a picture to fail.
 */
#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "platform/display/Picture.h"
#include "tests/PromoHarness.h"
#include "tests/TestPng.h"

namespace tractor::testing {
namespace {

// One image entry of the feed, used for the panel's list and the mini ads' list alike. The picture
// is fetched from url, and a tap on it opens link.
struct Pic {
    std::string id;
    std::string url;
    std::string link;
};

const std::string kFeedPath = "/reclm/mobilegames.xml";

// Values go into the attributes unescaped, so an id, url or link holding a double quote, an
// ampersand or a less-than sign would break the XML. An empty list gives an empty string, which
// leaves the category without images.
std::string images(const std::vector<Pic>& pics) {
    std::string s;
    for (const auto& p : pics)
        s += "<image ID=\"" + p.id + "\" URL=\"" + p.url + "\" LINK=\"" + p.link + "\"/>";
    return s;
}

// Puts the panel's pictures under ads and the mini ads' under miniads, both active and with the
// type and category names taken from Main. DELAY stands on the miniads entry alone; its default of
// 4 is what the parking test expects in _delayMiniAds.
std::string feedXml(const std::vector<Pic>& panel, const std::vector<Pic>& mini = {}, int delay = 4) {
    const std::string ad = "TYPE=\"" + Main::TYPE_DEVICE + "\" ACTIVE=\"true\"";
    const std::string cat = "<cat NAME=\"" + Main::TYPE_CATEGORY + "\">";
    return "<?xml version=\"1.0\"?><promo><ads><ad " + ad + ">" + cat + images(panel) + "</cat></ad></ads>" +
           "<miniads><ad " + ad + " DELAY=\"" + std::to_string(delay) + "\">" + cat + images(mini) +
           "</cat></ad></miniads></promo>";
}

class PromoPanel : public PromoHarness {
protected:
    /// Serves a PNG of w x h at path and returns its picture entry.
    Pic png(const std::string& id, const std::string& path, int w, int h, const std::string& link = "") {
        // Serving the picture is a side effect of making its entry. In a call such as
        // ready({png(...)}) the arguments are evaluated first, so the pictures are in place before
        // the panel starts.
        server.serve(path, {200, makePng(w, h, 0x3366ccff)});
        return {id, server.base() + path, link.empty() ? "https://store.example.invalid/" + id : link};
    }
    /// Serves the feed, starts the panel and waits until every request is answered.
    BigAdContainerHolder_6* ready(const std::vector<Pic>& panelPics, const std::vector<Pic>& mini = {}) {
        // The feed has to be served before startPanel. If settle() fails, the EXPECT records it
        // and the pointer still comes back, so the caller's own checks run as well.
        server.serve(kFeedPath, {200, feedXml(panelPics, mini)});
        BigAdContainerHolder_6* p = startPanel();
        EXPECT_TRUE(settle());
        return p;
    }
    pf::Container* ad(BigAdContainerHolder_6* p) { return p->childAs<pf::Container>("container.ad"); }
    pf::DisplayObject* part(BigAdContainerHolder_6* p, const char* name) { return p->child(name); }
    /// The pixels of the picture on show.
    pf::Texture* onShow(BigAdContainerHolder_6* p) {
        pf::Container* a = ad(p);
        auto* pic = a && a->numChildren() == 1 ? dynamic_cast<pf::Picture*>(a->getChildAt(0)) : nullptr;
        // Keeps two outcomes apart: null means that a Picture is on show without pixels, while the
        // pointer value -1 means that the container is missing or does not hold exactly one
        // Picture. The -1 value is for comparing and must not be dereferenced.
        return pic ? pic->pixels.get() : reinterpret_cast<pf::Texture*>(-1);
    }
};

TEST_F(PromoPanel, ParksOneScreenToTheLeftOnceEveryPictureHasLoaded) {
    // The panel pictures all have the box's 9:7 shape, so they fill 450 x 350 exactly whatever
    // their size: 45 x 35 is scaled by 10 and 180 x 140 by 2.5.
    BigAdContainerHolder_6* p =
        ready({png("1", "/p1.png", 90, 70), png("2", "/p2.png", 45, 35), png("3", "/p3.png", 180, 140)},
              {png("11", "/m1.png", 127, 97), png("12", "/m2.png", 254, 194)});
    ASSERT_NE(p, nullptr);
    // The screen is 933 wide here and reaches 116 to the left of 0. The tab's place of 702 is
    // shifted by that 116 to 818, and 818 - 933 = -115 puts it just inside the left edge.
    EXPECT_DOUBLE_EQ(p->x, -933);
    // The tab keeps to the visible area's left edge while parked; the board stays centred
    // on the stage, so the open panel stands in the middle of the screen.
    EXPECT_DOUBLE_EQ(part(p, "bg")->x, 100);
    EXPECT_DOUBLE_EQ(part(p, "openBtn")->x, 702 + 116);
    EXPECT_DOUBLE_EQ(part(p, "closeBtn")->x, 592);
    EXPECT_TRUE(part(p, "openBtn")->visible);
    EXPECT_FALSE(part(p, "closeBtn")->visible);
    EXPECT_EQ(p->childAs<pf::Clip>("closeBtn")->currentFrame(), 1);
    // The picture stays on its board.
    EXPECT_DOUBLE_EQ(p->child("container")->x - part(p, "bg")->x, 25);
    ASSERT_EQ(p->_total, 3);
    // Which picture comes first is not fixed, so the test checks the range 0 to 2 and then
    // compares pixels, size and link with whichever index came out.
    ASSERT_GE(p->_next, 0);
    ASSERT_LT(p->_next, 3);
    EXPECT_EQ(onShow(p), p->_loaders[p->_next].get());
    EXPECT_NEAR(ad(p)->width(), 450, 1e-9);
    EXPECT_NEAR(ad(p)->height(), 350, 1e-9);
    EXPECT_TRUE(ad(p)->buttonMode);
    EXPECT_EQ(p->_text, p->_images[p->_next].link);
    EXPECT_TRUE(p->mMiniAdsActive);
    EXPECT_TRUE(p->mMiniAdsReady);
    EXPECT_EQ(p->_delayMiniAds, 4);
    ASSERT_EQ(p->_loadersMiniAd.size(), 2u);
    EXPECT_EQ(p->_loadersMiniAd[1]->width, 254);

    // The feed first, with a fresh four-digit query; then the panel's pictures, then the mini ads'.
    ASSERT_EQ(http->requested.size(), 6u);
    // Special characters of the base address get a backslash, so that a dot matches a dot and
    // nothing else; in the replacement text $& stands for the matched character. The query has to
    // lie between 1000 and 9999, without a leading zero.
    EXPECT_TRUE(std::regex_match(
        http->requested[0],
        std::regex(std::regex_replace(Main::FEED_BASE_URL, std::regex(R"([.?*+^$()\[\]{}|\\])"), R"(\$&)") +
                   "/reclm/mobilegames\\.xml\\?[1-9][0-9]{3}")))
        << http->requested[0];
    EXPECT_EQ(p->XML_URL, http->requested[0]);
    // Element 0 is the feed, so the pictures start at index 1. Comparing the whole list fixes the
    // order and also rules out a picture being asked for twice.
    const std::vector<std::string> pictures(http->requested.begin() + 1, http->requested.end());
    EXPECT_EQ(pictures, (std::vector<std::string>{server.base() + "/p1.png", server.base() + "/p2.png",
                                                  server.base() + "/p3.png", server.base() + "/m1.png",
                                                  server.base() + "/m2.png"}));
}

// The screen changing shape (a phone turned, a browser's bar shown): the parked panel's tab
// keeps to the new left edge and the panel stays one new width out; an open panel stays open
// where it is, and closes to the new width.
TEST_F(PromoPanel, ItsTabFollowsTheScreensShapeAfterAResize) {
    BigAdContainerHolder_6* p = ready({png("1", "/p1.png", 90, 70)});
    ASSERT_DOUBLE_EQ(part(p, "openBtn")->x, 702 + 116);
    wideRoot->metrics() = StageMetrics{};  // 4:3: 700 wide from 0
    // Positions are read after layOut has taken the new metrics over. With the offset back at 0
    // the tab returns to its plain 702, and the parked panel moves to minus the new width.
    p->layOut();
    EXPECT_DOUBLE_EQ(part(p, "openBtn")->x, 702);
    EXPECT_DOUBLE_EQ(p->x, -700);
    EXPECT_DOUBLE_EQ(part(p, "bg")->x, 100);
    wideRoot->metrics().STAGEWIDTHScale = 1166;  // 20:9
    wideRoot->metrics().STAGEOFFSETTO0 = -233;
    p->layOut();
    // The tab moves right by as much as the visible area begins left of 0: 702 + 233 = 935. With
    // the panel at -1166 that is -231 on the stage, two units inside the edge at -233.
    EXPECT_DOUBLE_EQ(part(p, "openBtn")->x, 702 + 233);
    EXPECT_DOUBLE_EQ(p->x, -1166);
    click(part(p, "openBtn"));
    // A slide lasts 300 ms, so 400 lets it finish and x can be compared exactly.
    wait(400);
    ASSERT_DOUBLE_EQ(p->x, 0);
    p->layOut();
    EXPECT_DOUBLE_EQ(p->x, 0) << "open, it stays in";
    click(part(p, "closeBtn"));
    wait(400);
    EXPECT_DOUBLE_EQ(p->x, -1166);
}

TEST_F(PromoPanel, WaitsWhereTheArtPlacedItWhilePicturesAreOwed) {
    // With the last flag set the server leaves the request unanswered; the hanging cases further
    // down use the same setting.
    server.serve("/slow.png", {200, "", false, true});
    // Everything is served before the panel asks: its first request goes out at once.
    server.serve(kFeedPath, {200, feedXml({png("1", "/p1.png", 9, 7),
                                           {"2", server.base() + "/slow.png", "https://x.invalid"},
                                           png("3", "/p3.png", 9, 7)})});
    BigAdContainerHolder_6* p = startPanel();
    // Pictures 1 and 3 are answered while 2 hangs, so the count stands at 2 of 3. The test waits
    // on the counter because it has to look at the panel while one picture is still owed.
    ASSERT_TRUE(runUntil([&] { return p->_counter == 2; }));
    EXPECT_DOUBLE_EQ(p->x, -2000);
    click(part(p, "openBtn"));
    // A slide started by the click would show within these frames, so an unchanged x proves that
    // the button does nothing yet.
    for (int i = 0; i < 15; ++i) frame();
    EXPECT_DOUBLE_EQ(p->x, -2000);
    EXPECT_EQ(ad(p)->numChildren(), 0);
}

TEST_F(PromoPanel, AFileThatIsNoPictureCountsButShowsNothing) {
    server.serve("/page.html", {200, "<html>no picture</html>"});
    BigAdContainerHolder_6* p =
        ready({png("1", "/p1.png", 90, 70), {"2", server.base() + "/page.html", "https://x.invalid"}});
    EXPECT_DOUBLE_EQ(p->x, -933);
    // _loaders keeps one place per picture in feed order, with an empty pointer where decoding
    // failed. That keeps its indexes in step with _images, since _next is used for both.
    ASSERT_EQ(p->_loaders.size(), 2u);
    EXPECT_TRUE(p->_loaders[0]);
    EXPECT_FALSE(p->_loaders[1]);
    // Closing moves on to the next picture, so one click brings up the second if the panel began
    // with the first.
    if (p->_next == 0) click(part(p, "closeBtn"));
    EXPECT_EQ(p->_next, 1);
    EXPECT_EQ(onShow(p), nullptr);
}

// Pictures are kept no larger than the boxes show them at the largest density: a larger
// one is scaled down to fit when decoded, its shape kept, and shown fitted into the box,
// centred.
TEST_F(PromoPanel, PicturesLargerThanTheirBoxesAreScaledDownAndShownWhole) {
    // The limits are three times the box sizes: 3 x 450 by 3 x 350 gives 1350 x 1050 for the
    // panel, and 3 x 254 by 3 x 194 gives 762 x 582 for the mini ads.
    const auto panelMax = BigAdContainerHolder_6::kPanelPictureLimits;
    const auto miniMax = BigAdContainerHolder_6::kMiniAdPictureLimits;
    EXPECT_EQ(panelMax.maxWidth, 3u * 450);
    EXPECT_EQ(panelMax.maxHeight, 3u * 350);
    EXPECT_EQ(miniMax.maxWidth, 3u * 254);
    EXPECT_EQ(miniMax.maxHeight, 3u * 194);
    const int pw = static_cast<int>(panelMax.maxWidth), mw = static_cast<int>(miniMax.maxWidth);
    // The widths sit on both sides of the limit: 1350 and 1351 for the panel, 762 and 763 for the
    // mini ads. The third panel picture, 10 x 1051, tries the height limit instead.
    BigAdContainerHolder_6* p = ready({png("1", "/p1.png", pw, 10), png("2", "/p2.png", pw + 1, 10),
                                       png("3", "/p3.png", 10, static_cast<int>(panelMax.maxHeight) + 1)},
                                      {png("4", "/m1.png", mw, 10), png("5", "/m2.png", mw + 1, 10)});
    ASSERT_TRUE(runUntil([&] { return p->mMiniAdsReady; }));
    EXPECT_DOUBLE_EQ(p->x, -933);
    ASSERT_EQ(p->_loaders.size(), 3u);
    for (const auto& t : p->_loaders) {
        ASSERT_TRUE(t);
        EXPECT_LE(t->width, pw);
        EXPECT_LE(t->height, static_cast<int>(panelMax.maxHeight));
    }
    EXPECT_EQ(p->_loaders[1]->width, pw) << "1351 x 10 scaled to fit 1350 wide";
    ASSERT_EQ(p->_loadersMiniAd.size(), 2u);
    EXPECT_TRUE(p->_loadersMiniAd[0]);
    ASSERT_TRUE(p->_loadersMiniAd[1]);
    EXPECT_LE(p->_loadersMiniAd[1]->width, mw);
    // Each picture, wider or taller than the box's shape, fills the box one way, keeps its
    // shape and stands in the box's middle.
    for (int shown = 0; shown < 3; ++shown) {
        const pf::Texture& t = *p->_loaders[static_cast<std::size_t>(p->_next)];
        const pf::Rect r = ad(p)->getChildAt(0)->getBounds(ad(p));
        const double w = BigAdContainerHolder_6::kBoxWidth, h = BigAdContainerHolder_6::kBoxHeight;
        // The larger ratio has to be 1, so one side fills the box and the other stays inside it. A
        // 1350 x 10 picture is shown 450 wide and about 3.3 high.
        EXPECT_NEAR(std::max(r.width / w, r.height / h), 1, 1e-6);
        EXPECT_NEAR(r.width / r.height, static_cast<double>(t.width) / t.height, 1e-6);
        EXPECT_NEAR(r.x + r.width / 2, w / 2, 1e-6);
        EXPECT_NEAR(r.y + r.height / 2, h / 2, 1e-6);
        // Each close steps on by one, so three rounds cover all three pictures whichever came
        // first.
        click(part(p, "closeBtn"));
    }
}

TEST_F(PromoPanel, OpenSlidesInAndCloseSlidesOutWithTheNextPicture) {
    BigAdContainerHolder_6* p =
        ready({png("1", "/p1.png", 90, 70), png("2", "/p2.png", 45, 35), png("3", "/p3.png", 180, 140)});
    click(part(p, "openBtn"));
    EXPECT_FALSE(part(p, "openBtn")->visible);
    EXPECT_TRUE(part(p, "closeBtn")->visible);
    wait(150);
    // The easing is symmetrical, so half of the 300 ms covers half of the way: -933 / 2 = -466.5.
    EXPECT_NEAR(p->x, -933 / 2.0, 1e-6);
    wait(150);
    EXPECT_DOUBLE_EQ(p->x, 0);

    const int before = p->_next;
    click(part(p, "closeBtn"));
    EXPECT_TRUE(part(p, "openBtn")->visible);
    EXPECT_FALSE(part(p, "closeBtn")->visible);
    // The next picture is in place at once, while the panel slides out.
    EXPECT_EQ(p->_next, (before + 1) % 3);
    EXPECT_EQ(onShow(p), p->_loaders[p->_next].get());
    EXPECT_NEAR(ad(p)->width(), 450, 1e-9);
    EXPECT_NEAR(ad(p)->height(), 350, 1e-9);
    EXPECT_EQ(p->_text, p->_images[p->_next].link);
    wait(75);
    // A quarter of the time covers 2 x 0.25 x 0.25 = 0.125 of the way, which puts the panel at
    // -116.625.
    EXPECT_NEAR(p->x, -933 * 0.125, 1e-6);
    wait(300);
    EXPECT_DOUBLE_EQ(p->x, -933);
}

TEST_F(PromoPanel, ANewSlideTakesOverFromWhereThePanelIs) {
    BigAdContainerHolder_6* p = ready({png("1", "/p1.png", 90, 70), png("2", "/p2.png", 45, 35)});
    click(part(p, "openBtn"));
    wait(150);
    ASSERT_NEAR(p->x, -466.5, 1e-6);
    click(part(p, "closeBtn"));
    wait(150);
    // The second slide starts at -466.5 and takes a full 300 ms for the 466.5 still to go, so half
    // its time leads to -466.5 - 233.25 = -699.75.
    EXPECT_NEAR(p->x, -466.5 + (-933 + 466.5) / 2, 1e-6);
    wait(150);
    EXPECT_DOUBLE_EQ(p->x, -933);
}

TEST_F(PromoPanel, ASinglePictureComesBackAfterClosing) {
    BigAdContainerHolder_6* p = ready({png("1", "/p1.png", 90, 70)});
    pf::Texture* first = onShow(p);
    ASSERT_NE(first, nullptr);
    click(part(p, "openBtn"));
    click(part(p, "closeBtn"));
    // With one picture the next index is (0 + 1) % 1 = 0, so the same picture has to be put back
    // rather than the container left empty.
    EXPECT_EQ(p->_next, 0);
    EXPECT_EQ(onShow(p), first);
}

TEST_F(PromoPanel, ATapOpensTheLinkOnShowAndOnlyWebAndStoreLinks) {
    const std::vector<std::string> linkOf = {"https://store.example.invalid/one", "javascript:alert(1)",
                                             "market://details?id=two", "file:///etc/passwd"};
    std::vector<Pic> pics;
    for (std::size_t i = 0; i < linkOf.size(); ++i)
        pics.push_back(png(std::to_string(i), "/p" + std::to_string(i) + ".png", 9, 7, linkOf[i]));
    BigAdContainerHolder_6* p = ready(pics);
    std::vector<std::string> expected;
    // Four rounds show each of the four links once, from whichever index the panel starts at. The
    // link is read before the tap because closing changes _next.
    for (std::size_t round = 0; round < linkOf.size(); ++round) {
        const std::string shown = linkOf[static_cast<std::size_t>(p->_next)];
        if (pf::Links::allowed(shown)) expected.push_back(shown);
        click(ad(p)->getChildAt(0));
        click(part(p, "openBtn"));
        click(part(p, "closeBtn"));
    }
    EXPECT_EQ(links.opened, expected);
    // The expected list leans on Links::allowed itself, so this count pins the rule down
    // separately: the https and market links pass, the javascript and file links do not.
    EXPECT_EQ(expected.size(), 2u);
}

TEST_F(PromoPanel, WithoutANetworkServiceNothingIsFetched) {
    BigAdContainerHolder_6* p = startPanel(false);
    for (int i = 0; i < 10; ++i) frame();
    EXPECT_TRUE(http->requested.empty());
    EXPECT_DOUBLE_EQ(p->x, -2000);
    EXPECT_FALSE(p->mMiniAdsActive);
}

TEST_F(PromoPanel, RandomNumbersCoverTheirWholeRangeAndNoMore) {
    BigAdContainerHolder_6* p = startPanel(false);
    struct Case {
        int min, max;
    };
    for (const Case& c : {Case{1000, 9999}, Case{0, 2}, Case{0, 0}, Case{5, 5}}) {
        // Both ends belong to the range, hence the + 1: 1000 to 9999 needs 9000 flags, and the
        // value 1000 has flag 0. For 0 to 0 there is one flag.
        std::vector<bool> seen(static_cast<std::size_t>(c.max - c.min + 1));
        for (int i = 0; i < 20000; ++i) {
            const int n = p->randomNumber(c.min, c.max);
            ASSERT_GE(n, c.min);
            ASSERT_LE(n, c.max);
            seen[static_cast<std::size_t>(n - c.min)] = true;
        }
        if (c.max - c.min < 10) {
            EXPECT_EQ(std::count(seen.begin(), seen.end(), false), 0) << c.min << ".." << c.max;
        }
        EXPECT_TRUE(seen.front() && seen.back()) << c.min << ".." << c.max;
    }
}

/// What goes wrong, and whether the mini ads still end ready.
struct Failure {
    // Becomes the last part of the test's name, so it has to be unique within the suite and made
    // of letters, digits or underscores.
    const char* name;
    /// Changes the feed's answer, or one panel picture's entry, for the worse.
    std::function<void(LocalHttpServer&, std::vector<Pic>&, std::string& feed)> spoil;
    // False where the feed itself fails, true where the fault lies in the panel's list or in one
    // of its pictures: the mini ads do not depend on the panel's pictures.
    bool miniReady;
};

class PromoPanelFailure : public PromoPanel, public ::testing::WithParamInterface<Failure> {};

TEST_P(PromoPanelFailure, LeavesThePanelWaitingAndChangesNothingElse) {
    // The cases pick entries by index and pictures by path, such as pics[1] or /p3.png, so the
    // order and the paths used here matter to them.
    std::vector<Pic> pics = {png("1", "/p1.png", 9, 7), png("2", "/p2.png", 9, 7), png("3", "/p3.png", 9, 7),
                             png("4", "/p4.png", 9, 7), png("5", "/p5.png", 9, 7)};
    const std::vector<Pic> mini = {png("11", "/m1.png", 9, 7), png("12", "/m2.png", 9, 7)};
    std::string feed;
    // Runs after the good pictures are served and before the feed is, so a case can replace a
    // served answer or change an entry. If it leaves feed empty, the feed is built from the
    // entries as changed.
    GetParam().spoil(server, pics, feed);
    server.serve(kFeedPath, {200, feed.empty() ? feedXml(pics, mini) : feed});
    // The texts 404 and hang are markers, not feeds. Serving the same path again replaces the
    // answer set just above.
    if (feed == "404") server.serve(kFeedPath, {404, ""});
    if (feed == "hang") server.serve(kFeedPath, {200, "", false, true});
    BigAdContainerHolder_6* p = startPanel();
    // This has to come true in the hanging cases too, so a request without an answer must not keep
    // the panel busy for good.
    ASSERT_TRUE(settle());
    EXPECT_DOUBLE_EQ(p->x, -2000);
    EXPECT_DOUBLE_EQ(part(p, "bg")->x, 100);
    EXPECT_EQ(ad(p)->numChildren(), 0);
    click(part(p, "openBtn"));
    for (int i = 0; i < 15; ++i) frame();
    EXPECT_DOUBLE_EQ(p->x, -2000);
    EXPECT_EQ(p->mMiniAdsReady, GetParam().miniReady);
    EXPECT_TRUE(links.opened.empty());
}

// As an XML comment, the 300 x 1024 = 307200 letters leave the feed well formed, so that its size
// is the one thing wrong with it.
const std::string kBigFeedPadding = "<!--" + std::string(300 * 1024, 'p') + "-->";

INSTANTIATE_TEST_SUITE_P(
    Cases, PromoPanelFailure,
    ::testing::Values(
        Failure{"FeedNotFound", [](LocalHttpServer&, std::vector<Pic>&, std::string& f) { f = "404"; },
                false},
        Failure{"FeedNeverAnswers", [](LocalHttpServer&, std::vector<Pic>&, std::string& f) { f = "hang"; },
                false},
        Failure{"FeedNotWellFormed",
                [](LocalHttpServer&, std::vector<Pic>& pics, std::string& f) {
                    f = feedXml(pics);
                    // Cuts into the closing promo tag: the entries are all there, yet the document
                    // as a whole must be refused.
                    f.resize(f.size() - 3);
                },
                false},
        Failure{"FeedOversized",
                [](LocalHttpServer&, std::vector<Pic>& pics, std::string& f) {
                    f = feedXml(pics);
                    f.insert(f.find("<promo>"), kBigFeedPadding);
                },
                false},
        Failure{"FeedListsOnlyThisGame",
                [](LocalHttpServer&, std::vector<Pic>& pics, std::string&) {
                    // The braces copy the first entry before the vector is overwritten, so
                    // assigning from its own element works.
                    pics = {pics[0]};
                    pics[0].id = "103";
                },
                true},
        Failure{"PictureNotFound",
                [](LocalHttpServer& s, std::vector<Pic>&, std::string&) {
                    // A 404 keeps the panel waiting, unlike a 200 answer that holds no picture,
                    // which counts as loaded and shows nothing.
                    s.serve("/p3.png", {404, ""});
                },
                true},
        Failure{"PictureNeverAnswers",
                [](LocalHttpServer& s, std::vector<Pic>&, std::string&) {
                    s.serve("/p2.png", {200, "", false, true});
                },
                true},
        Failure{"PictureOversized",
                [](LocalHttpServer& s, std::vector<Pic>&, std::string&) {
                    // At 1100 x 1000 the picture lies within the 1350 x 1050 limits, so this is
                    // not the case where a picture is merely scaled down.
                    s.serve("/p4.png", {200, makePng(1100, 1000, 0xffffffff)});
                },
                true},
        Failure{"PictureIsALocalFile",
                [](LocalHttpServer&, std::vector<Pic>& pics, std::string&) {
                    pics[1].url = "file:///etc/hostname";
                },
                true},
        Failure{"PictureWithoutAddress",
                [](LocalHttpServer&, std::vector<Pic>& pics, std::string&) { pics[0].url = ""; }, true}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tractor::testing
