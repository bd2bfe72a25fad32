/*
 * Checks what follows the end of a race: how its time is written, which result screen opens, how
 * levels, tractors, points and upgrades move on, and where the buttons of the result screens and
 * the title lead. The tests set the progression and a result of win or lost on root, call
 * showResults, and compare what root holds afterwards. Those inputs have to be in place first,
 * because that one call both updates the progression and puts up the screen. The button tests
 * carry on from there, pressing buttons by name and following the screens and child counts.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "code/race/Race.h"
#include "code/shell/Main.h"
#include "platform/display/Button.h"
#include "platform/display/Shape.h"
#include "tests/CaseNames.h"
#include "tests/MenuHarness.h"
#include "tests/RaceHarness.h"

namespace tractor {
namespace {

using testing::RaceHarness;

struct TimeCase {
    double ms;
    const char* text;
};

// GoogleTest finds this overload by argument-dependent lookup when it prints a row; without it a
// failure would show the struct as raw bytes.
void PrintTo(const TimeCase& c, std::ostream* os) {
    std::ostringstream ms;
    // The stream's default of six significant digits would turn the 6000000 row into 6e+06.
    ms.precision(15);
    ms << c.ms;
    *os << ms.str() << " ms -> \"" << c.text << '"';
}

class RaceTimeTable : public ::testing::TestWithParam<TimeCase> {};

// The text has to match in full, so a missing leading zero fails as surely as a wrong number.
TEST_P(RaceTimeTable, MinutesSecondsHundredths) { EXPECT_EQ(Main::raceTime(GetParam().ms), GetParam().text); }

INSTANTIATE_TEST_SUITE_P(Examples, RaceTimeTable,
                         ::testing::Values(TimeCase{0, "00:00:00"}, TimeCase{65430, "01:05:43"},
                                           TimeCase{1005, "00:01:01"},  // a half hundredth rounds up
                                           TimeCase{1004, "00:01:00"},
                                           TimeCase{5995, "00:06:00"},   // 100 hundredths carry
                                           TimeCase{59995, "01:00:00"},  // 60 seconds carry
                                           TimeCase{599990, "09:59:99"}, TimeCase{6000000, "100:00:00"}),
                         [](const auto& info) { return "Ms" + testnames::number(info.param.ms); });

// The progression before a result and what it must be after.
struct Progress {
    // Tractors are numbered from 0. In the rows currentCar stays below selectableCar, so the
    // unlock takes the pair from 0 and 1 to 1 and 2.
    double currentLevel, selectableLevel, currentCar, selectableCar, totalPoints;
    std::vector<double> upgrades;
};

// One race ending: the progression in before, together with result and levelpoints, must lead to
// screen, after and goToGarage.
struct ResultCase {
    const char* what;
    const char* result;
    // The race's own points, before the factor of ten that a win applies to them.
    double levelpoints;
    Progress before;
    const char* screen;
    Progress after;
    bool goToGarage;
};

// Also called directly by the ResultCase printer below, once for each side of the change, so both
// read alike in a failure.
void PrintTo(const Progress& p, std::ostream* os) {
    *os << "level " << p.currentLevel << " of " << p.selectableLevel << ", tractor " << p.currentCar << " of "
        << p.selectableCar << ", " << p.totalPoints << " points, upgrades";
    for (double u : p.upgrades) *os << " " << u;
}

void PrintTo(const ResultCase& c, std::ostream* os) {
    *os << c.what << ": " << c.result << " with " << c.levelpoints << " race points from ";
    PrintTo(c.before, os);
    *os << " -> " << c.screen << ", ";
    PrintTo(c.after, os);
    *os << (c.goToGarage ? ", to the garage" : "");
}

// The rules themselves are Progression's (ProgressionTest.cpp); these rows show that the
// result screens follow what they decided, through a real teardown.
class ResultsTable : public RaceHarness, public ::testing::WithParamInterface<ResultCase> {};

// Each row writes its starting state over whatever the harness set up, ends the race through
// showResults and reads the same fields back. The row's description goes with every check, so a
// failure names the rule that broke.
TEST_P(ResultsTable, AdvancesProgressionByTheRules) {
    const ResultCase& c = GetParam();
    root->currentLevel() = c.before.currentLevel;
    root->selectableLevel() = c.before.selectableLevel;
    root->currentCar() = c.before.currentCar;
    root->selectableCar() = c.before.selectableCar;
    root->totalPoints() = c.before.totalPoints;
    root->upgrades() = c.before.upgrades;
    // The race that has just ended, as its teardown leaves it.
    root->race() =
        std::make_unique<Race>(c.before.currentLevel, std::make_shared<pf::Clip>(), app->library());
    // The report, the message and the time belong to the race object, so they can be filled in
    // only after the new race has replaced the old one.
    root->race()->report.levelpoints = c.levelpoints;
    root->result = c.result;
    root->race()->mesaj = "You hit a spike";
    // Cleared beforehand, so that a true value after showResults can only have come from that
    // call.
    root->goToGarage = false;
    // The same time as the second row of the time table, which is why the screens below must show
    // 01:05:43.
    root->race()->gameTime = 65430;
    root->showResults();

    EXPECT_EQ(topScreen(), c.screen) << c.what;
    // The result screen must be the one child left on root, with nothing of the race still beneath
    // it.
    EXPECT_EQ(root->numChildren(), 1) << c.what;
    EXPECT_EQ(root->currentLevel(), c.after.currentLevel) << c.what;
    EXPECT_EQ(root->selectableLevel(), c.after.selectableLevel) << c.what;
    EXPECT_EQ(root->currentCar(), c.after.currentCar) << c.what;
    EXPECT_EQ(root->selectableCar(), c.after.selectableCar) << c.what;
    EXPECT_EQ(root->totalPoints(), c.after.totalPoints) << c.what;
    EXPECT_EQ(root->upgrades(), c.after.upgrades) << c.what;
    EXPECT_EQ(root->goToGarage, c.goToGarage) << c.what;
    // Turned into a std::string because comparing two char pointers would compare addresses
    // instead of text. The Congratulations row matches neither branch and has no texts checked.
    if (std::string(c.screen) == "Win") {
        EXPECT_EQ(text(root->winScreen(), "time"), "01:05:43");
    } else if (std::string(c.screen) == "Lost") {
        EXPECT_EQ(text(root->lostScreen(), "mesaj"), "You hit a spike");
        // What the race came to, and no best to measure it by before a win of the course.
        EXPECT_EQ(text(root->lostScreen(), "reached"), "Time: 01:05:43");
        EXPECT_EQ(text(root->lostScreen(), "best"), "No best time yet");
    }
}

// Four upgrades, each at 1, which is the untouched state in these rows.
const std::vector<double> kNone{1, 1, 1, 1};

// The third row works out as 5 + 10 x 10 = 105 points, and its first upgrade rises from 1 to 2.
// The loss carries 10 race points as well, yet its total stays at 100. Winning level 10 leaves the
// level where it is and opens Congratulations, while the win on level 2 moves on to level 3 and
// asks for the garage.
INSTANTIATE_TEST_SUITE_P(Cases, ResultsTable,
                         ::testing::Values(ResultCase{"last level won",
                                                      "win",
                                                      0,
                                                      {10, 10, 2, 4, 0, kNone},
                                                      "Congratulations",
                                                      {10, 10, 2, 4, 0, kNone},
                                                      false},
                                           ResultCase{"level 2 first time unlocks tractor 1",
                                                      "win",
                                                      0,
                                                      {2, 2, 0, 1, 0, kNone},
                                                      "Win",
                                                      {3, 3, 1, 2, 0, kNone},
                                                      true},
                                           ResultCase{"a win adds ten times the race's points",
                                                      "win",
                                                      10,
                                                      {1, 1, 0, 1, 5, kNone},
                                                      "Win",
                                                      {2, 2, 0, 1, 105, {2, 1, 1, 1}},
                                                      false},
                                           ResultCase{"a loss changes nothing",
                                                      "lost",
                                                      10,
                                                      {3, 3, 1, 2, 100, kNone},
                                                      "Lost",
                                                      {3, 3, 1, 2, 100, kNone},
                                                      false}),
                         testnames::ByField<&ResultCase::what>());

class ResultButtons : public RaceHarness {
protected:
    // Makes the level both the current and the highest selectable one, so the win counts as the
    // first on it. Anything else a test needs, such as the number of selectable tractors, must be
    // set before this call.
    void win(double level) {
        root->currentLevel() = level;
        root->selectableLevel() = level;
        root->result = "win";
        root->showResults();
    }
};

TEST_F(ResultButtons, NextLevelRacesTheAdvancedLevel) {
    win(3);
    // Level 3 must not unlock a tractor here, or the next press would open the garage instead of a
    // race.
    ASSERT_FALSE(root->goToGarage);
    press(root->winScreen(), "nextLevel");
    // showResults has already moved the level from 3 to 4; the button must race that level and not
    // add another step.
    EXPECT_EQ(root->currentLevel(), 4);
    EXPECT_EQ(root->levelGraphics()->name, "graphics");
    EXPECT_TRUE(onScreen("Interfata"));
    EXPECT_FALSE(onScreen("Win"));
}

TEST_F(ResultButtons, NextLevelAfterAnUnlockOpensTheGarageOnce) {
    // With one selectable tractor, the win on level 2 unlocks the second, just as in the table's
    // second row.
    root->selectableCar() = 1;
    win(2);
    ASSERT_TRUE(root->goToGarage);
    press(root->winScreen(), "nextLevel");
    EXPECT_EQ(topScreen(), "Select");
    // The press uses up the request for the garage. If the flag stayed set, later presses would be
    // sent there again.
    EXPECT_FALSE(root->goToGarage);
    EXPECT_EQ(root->currentCar(), 1);
    press(root->selectScreen(), "playSelect");
    EXPECT_EQ(topScreen(), "SelectLevel");
    press(root->selectLevelScreen(), "playSelectLvl");
    // The detour through the garage and the level list must keep the level the win had reached, 2
    // + 1 = 3.
    EXPECT_EQ(root->currentLevel(), 3);
    EXPECT_TRUE(onScreen("Interfata"));
}

TEST_F(ResultButtons, RestartRacesTheLostLevel) {
    root->currentLevel() = 6;
    root->result = "lost";
    root->showResults();
    press(root->lostScreen(), "restart");
    EXPECT_EQ(root->currentLevel(), 6);
    EXPECT_TRUE(onScreen("Interfata"));
    // A running race puts three children on root, so a result screen left behind would make a
    // fourth.
    EXPECT_EQ(root->numChildren(), 3);
}

TEST_F(ResultButtons, PlayAgainReturnsToTheTitleWithOnePromotionContainer) {
    // Sound is turned off first to show that going back to the title does not reset the player's
    // choice.
    root->soundOn() = false;
    win(10);
    ASSERT_EQ(topScreen(), "Congratulations");
    press(root->congraScreen(), "playAgain");
    EXPECT_EQ(topScreen(), "TitleScreen");
    EXPECT_EQ(root->numChildren(), 1);
    EXPECT_FALSE(root->soundOn());
    // The stage must end with exactly two children; a container added again by the return to the
    // title would raise the count.
    EXPECT_EQ(app->stage().numChildren(), 2);
}

TEST_F(ResultButtons, FirstRunLeadsFromTheTitleToARaceOnLevelOne) {
    press(root->titleScreen(), "playTitle");
    EXPECT_EQ(topScreen(), "Instructions");
    press(root->instructionScreen(), "playInstr");
    EXPECT_EQ(topScreen(), "Select");
    press(root->selectScreen(), "playSelect");
    EXPECT_EQ(topScreen(), "SelectLevel");
    press(root->selectLevelScreen(), "playSelectLvl");
    EXPECT_EQ(root->currentLevel(), 1);
    EXPECT_EQ(topScreen(), "Interfata");
    // The same three children as after a restart, so none of the four menu screens passed on the
    // way may linger.
    EXPECT_EQ(root->numChildren(), 3);
}

TEST_F(ResultButtons, AButtonTheScreenDidNotWireChangesNothing) {
    win(3);
    auto* c = dynamic_cast<pf::Container*>(root->winScreen().get());
    // A button of the screen's art that nothing of the game answers to.
    auto stray = std::make_shared<pf::Button>();
    stray->name = "somethingElse";
    stray->x = 100;
    stray->y = 100;
    auto face = std::make_shared<pf::Shape>();
    // Gives the button an area to be pressed: 40 by 40 around its own origin, so from 80 to 120
    // both ways in the screen's units.
    face->addRect(-20, -20, 40, 40, {136, 136, 136, 255});
    stray->addChild(face);
    c->addChild(stray);
    press(root->winScreen(), "somethingElse");
    EXPECT_EQ(topScreen(), "Win");
    EXPECT_FALSE(onScreen("Interfata"));
}

// The title's buttons work on every visit: the first at start-up and the one that follows
// the congratulations' play again.
struct TitleVisitCase {
    // Used unchanged as the test's name, so it must be unique and hold only letters, digits and
    // underscores.
    const char* what;
    bool afterPlayAgain;
    const char* button;
    const char* screenAfter;
    bool opensTheStore;
};

void PrintTo(const TitleVisitCase& c, std::ostream* os) { *os << c.what; }

class TitleVisits : public testing::MenuHarness, public ::testing::WithParamInterface<TitleVisitCase> {};

// Both visits end in the same checks, so a button wired only at start-up would fail in the rows
// that come back through play again.
TEST_P(TitleVisits, ButtonsWork) {
    const TitleVisitCase& c = GetParam();
    // The test starts the menu itself, before it touches root.
    start();
    if (c.afterPlayAgain) {
        root->currentLevel() = 10;
        root->selectableLevel() = 10;
        root->result = "win";
        root->showResults();
        // Stops here if the detour went wrong, since pressing a title button would then say
        // nothing about the second visit.
        ASSERT_EQ(topScreen(), "Congratulations");
        press(root->congraScreen(), "playAgain");
        ASSERT_EQ(topScreen(), "TitleScreen");
    }
    press(root->titleScreen(), c.button);
    EXPECT_EQ(topScreen(), c.screenAfter);
    // Counts the links opened during the whole test, so the detour through play again must not
    // open one either.
    EXPECT_EQ(links.opened.size(), c.opensTheStore ? 1u : 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Title, TitleVisits,
    ::testing::Values(TitleVisitCase{"firstVisitPlay", false, "playTitle", "Instructions", false},
                      TitleVisitCase{"firstVisitMoreGames", false, "moreg", "TitleScreen", true},
                      TitleVisitCase{"afterPlayAgainPlay", true, "playTitle", "Instructions", false},
                      TitleVisitCase{"afterPlayAgainMoreGames", true, "moreg", "TitleScreen", true}),
    [](const auto& info) { return std::string(info.param.what); });

}  // namespace
}  // namespace tractor
