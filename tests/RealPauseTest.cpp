#include <gtest/gtest.h>

#include <cstddef>
#include <memory>
#include <optional>
#include <ostream>
#include <string>

#include "app/ScriptRunner.h"
#include "code/race/Race.h"
#include "code/shell/Main.h"
#include "tests/RealGame.h"

namespace tractor {
namespace {

/// Pixels that differ between two pictures of the same size.
std::size_t differing(const pf::PngPicture& a, const pf::PngPicture& b) {
    if (a.pixels.size() != b.pixels.size()) return a.pixels.size() + b.pixels.size();
    std::size_t n = 0;
    for (std::size_t i = 0; i < a.pixels.size(); ++i) n += !(a.pixels[i] == b.pixels[i]);
    return n;
}

/// A race of the shipped game, on the real art, driven by taps and keys as a player would.
class RealRace : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(game.loaded);
        ASSERT_TRUE(game.root);
        game.frames(400);
        ASSERT_TRUE(game.root->getChildByName("TitleScreen"));
        game.root->initiateGame(1);
        game.frames(121);
        ASSERT_TRUE(game.root->race()->start);
        game.root->controls().hold(Control::up, true);
        game.frames(30);
    }
    void TearDown() override {
        if (game.root && game.root->race()) game.root->resetLevel();
    }

    /// A tap at the centre of a button of the race display ("chenarPauza.resumeBtn").
    void tapHud(const std::string& path) {
        auto* hud = dynamic_cast<pf::Container*>(game.root->interfata().get());
        ASSERT_NE(hud, nullptr);
        pf::DisplayObject* button = hud->child(path);
        ASSERT_NE(button, nullptr) << path;
        tapCentre(game.app, game.backend, *button);
    }
    void input(pf::InputEvent::Kind kind, int keyCode = 0) {
        pf::InputEvent e{kind};
        e.keyCode = keyCode;
        game.app.handleInput(e);
    }
    bool panelShown() const {
        return dynamic_cast<pf::Container*>(game.root->interfata().get())->child("chenarPauza")->visible;
    }

    testing::RealGame game{1280, 720};
};

enum class Hold { PauseButton, BackKey, FocusLost };

struct StillCase {
    const char* what;
    Hold hold;
};

void PrintTo(const StillCase& c, std::ostream* os) { *os << c.what; }

class RealRaceStill : public RealRace, public ::testing::WithParamInterface<StillCase> {};

// However the race is held, two pictures of it 90 frames apart are the same picture.
TEST_P(RealRaceStill, TwoPicturesNinetyFramesApartAreTheSame) {
    const StillCase& c = GetParam();
    if (c.hold == Hold::PauseButton) tapHud("pauseBtn");
    if (c.hold == Hold::BackKey) input(pf::InputEvent::Kind::KeyDown, pf::Keyboard::BACK);
    if (c.hold == Hold::FocusLost) input(pf::InputEvent::Kind::FocusLost);
    ASSERT_TRUE(game.root->pauzaOn() || game.root->exitScreenPop());
    // Drawn as a window draws, every frame that asks for it.
    game.app.drawFrames = true;
    // The tapped button springs back over a few frames; the race stands still meanwhile.
    game.frames(8);
    auto first = game.shot("held-first");
    // Nor is the still picture drawn again and again: a phone's battery is spared.
    const auto draws = game.app.drawCount();
    game.frames(90);
    EXPECT_EQ(game.app.drawCount(), draws);
    auto later = game.shot("held-later");
    ASSERT_TRUE(first && later);
    EXPECT_EQ(differing(*first, *later), 0u);
}

INSTANTIATE_TEST_SUITE_P(Holds, RealRaceStill,
                         ::testing::Values(StillCase{"pausePanel", Hold::PauseButton},
                                           StillCase{"exitPopup", Hold::BackKey},
                                           StillCase{"focusLost", Hold::FocusLost}),
                         [](const auto& info) { return std::string(info.param.what); });

// On the real art, both the panel's resume button and the pause button itself resume.
TEST_F(RealRace, PauseButtonAndResumeButtonBothResume) {
    for (const char* resume : {"chenarPauza.resumeBtn", "pauseBtn"}) {
        tapHud("pauseBtn");
        ASSERT_TRUE(game.root->pauzaOn()) << resume;
        EXPECT_TRUE(panelShown());
        tapHud(resume);
        EXPECT_FALSE(game.root->pauzaOn()) << resume;
        EXPECT_FALSE(panelShown()) << resume;
        // Running again, every frame is drawn.
        game.app.drawFrames = true;
        const auto draws = game.app.drawCount();
        game.frames(10);
        EXPECT_EQ(game.app.drawCount(), draws + 10) << resume;
        game.app.drawFrames = false;
    }
}

struct UnderPopupCase {
    const char* what;
    bool paused;       // the popup opens over the pause panel
    const char* path;  // a button of the race display under the popup
};

void PrintTo(const UnderPopupCase& c, std::ostream* os) {
    *os << c.path << (c.paused ? " under the popup over the pause panel" : " under the popup");
}

class RealRaceUnderPopup : public RealRace, public ::testing::WithParamInterface<UnderPopupCase> {};

// The exit popup keeps every button beneath it from being pressed: nothing changes until
// its no button closes it.
TEST_P(RealRaceUnderPopup, ButtonsBeneathTheExitPopupTakeNoTap) {
    const UnderPopupCase& c = GetParam();
    if (c.paused) tapHud("pauseBtn");
    ASSERT_EQ(game.root->pauzaOn(), c.paused);
    input(pf::InputEvent::Kind::KeyDown, pf::Keyboard::BACK);
    ASSERT_TRUE(game.root->exitScreenPop());
    const bool soundOn = game.root->soundOn();
    const auto* player = game.root->race()->masina.get();
    tapHud(c.path);
    game.frames(1);
    EXPECT_TRUE(game.root->exitScreenPop());
    EXPECT_EQ(game.root->pauzaOn(), c.paused);
    EXPECT_EQ(panelShown(), c.paused);
    EXPECT_EQ(game.root->soundOn(), soundOn);
    EXPECT_EQ(game.root->race()->masina.get(), player) << "the race was not restarted";
    EXPECT_EQ(game.root->interfata()->parent(), game.root.get()) << "the race is still on";
    EXPECT_EQ(game.root->getChildAt(game.root->numChildren() - 1), game.root->exitScreen().get());
    auto* popup = dynamic_cast<pf::Container*>(game.root->exitScreen().get());
    ASSERT_NE(popup, nullptr);
    tapCentre(game.app, game.backend, *popup->child("noBtn"));
    EXPECT_FALSE(game.root->exitScreenPop());
    EXPECT_EQ(game.root->pauzaOn(), c.paused);
}

INSTANTIATE_TEST_SUITE_P(HudButtons, RealRaceUnderPopup,
                         ::testing::Values(UnderPopupCase{"pauseBtn", false, "pauseBtn"},
                                           UnderPopupCase{"resetb", false, "resetb"},
                                           UnderPopupCase{"soundBtn", false, "soundBtn"},
                                           UnderPopupCase{"pausedPauseBtn", true, "pauseBtn"},
                                           UnderPopupCase{"pausedResumeBtn", true, "chenarPauza.resumeBtn"},
                                           UnderPopupCase{"pausedMenuBtn", true, "chenarPauza.menuBtn"}),
                         [](const auto& info) { return std::string(info.param.what); });

}  // namespace
}  // namespace tractor
