#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "platform/display/Clip.h"
#include "platform/display/TextField.h"
#include "tests/RealGame.h"

namespace tractor {
namespace {

/// What the game does with a named child of a library symbol.
enum class Use {
    press,  ///< tapped by the player: it shows the hand and has a size to tap
    text,   ///< a text field the game writes
    clip,   ///< a clip the game moves through its frames (at least `frames` of them)
    place,  ///< read for its position or bounds only
};

struct NamedChild {
    std::string symbol;
    std::string path;  // dotted, as the game reaches it
    Use use;
    int frames = 1;
};

void PrintTo(const NamedChild& c, std::ostream* os) { *os << c.symbol << " > " << c.path; }

std::vector<NamedChild> namedChildren() {
    std::vector<NamedChild> rows = {
        {"TitleScreen", "playTitle", Use::press},
        {"TitleScreen", "moreg", Use::press},
        {"Instructions", "playInstr", Use::press},
        {"Instructions", "moreg", Use::press},
        {"Select", "playSelect", Use::press},
        {"Select", "playDisabled", Use::place},
        {"Select", "prevBtn", Use::press},
        {"Select", "nextBtn", Use::press},
        {"Select", "moreg", Use::press},
        {"Select", "facebook_btn", Use::press},
        {"SelectLevel", "playSelectLvl", Use::press},
        {"SelectLevel", "moreg", Use::press},
        {"SelectLevel", "facebook_btn", Use::press},
        {"Win", "nextLevel", Use::press},
        {"Win", "moreg", Use::press},
        {"Win", "time", Use::text},
        {"Lost", "restart", Use::press},
        {"Lost", "moreg", Use::press},
        {"Lost", "mesaj", Use::text},
        {"Congratulations", "playAgain", Use::press},
        {"Congratulations", "moreg", Use::press},
        {"ExitPopup", "yesBtn", Use::press},
        {"ExitPopup", "noBtn", Use::press},
        {"Interfata", "level", Use::text},
        {"Interfata", "time", Use::text},
        {"Interfata", "life", Use::text},
        {"Interfata", "moreg", Use::press},
        {"Interfata", "resetb", Use::press},
        {"Interfata", "pauseBtn", Use::press},
        {"Interfata", "soundBtn", Use::press},
        {"Interfata", "soundBtn", Use::clip, 2},
        {"Interfata", "counter", Use::clip, 121},
        {"Interfata", "chenarPauza", Use::place},
        {"Interfata", "chenarPauza.resumeBtn", Use::press},
        {"Interfata", "chenarPauza.menuBtn", Use::press},
        {"Interfata", "counter.levelPlate.levelName", Use::text},
        {"Interfata", "position", Use::text},
        {"Interfata", "progress", Use::place},
        {"Interfata", "lifeBar.lifeFill", Use::place},
        {"Interfata", "lifeBar.lifeFlash", Use::place},
        {"Interfata", "finishBanner", Use::place},
        {"Interfata", "finishBanner.place", Use::text},
        {"ScreenControl", "accPedal", Use::clip, 2},
        {"ScreenControl", "backPedal", Use::clip, 2},
        {"ScreenControl", "upPedal", Use::clip, 2},
        {"ScreenControl", "downPedal", Use::clip, 2},
        {"expMina", "anim", Use::clip, 39},
    };
    for (int k = 0; k < 4; ++k) {
        const std::string truck = "truck" + std::to_string(k);
        rows.push_back({"Select", truck, Use::clip, 4});
        rows.push_back({"Select", truck + ".lacat", Use::clip});
        rows.push_back({"Bot" + std::to_string(k) + "Corp", "effectboost", Use::place});
    }
    for (int n = 1; n <= 10; ++n) {
        const std::string tile = "container.level" + std::to_string(n);
        // A tile shows its level's frame; the screen gives the unlocked ones the hand.
        rows.push_back({"SelectLevel", tile, Use::clip, 10});
        rows.push_back({"SelectLevel", tile + ".lacat", Use::clip, 10});
        rows.push_back({"SelectLevel", tile + ".current", Use::place});
        rows.push_back({"Level" + std::to_string(n), "carPosition", Use::place});
        rows.push_back({"Level" + std::to_string(n), "bg", Use::place});
    }
    return rows;
}

class ShippedCatalogue : public ::testing::TestWithParam<NamedChild> {};

// Every child the game reaches by name is in the shipped catalogue, made as the game uses
// it: a regeneration of the art that drops or changes one fails here.
TEST_P(ShippedCatalogue, HasTheNamedChild) {
    const NamedChild& c = GetParam();
    testing::RealGame game(1280, 720);
    ASSERT_TRUE(game.loaded);
    auto symbol = std::dynamic_pointer_cast<pf::Container>(game.app.library().create(c.symbol));
    ASSERT_TRUE(symbol) << "no symbol " << c.symbol;
    // On the stage, as the game shows it: some buttons set themselves up only there.
    game.app.stage().addChild(symbol);
    pf::DisplayObject* child = symbol->child(c.path);
    ASSERT_NE(child, nullptr);
    switch (c.use) {
        case Use::press: {
            auto* pressable = dynamic_cast<pf::Container*>(child);
            ASSERT_NE(pressable, nullptr);
            EXPECT_TRUE(pressable->buttonMode) << "shows the hand";
            const pf::Rect r = child->getBounds(symbol.get());
            EXPECT_GT(r.width, 0);
            EXPECT_GT(r.height, 0);
            break;
        }
        case Use::text:
            EXPECT_NE(dynamic_cast<pf::TextField*>(child), nullptr) << "a text field";
            break;
        case Use::clip: {
            auto* clip = dynamic_cast<pf::Clip*>(child);
            ASSERT_NE(clip, nullptr) << "a clip";
            EXPECT_GE(clip->totalFrames(), c.frames);
            break;
        }
        case Use::place:
            break;
    }
}

std::string useName(Use u) {
    switch (u) {
        case Use::press:
            return "Pressed";
        case Use::text:
            return "Written";
        case Use::clip:
            return "Played";
        case Use::place:
            return "Placed";
    }
    return "";
}

INSTANTIATE_TEST_SUITE_P(Names, ShippedCatalogue, ::testing::ValuesIn(namedChildren()), [](const auto& info) {
    std::string name = info.param.symbol + "_" + info.param.path + "_" + useName(info.param.use);
    for (char& ch : name) {
        if (ch == '.') ch = '_';
    }
    return name;
});

}  // namespace
}  // namespace tractor
