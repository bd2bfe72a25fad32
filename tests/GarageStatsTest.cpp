#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/HeadlessGame.h"
#include "code/BuildSettings.h"
#include "code/hosts/GarageHost.h"
#include "code/shell/Main.h"
#include "platform/display/Container.h"

namespace tractor {
namespace {

// The garage tells the four tractors apart by what the race makes of them: for each stat
// the best of the four shows five pips and the least one, and the screen shows the pips of
// the tractor on view as it is browsed.
TEST(GarageStats, ThePipsComeFromTheRaceAndFollowTheTractorOnView) {
    HeadlessGame game(1280, 720, std::string(BuildSettings::BUILD_DIR) + "/assets");
    ASSERT_TRUE(game.boot(GameServices{}, HeadlessGame::Start::title)) << game.error();
    Main& root = *game.root;
    std::vector<std::vector<int>> pips;
    for (int k = 0; k < 4; ++k) {
        pips.push_back(root.statPips(k));
        ASSERT_EQ(pips.back().size(), std::size(GarageHost::kStatNames)) << k;
    }
    for (std::size_t s = 0; s < pips.front().size(); ++s) {
        std::vector<int> column;
        for (const auto& p : pips) column.push_back(p[s]);
        EXPECT_EQ(*std::min_element(column.begin(), column.end()), 1) << GarageHost::kStatNames[s];
        EXPECT_EQ(*std::max_element(column.begin(), column.end()), 5) << GarageHost::kStatNames[s];
    }
    // The fourth, the big one, is the heaviest and the fastest (top spin times its rear
    // wheel's radius); the third's small wheels make it the slowest for all its spin.
    EXPECT_EQ(pips[3][0], 5);
    EXPECT_EQ(pips[3][2], 5);
    EXPECT_EQ(pips[2][0], 1);
    EXPECT_EQ(root.statPips(4).size(), 0u) << "a rival's stats are not the garage's";

    root.showSelect();
    auto& garage = dynamic_cast<pf::Container&>(*root.selectScreen());
    game.frames(1);
    auto shown = [&](const char* stat) {
        int on = 0;
        for (int i = 1; i <= 5; ++i)
            on += garage.child(std::string("stats.") + stat + ".on" + std::to_string(i))->visible ? 1 : 0;
        return on;
    };
    for (int k = 0; k < 4; ++k) {
        for (std::size_t s = 0; s < pips[0].size(); ++s)
            EXPECT_EQ(shown(GarageHost::kStatNames[s]), pips[static_cast<std::size_t>(k)][s]) << k;
        garage.child("nextBtn")->dispatchEvent(*std::make_unique<pf::Event>(pf::EventType::CLICK));
    }
}

}  // namespace
}  // namespace tractor
