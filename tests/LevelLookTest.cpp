#include <gtest/gtest.h>

#include <set>
#include <string>

#include "code/art/LevelLook.h"
#include "code/courses/LevelStore.h"
#include "code/race/Bot.h"
#include "code/race/Race.h"
#include "code/race/Truck.h"
#include "platform/display/TextField.h"
#include "tests/RealGame.h"

namespace tractor {
namespace {

using levelart::levelLook;
using levelart::levelLooks;

// Both seasons: the Harvest's courses come round to none of the Spring's looks.
TEST(LevelLooks, EveryCourseHasItsOwnNameSkyAndGround) {
    constexpr std::uint32_t courses = LevelStore::lastLevel;
    ASSERT_GE(levelLooks().size(), courses);
    std::set<std::string> names;
    std::set<std::uint32_t> skies, grounds;
    auto key = [](pf::Color c) { return std::uint32_t(c.r) << 16 | std::uint32_t(c.g) << 8 | c.b; };
    for (std::uint32_t n = 1; n <= courses; ++n) {
        const levelart::LevelLook& look = levelLook(n);
        EXPECT_FALSE(look.name.empty()) << n;
        names.insert(look.name);
        skies.insert(key(look.skyTop));
        grounds.insert(key(look.grassTop));
        EXPECT_GE(look.dim, 0) << n;
        EXPECT_LE(look.dim, 0.6) << n;
    }
    EXPECT_EQ(names.size(), courses);
    EXPECT_EQ(skies.size(), courses);
    EXPECT_EQ(grounds.size(), courses);
    // Courses past the table take its looks again rather than reading past its end.
    EXPECT_EQ(&levelLook(std::uint32_t(levelLooks().size()) + 3), &levelLook(3));
    EXPECT_EQ(levelart::levelTitle(7), "Level 7 \u2014 Dusk Orchard");
    EXPECT_EQ(levelart::levelTitle(20), "Level 20 \u2014 Winter Night");
}

// The countdown names the course on its plate, and the plate is gone when the race starts.
TEST(LevelLooks, CountdownShowsTheCoursesNameUntilGo) {
    testing::RealGame game(1920, 1080);
    ASSERT_TRUE(game.root);
    game.frames(345);
    Main::removeAllChilds(*game.root);
    game.root->initiateGame(7);
    game.frames(2);
    auto* hud = dynamic_cast<pf::Container*>(game.root->getChildByName("Interfata"));
    ASSERT_TRUE(hud);
    auto* counter = dynamic_cast<pf::Container*>(hud->getChildByName("counter"));
    ASSERT_TRUE(counter);
    auto* plate = dynamic_cast<pf::Container*>(counter->getChildByName("levelPlate"));
    ASSERT_TRUE(plate);
    auto* name = dynamic_cast<pf::TextField*>(plate->getChildByName("levelName"));
    ASSERT_TRUE(name);
    EXPECT_EQ(name->text, "Level 7 \u2014 Dusk Orchard");
    game.frames(118);
    EXPECT_EQ(counter->getChildByName("levelPlate"), nullptr);
}

// At night every tractor drives with its lights on; by day none has them.
TEST(LevelLooks, HeadlightsOnlyOnTheNightCourse) {
    testing::RealGame game(1920, 1080);
    ASSERT_TRUE(game.root);
    game.frames(345);
    for (std::uint32_t level : {1u, 8u}) {
        Main::removeAllChilds(*game.root);
        game.root->initiateGame(level);
        ASSERT_TRUE(game.root->race() && game.root->race()->masina);
        const bool night = levelLook(level).lamps;
        EXPECT_EQ(game.root->race()->masina->corpMasina->getChildByName("headlight") != nullptr, night)
            << level;
        for (const auto& bot : game.root->race()->arrayBoti)
            EXPECT_EQ(bot->corpMasina->getChildByName("headlight") != nullptr, night) << level;
        game.root->resetLevel();
    }
    EXPECT_TRUE(levelLook(8).lamps);
}

// Rain falls on the rainy course, snow on the snowy one, none on a clear one; a paused
// race holds it.
TEST(LevelLooks, WeatherFallsWhileRacingAndHoldsWhilePaused) {
    testing::RealGame game(1920, 1080);
    ASSERT_TRUE(game.root);
    game.frames(345);
    for (std::uint32_t level : {1u, 9u, 10u}) {
        Main::removeAllChilds(*game.root);
        game.root->initiateGame(level);
        auto* hud = dynamic_cast<pf::Container*>(game.root->getChildByName("Interfata"));
        ASSERT_TRUE(hud);
        auto* weather = dynamic_cast<pf::Container*>(hud->getChildByName("weather"));
        ASSERT_EQ(weather != nullptr, levelLook(level).weather != levelart::Weather::clear) << level;
        if (!weather) {
            game.root->resetLevel();
            continue;
        }
        game.frames(125);
        pf::DisplayObject* drop = weather->getChildAt(0);
        const double y0 = drop->y, x0 = drop->x;
        game.frames(1);
        EXPECT_TRUE(drop->y != y0 || drop->x != x0) << level;
        game.root->pauzaOn() = true;
        game.root->session().holdWhilePaused();
        const double y1 = drop->y;
        game.frames(5);
        EXPECT_EQ(drop->y, y1) << level;
        game.root->pauzaOn() = false;
        game.root->session().holdWhilePaused();
        game.root->resetLevel();
    }
}

}  // namespace
}  // namespace tractor
