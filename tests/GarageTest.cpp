/*
 * Opens the garage with a chosen progression and checks what browsing shows and which tractor it
 * leaves chosen. open sets the progression on root, shows the screen and keeps it in select, so it
 * has to run before browse or a look at select. browse calls the click handlers themselves, while
 * press works on a named child of the screen. The table covers browsing from both ends and onto
 * locked tractors; the plain tests cover frames and places, the buttons and the social page.
 */
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>

#include "screens/Select.h"
#include "tests/CaseNames.h"
#include "tests/MenuHarness.h"

namespace tractor {
namespace {

using testing::MenuHarness;

class Garage : public MenuHarness {
protected:
    /// Opens the garage with this progression, as the screen flow does.
    void open(double selectableCar, double currentCar) {
        start();
        // Set before showSelect, so that the screen opens on these values.
        root->selectableCar() = selectableCar;
        root->currentCar() = currentCar;
        root->showSelect();
        select = std::dynamic_pointer_cast<Select>(root->selectScreen());
        ASSERT_TRUE(select);
    }
    /// "n" presses nextBtn, "p" prevBtn, whether shown or not.
    void browse(const std::string& presses) {
        for (char c : presses) {
            pf::MouseEvent click(pf::EventType::CLICK, 0, 0);
            if (c == 'n') select->fl_ClickToGoToNextFrame(click);
            if (c == 'p') select->fl_ClickToGoToPreviousFrame(click);
        }
    }
    bool truckShown(int k) const { return shown(root->selectScreen(), "truck" + std::to_string(k)); }
    bool padlockShown(int k) const {
        return shown(root->selectScreen(), "truck" + std::to_string(k) + ".lacat");
    }

    std::shared_ptr<Select> select;
};

struct BrowseCase {
    const char* what;
    // selectableCar counts the unlocked tractors while currentCar is an index from 0: with 3
    // unlocked, 0 to 2 can be chosen and tractor 3 is locked.
    double selectableCar, currentCar;
    const char* presses;
    int visible;
    // Differs from visible when a locked tractor is on view: browsing shows it but leaves the last
    // unlocked one passed as the choice.
    double currentAfter;
    // In the rows below padlock and cover go together; prev is false just at tractor 0 and next
    // just at tractor 3.
    bool padlock, cover, prev, next;
};

void PrintTo(const BrowseCase& c, std::ostream* os) {
    *os << c.what << ": " << c.selectableCar << " unlocked, on " << c.currentCar << ", presses \""
        << c.presses << "\" -> shows " << c.visible << ", current " << c.currentAfter << std::boolalpha
        << ", padlock " << c.padlock << ", cover " << c.cover << ", prev " << c.prev << ", next " << c.next;
}

class GarageBrowsing : public Garage, public ::testing::WithParamInterface<BrowseCase> {};

TEST_P(GarageBrowsing, ShowsOneTractorAndChoosesOnlyUnlockedOnes) {
    const BrowseCase& c = GetParam();
    open(c.selectableCar, c.currentCar);
    // Three unlocked, from 0 with "nnn": 1 and 2 are chosen on the way, then 3 comes into view
    // locked, so visibleCar is 3 and currentCar stays 2.
    browse(c.presses);
    EXPECT_EQ(select->visibleCar, c.visible) << c.what;
    for (int k = 0; k < 4; ++k) EXPECT_EQ(truckShown(k), k == c.visible) << c.what << ", tractor " << k;
    EXPECT_EQ(root->currentCar(), c.currentAfter) << c.what;
    EXPECT_EQ(padlockShown(c.visible), c.padlock) << c.what;
    EXPECT_EQ(shown(root->selectScreen(), "playDisabled"), c.cover) << c.what;
    EXPECT_EQ(shown(root->selectScreen(), "prevBtn"), c.prev) << c.what;
    EXPECT_EQ(shown(root->selectScreen(), "nextBtn"), c.next) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, GarageBrowsing,
    ::testing::Values(
        BrowseCase{"opened on tractor 0", 1, 0, "", 0, 0, false, false, false, true},
        BrowseCase{"opened on tractor 3", 4, 3, "", 3, 3, false, false, true, false},
        BrowseCase{"opened in between", 3, 1, "", 1, 1, false, false, true, true},
        BrowseCase{"one unlocked, next shows a locked one", 1, 0, "n", 1, 0, true, true, true, true},
        BrowseCase{"one unlocked, next and back", 1, 0, "np", 0, 0, false, false, false, true},
        BrowseCase{"three unlocked, one next chooses tractor 1", 3, 0, "n", 1, 1, false, false, true, true},
        BrowseCase{"three unlocked, on to tractor 3 keeps 2", 3, 0, "nnn", 3, 2, true, true, true, false},
        BrowseCase{"opened on a tractor just unlocked", 2, 1, "", 1, 1, false, false, true, true},
        BrowseCase{"no browsing past the first", 2, 0, "pp", 0, 0, false, false, false, true},
        BrowseCase{"no browsing past the last", 4, 2, "nnn", 3, 3, false, false, true, false}),
    testnames::ByField<&BrowseCase::what>());

TEST_F(Garage, EveryTractorOnItsOwnFrameAndSpotWithItsOwnPadlockFrame) {
    open(2, 0);
    for (int k = 0; k < 4; ++k) {
        auto* truck = find(root->selectScreen(), "truck" + std::to_string(k));
        auto* clip = dynamic_cast<pf::Clip*>(truck);
        auto* lacat =
            dynamic_cast<pf::Clip*>(find(root->selectScreen(), "truck" + std::to_string(k) + ".lacat"));
        ASSERT_TRUE(clip && lacat);
        // Clip frames count from 1 and tractors from 0.
        EXPECT_EQ(clip->currentFrame(), k + 1);
        EXPECT_EQ(lacat->currentFrame(), k + 1);
        EXPECT_EQ(clip->x, 88);
        EXPECT_EQ(clip->y, 177);
        // With two unlocked, 2 and 3 carry padlocks although the garage was opened on tractor 0:
        // the padlocks are set for all four, not just for the one on view.
        EXPECT_EQ(padlockShown(k), k >= 2) << k;
    }
}

TEST_F(Garage, PlayRightAwayKeepsTheTractorAndTheButtonsDriveTheBrowsing) {
    // From tractor 1 with three unlocked: next gives 2, two steps back give 0, and play leaves it
    // there.
    open(3, 1);
    press(root->selectScreen(), "nextBtn");
    EXPECT_EQ(root->currentCar(), 2);
    press(root->selectScreen(), "prevBtn");
    press(root->selectScreen(), "prevBtn");
    EXPECT_EQ(root->currentCar(), 0);
    press(root->selectScreen(), "playSelect");
    EXPECT_EQ(root->currentCar(), 0);
    EXPECT_TRUE(root->getChildByName("SelectLevel"));
    EXPECT_FALSE(root->getChildByName("Select"));
}

TEST_F(Garage, TheSocialButtonOpensThePageAndStaysOnTheScreen) {
    open(1, 0);
    auto* social = dynamic_cast<pf::Container*>(find(root->selectScreen(), "facebook_btn"));
    ASSERT_TRUE(social);
    EXPECT_TRUE(social->buttonMode);
    // Pressed twice to show that the first press leaves the button working; the list then holds
    // one entry for each press.
    press(root->selectScreen(), "facebook_btn");
    press(root->selectScreen(), "facebook_btn");
    EXPECT_EQ(links.opened, (std::vector<std::string>{Main::SOCIAL_PAGE_URL, Main::SOCIAL_PAGE_URL}));
    EXPECT_TRUE(root->getChildByName("Select"));
}

}  // namespace
}  // namespace tractor
