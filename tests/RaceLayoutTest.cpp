#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "app/HeadlessGame.h"
#include "code/BuildSettings.h"
#include "code/race/Race.h"
#include "code/race/Truck.h"
#include "code/race/Viewport.h"
#include "code/shell/Main.h"
#include "platform/display/Container.h"
#include "platform/display/Stage.h"

namespace tractor {
namespace {

// 9 mm on a 6.5-inch phone: 48 CSS px on one 390 px tall, whatever its width.
constexpr double kThumbShare = 48.0 / 390.0;

const char* const kButtons[] = {"resetb", "moreg", "soundBtn", "pauseBtn"};
// Everything on the top bar that must stand clear of everything else on it.
const char* const kTopBar[] = {"resetb",     "moreg",      "soundBtn",       "pauseBtn", "levelPlaque",
                               "timePlaque", "lifePlaque", "positionPlaque", "progress", "lifeBar"};
const char* const kPedals[] = {"downPedal", "upPedal", "backPedal", "accPedal"};

/// A race on level 1 in the real game, with its display and pedals.
class RaceOnScreen {
public:
    RaceOnScreen(int w, int h)
        : game(w, h, std::string(BuildSettings::BUILD_DIR) + "/assets"), width(w), height(h) {
        EXPECT_TRUE(game.boot(GameServices{}, HeadlessGame::Start::title)) << game.error();
        Main::removeAllChilds(*game.root);
        game.root->initiateGame(1);
        game.frames(1);
    }

    pf::Container& hud() { return dynamic_cast<pf::Container&>(*game.root->interfata()); }
    pf::Container& overlay() { return dynamic_cast<pf::Container&>(*game.root->screencontrol()); }

    /// A piece's bounds in screen pixels.
    pf::Rect pixels(const pf::DisplayObject& o) {
        const pf::Rect r = o.getBounds(&game.app.stage());
        const pf::Matrix m = game.app.stage().screenMatrix(width, height);
        const pf::Point a = m.apply({r.x, r.y}), b = m.apply({r.x + r.width, r.y + r.height});
        return {a.x, a.y, b.x - a.x, b.y - a.y};
    }
    pf::Rect pixels(pf::Container& in, const char* name) {
        const pf::DisplayObject* o = in.getChildByName(name);
        EXPECT_TRUE(o) << name;
        return o ? pixels(*o) : pf::Rect{};
    }

    void resize(int w, int h) {
        width = w;
        height = h;
        game.backend.resizeScreen(w, h);
        game.frames(1);
    }

    HeadlessGame game;
    int width, height;
};

bool overlap(const pf::Rect& a, const pf::Rect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

bool inside(const pf::Rect& r, int w, int h) {
    return r.x >= -0.5 && r.y >= -0.5 && r.x + r.width <= w + 0.5 && r.y + r.height <= h + 0.5;
}

// The race display's buttons are big enough for a thumb on a small phone and a wide one,
// stand on the screen clear of each other and of the plaques, and the store button keeps
// well away from pause.
TEST(RaceLayout, TopBarButtonsFitAThumbAndStandApartAt800x480And2400x1080) {
    for (auto [w, h] : {std::pair{800, 480}, std::pair{2400, 1080}, std::pair{1024, 768}}) {
        RaceOnScreen race(w, h);
        const std::string size = std::to_string(w) + "x" + std::to_string(h);
        for (const char* name : kButtons) {
            const pf::Rect r = race.pixels(race.hud(), name);
            EXPECT_GE(std::min(r.width, r.height), kThumbShare * h) << size << " " << name;
        }
        std::vector<pf::Rect> bar;
        for (const char* name : kTopBar) {
            bar.push_back(race.pixels(race.hud(), name));
            EXPECT_TRUE(inside(bar.back(), w, h)) << size << " " << name;
        }
        for (std::size_t i = 0; i < bar.size(); ++i)
            for (std::size_t j = i + 1; j < bar.size(); ++j)
                EXPECT_FALSE(overlap(bar[i], bar[j])) << size << ": " << kTopBar[i] << " and " << kTopBar[j];
        // At least a button and a gap between the store and pause.
        const pf::Rect store = race.pixels(race.hud(), "moreg"), pause = race.pixels(race.hud(), "pauseBtn");
        EXPECT_GE(pause.x - (store.x + store.width), 1.5 * kThumbShare * h) << size;
    }
}

// Changing the screen's shape mid-race lays the race out as a race started on the new shape
// is: the top bar, the pedals and the course's place, with the camera's bounds for the new
// width.
TEST(RaceLayout, AResizeMidRaceLaysTheRaceOutForTheNewShape) {
    struct Case {
        int w0, h0, w1, h1;
    };
    for (const Case& c :
         {Case{1280, 720, 1920, 1200}, Case{1920, 1080, 1024, 768}, Case{1024, 768, 2400, 1080}}) {
        const std::string what = std::to_string(c.w0) + "x" + std::to_string(c.h0) + " to " +
                                 std::to_string(c.w1) + "x" + std::to_string(c.h1);
        RaceOnScreen resized(c.w0, c.h0);
        resized.game.frames(130);
        resized.resize(c.w1, c.h1);
        RaceOnScreen fresh(c.w1, c.h1);
        fresh.game.frames(130);
        for (const char* name : kTopBar) {
            const pf::DisplayObject* a = resized.hud().getChildByName(name);
            const pf::DisplayObject* b = fresh.hud().getChildByName(name);
            ASSERT_TRUE(a && b) << name;
            EXPECT_DOUBLE_EQ(a->x, b->x) << what << " " << name;
            EXPECT_DOUBLE_EQ(a->y, b->y) << what << " " << name;
            EXPECT_TRUE(inside(resized.pixels(*a), c.w1, c.h1)) << what << " " << name;
        }
        for (const char* name : kPedals) {
            const pf::DisplayObject* a = resized.overlay().getChildByName(name);
            const pf::DisplayObject* b = fresh.overlay().getChildByName(name);
            ASSERT_TRUE(a && b) << name;
            EXPECT_DOUBLE_EQ(a->x, b->x) << what << " " << name;
            EXPECT_TRUE(inside(resized.pixels(*a), c.w1, c.h1)) << what << " " << name;
        }
        // Both races have stood still through the same frames: the course stands across where
        // the fresh one's does once the camera has had a frame, with the same dead zone.
        resized.game.frames(1);
        fresh.game.frames(1);
        EXPECT_DOUBLE_EQ(resized.game.root->levelContainer()->x, fresh.game.root->levelContainer()->x)
            << what;
        // Up and down the camera goes by where it has been (its top stop is built on the
        // horizontal offset), so only the player's tractor being in view is asked of it.
        ASSERT_TRUE(resized.game.root->race()->masina && resized.game.root->race()->masina->corpMasina);
        EXPECT_TRUE(inside(resized.pixels(*resized.game.root->race()->masina->corpMasina), c.w1, c.h1))
            << what;
        EXPECT_DOUBLE_EQ(resized.game.root->race()->dreptunghi.x, fresh.game.root->race()->dreptunghi.x)
            << what;
        EXPECT_DOUBLE_EQ(resized.game.root->race()->viewport->_wh, fresh.game.root->race()->viewport->_wh)
            << what;
        EXPECT_DOUBLE_EQ(resized.game.root->race()->viewport->_stageOffset,
                         fresh.game.root->race()->viewport->_stageOffset)
            << what;
    }
}

}  // namespace
}  // namespace tractor
