#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/backend/PictureDecoding.h"
#include "platform/display/Bitmap.h"
#include "platform/display/Container.h"
#include "platform/display/TextField.h"
#include "tests/RealGame.h"

namespace tractor {
namespace {

// The widest screen we lay out for is 21:9: 1225 design units across, from x -262.5.
constexpr double kWidestLeft = -262.5, kWidestRight = 962.5;
// 9 mm on a 6-inch phone is about 110 px at 1080 px height, whatever the screen's width.
constexpr double kMinTouch = 110 * 525.0 / 1080;
// Capitals are 0.7 of the font size; at 800 x 480 they must stand at least 14 px tall.
constexpr double kMinTextSize = 14 / (0.7 * 480 / 525.0);

class ScreenLayout : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(game.loaded); }

    std::shared_ptr<pf::Container> make(const std::string& symbol) {
        auto made = std::dynamic_pointer_cast<pf::Container>(game.app.library().create(symbol));
        EXPECT_TRUE(made) << symbol;
        return made;
    }

    static void eachObject(const pf::DisplayObject& o,
                           const std::function<void(const pf::DisplayObject&)>& fn) {
        fn(o);
        if (auto* c = dynamic_cast<const pf::Container*>(&o))
            for (const auto& kid : c->children()) eachObject(*kid, fn);
    }

    static bool isButton(const pf::DisplayObject& o) {
        auto* c = dynamic_cast<const pf::Container*>(&o);
        return c && c->buttonMode;
    }

    testing::RealGame game{1920, 1080};
};

const std::vector<std::string> kScreens{"preloaderScreen", "TitleScreen", "Instructions", "Select",
                                        "SelectLevel",     "Win",         "Lost",         "Congratulations",
                                        "ExitPopup"};

// Each screen's bottom picture (its backdrop, or the popup's dim) reaches past both
// edges of the widest screen and the top and bottom of every screen at least 4:3.
TEST_F(ScreenLayout, BackdropsAndDimsReachEveryEdgeUpTo21By9) {
    std::vector<std::pair<std::string, pf::DisplayObject*>> bottoms;
    std::vector<std::shared_ptr<pf::Container>> keep;
    for (const std::string& name : kScreens) {
        auto screen = make(name);
        ASSERT_TRUE(screen && screen->numChildren() > 0) << name;
        keep.push_back(screen);
        bottoms.push_back({name, screen->getChildAt(0)});
    }
    auto hud = make("Interfata");
    ASSERT_TRUE(hud);
    auto* pause = dynamic_cast<pf::Container*>(hud->getChildByName("chenarPauza"));
    ASSERT_TRUE(pause && pause->numChildren() > 0);
    bottoms.push_back({"chenarPauza", pause->getChildAt(0)});
    for (const auto& [name, bottom] : bottoms) {
        const pf::Rect r = bottom->getBounds(bottom->parent());
        EXPECT_LE(r.x, kWidestLeft) << name;
        EXPECT_GE(r.x + r.width, kWidestRight) << name;
        EXPECT_LE(r.y, 0) << name;
        EXPECT_GE(r.y + r.height, 525) << name;
    }
}

TEST_F(ScreenLayout, EveryButtonIsBigEnoughToHitAndEveryTextTallEnoughToRead) {
    std::vector<std::string> symbols = kScreens;
    for (const char* more : {"Interfata", "ScreenControl", "BigAdContainerHolder", "socialButton"})
        symbols.push_back(more);
    int buttons = 0, texts = 0;
    for (const std::string& name : symbols) {
        auto screen = make(name);
        ASSERT_TRUE(screen);
        eachObject(*screen, [&](const pf::DisplayObject& o) {
            if (isButton(o) || o.name.find("Pedal") != std::string::npos) {
                ++buttons;
                const pf::Rect r = o.getBounds(screen.get());
                EXPECT_GE(std::min(r.width, r.height), kMinTouch) << name << "." << o.name;
            }
            if (auto* t = dynamic_cast<const pf::TextField*>(&o)) {
                ++texts;
                EXPECT_GE(t->style.size, kMinTextSize) << name << ": \"" << t->text << "\"";
            }
        });
    }
    // Every screen's buttons and words were seen, the tiles and the garage's browse arrows among them.
    EXPECT_GT(buttons, 40);
    EXPECT_GT(texts, 60);
}

TEST_F(ScreenLayout, RestartStandsWellApartFromPause) {
    auto hud = make("Interfata");
    ASSERT_TRUE(hud);
    const pf::Rect restart = hud->getChildByName("resetb")->getBounds(hud.get());
    const pf::Rect pause = hud->getChildByName("pauseBtn")->getBounds(hud.get());
    const double gapX = std::max(pause.x - (restart.x + restart.width), restart.x - (pause.x + pause.width));
    const double gapY =
        std::max(pause.y - (restart.y + restart.height), restart.y - (pause.y + pause.height));
    // At least three buttons' width between them, so a thumb aiming at one never finds the other.
    EXPECT_GE(std::max(gapX, gapY), 3 * kMinTouch);
}

// The mini ad, at the size its picture is shown, covers no button of its screen and
// stays on a 4:3 screen.
TEST_F(ScreenLayout, MiniAdSitsOnTheResultScreensClearOfEveryButton) {
    for (const char* name : {"Lost", "Congratulations", "Win"}) {
        auto screen = make(name);
        ASSERT_TRUE(screen);
        auto* ad = dynamic_cast<pf::Container*>(screen->getChildByName("miniAd"));
        ASSERT_TRUE(ad) << name;
        // The border, and the picture as the mini ad sizes it: 254 x 194 at the holder.
        const pf::Rect frame = ad->getBounds(screen.get());
        const pf::Rect shown{ad->x, ad->y, 254 * ad->scaleX, 194 * ad->scaleY};
        for (const pf::Rect& r : {frame, shown}) {
            EXPECT_GE(r.x, 0) << name;
            EXPECT_LE(r.x + r.width, 700) << name;
            EXPECT_GE(r.y, 0) << name;
            EXPECT_LE(r.y + r.height, 525) << name;
        }
        eachObject(*screen, [&](const pf::DisplayObject& o) {
            if (!isButton(o)) return;
            const pf::Rect b = o.getBounds(screen.get());
            const bool apart = b.x >= frame.x + frame.width || frame.x >= b.x + b.width ||
                               b.y >= frame.y + frame.height || frame.y >= b.y + b.height;
            EXPECT_TRUE(apart) << name << ": the mini ad covers " << o.name;
        });
    }
}

// A picture marked opaque is copied without blending: any see-through pixel in it would
// show as black (or as whatever was drawn before) instead of what lies behind. Every
// screen's backdrop is marked, at every density.
TEST_F(ScreenLayout, PicturesCopiedWithoutBlendingHaveNoSeeThroughPixel) {
    std::set<std::string> opaqueArt;
    for (const std::string& name : game.app.library().symbolNames()) {
        auto made = game.app.library().create(name);
        if (!made) continue;
        eachObject(*made, [&](const pf::DisplayObject& o) {
            auto* b = dynamic_cast<const pf::Bitmap*>(&o);
            if (b && b->opaque) opaqueArt.insert(b->art);
        });
    }
    for (const std::string& name : kScreens) {
        auto screen = make(name);
        ASSERT_TRUE(screen);
        auto* bottom = dynamic_cast<const pf::Bitmap*>(screen->getChildAt(0));
        if (bottom) {
            EXPECT_TRUE(bottom->opaque) << name << ": " << bottom->art;
        }
    }
    EXPECT_GE(opaqueArt.size(), 4u);
    for (const std::string& art : opaqueArt) {
        for (int density = 1; density <= 3; ++density) {
            const std::string path =
                game.app.library().assetDir() + "/" + std::to_string(density) + "x/" + art + ".png";
            std::ifstream in(path, std::ios::binary);
            const std::string bytes{std::istreambuf_iterator<char>(in), {}};
            const auto picture = pf::decodePicture(bytes, {1u << 14, 1u << 14});
            ASSERT_TRUE(picture) << path;
            std::size_t seeThrough = 0;
            for (std::size_t i = 3; i < picture->rgba.size(); i += 4) seeThrough += picture->rgba[i] != 255;
            EXPECT_EQ(seeThrough, 0u) << path;
        }
    }
}

}  // namespace
}  // namespace tractor
