/*
 * Checks how the Harvest's progress is loaded, moved and saved, first on a bare HarvestProgress
 * and then in a running game. The first part loads a Standing from a store in memory, applies a
 * win or a race and compares the Standing that results. The second part writes a save, starts the
 * game on it, ends races by hand with end() and then compares the screen, the live values and the
 * stored ones. The store belongs to the fixture and outlasts each start(), so calling start()
 * again amounts to closing the game and opening it on the same save.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "code/race/Race.h"
#include "code/season/HarvestProgress.h"
#include "code/state/StoredInt.h"
#include "platform/backend/headless/MemoryStore.h"
#include "tests/CaseNames.h"
#include "tests/RaceHarness.h"

namespace tractor {
namespace {

using Bytes = std::vector<std::uint8_t>;

/// Where the player stands in the Harvest: the highest unlocked course and the one to race next.
struct Standing {
    // Both count courses, not levels: course n is level 10 + n, up to course 10. An unlocked of 0
    // means the season is closed, and current is then 1.
    int unlocked, current;
};

// A failure is reported at a line in this helper, so what is needed to tell which case or step it
// came from.
void expectStanding(const HarvestProgress& h, const Standing& want, const std::string& what) {
    EXPECT_EQ(h.unlocked(), want.unlocked) << what;
    EXPECT_EQ(h.current(), want.current) << what;
}

// Uses the game's own keys and encoding, so the batch can be written alone or merged into a first
// season save.
pf::StoreBatch harvestBatch(const Standing& s) {
    return {{HarvestProgress::kUnlockedKey, encodeStoredInt(s.unlocked)},
            {HarvestProgress::kCurrentKey, encodeStoredInt(s.current)}};
}

/// A season as a save holding these two values leaves it.
HarvestProgress seasonAt(const Standing& s) {
    // Goes through load(), which brings values into range, so a case has to start from a standing
    // that loads unchanged.
    pf::MemoryStore memory;
    memory.write(harvestBatch(s));
    HarvestProgress h;
    h.load(memory);
    return h;
}

// ---------------------------------------------------------------- the season's own rules

struct WinCase {
    const char* what;
    Standing before;
    // The level number, 11 to 20 in the Harvest, not the course number that Standing uses.
    int level;
    Standing after;
    // The expected answer of win(): true for level 20, which ends the season, and false in the
    // other cases.
    bool last;
};

class HarvestWins : public ::testing::TestWithParam<WinCase> {};

TEST_P(HarvestWins, FollowTheFirstSeasonsRules) {
    const WinCase& c = GetParam();
    HarvestProgress h = seasonAt(c.before);
    // win() moves the standing as well as answering, so it is called once and the standing is read
    // afterwards.
    EXPECT_EQ(h.win(c.level), c.last) << c.what;
    expectStanding(h, c.after, c.what);
}

// Winning the highest course unlocks the next and makes it current: {4, 4} with level 14, course
// 4, gives {5, 5}. A replay moves only current, to the course after the one won, so {7, 3} with
// level 13 gives {7, 4}. Course 10 has none after it, and a level that is locked or belongs to the
// first season moves nothing.
INSTANTIATE_TEST_SUITE_P(
    Cases, HarvestWins,
    ::testing::Values(WinCase{"first course first time", {1, 1}, 11, {2, 2}, false},
                      WinCase{"the highest course", {4, 4}, 14, {5, 5}, false},
                      WinCase{"a replay below the highest", {7, 3}, 13, {7, 4}, false},
                      WinCase{"the ninth course opens the last", {9, 9}, 19, {10, 10}, false},
                      WinCase{"the last course changes nothing", {10, 10}, 20, {10, 10}, true},
                      WinCase{"a locked course changes nothing", {3, 3}, 15, {3, 3}, false},
                      WinCase{"a first season level is not the Harvest's", {3, 2}, 10, {3, 2}, false},
                      WinCase{"a closed season stays closed", {0, 1}, 11, {0, 1}, false}),
    testnames::ByField<&WinCase::what>());

struct LoadCase {
    const char* what;
    // Raw bytes instead of numbers, so that a case can store a value of the wrong length. nullopt
    // leaves the key unwritten, which is a different case from an empty value.
    std::optional<Bytes> unlocked;
    std::optional<Bytes> current;
    Standing after;
};

// GoogleTest finds this overload by the argument's type and prints the case's name instead of the
// bytes of the struct.
void PrintTo(const LoadCase& c, std::ostream* os) { *os << c.what; }

Bytes be(std::int32_t v) { return encodeStoredInt(v); }

class HarvestLoads : public ::testing::TestWithParam<LoadCase> {};

TEST_P(HarvestLoads, KeepEveryValueInItsRange) {
    const LoadCase& c = GetParam();
    pf::MemoryStore memory;
    if (c.unlocked) memory.set(HarvestProgress::kUnlockedKey, *c.unlocked);
    if (c.current) memory.set(HarvestProgress::kCurrentKey, *c.current);
    HarvestProgress h;
    h.load(memory);
    expectStanding(h, c.after, c.what);
    // Being open is nothing more than having at least one course unlocked.
    EXPECT_EQ(h.open(), c.after.unlocked > 0) << c.what;
    // Whatever was read, the level raced next is one of the season's unlocked ones.
    if (h.open()) {
        EXPECT_GE(h.currentLevel(), HarvestProgress::kFirstLevel);
        EXPECT_LE(h.currentLevel(), h.unlockedLevel());
    }
}

// The two ends of the stored integers: arithmetic done on such a value before it is brought into
// range could overflow.
constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();

// Unlocked has to end up in 0 to 10 and current in 1 to unlocked: {3, 8} loads as {3, 3} and {3,
// 0} as {3, 1}. With nothing unlocked, current is 1 even if 5 was stored. A value that is not four
// bytes long counts as absent, so the five bytes ending in 5 are not read as a 5.
INSTANTIATE_TEST_SUITE_P(
    Cases, HarvestLoads,
    ::testing::Values(LoadCase{"nothing stored keeps it closed", std::nullopt, std::nullopt, {0, 1}},
                      LoadCase{"values in range", be(6), be(4), {6, 4}},
                      LoadCase{"the whole season", be(10), be(10), {10, 10}},
                      LoadCase{"unlocked beyond the season", be(99), be(10), {10, 10}},
                      LoadCase{"unlocked at the top of the integers", be(kMax), be(kMax), {10, 10}},
                      LoadCase{"a negative unlocked closes it", be(-5), be(1), {0, 1}},
                      LoadCase{"current beyond unlocked", be(3), be(8), {3, 3}},
                      LoadCase{"current below the first course", be(3), be(0), {3, 1}},
                      LoadCase{"current at the bottom of the integers", be(3), be(kMin), {3, 1}},
                      LoadCase{"current without unlocked", std::nullopt, be(5), {0, 1}},
                      LoadCase{"values not four bytes long", Bytes{7}, Bytes{0, 0, 0, 0, 5}, {0, 1}},
                      LoadCase{"empty values", Bytes{}, Bytes{}, {0, 1}}),
    testnames::ByField<&LoadCase::what>());

// race() answers whether a level belongs to the Harvest, not whether it is unlocked. It also notes
// which season was raced last, which playing() reports as long as the season is open.
TEST(HarvestSeason, OpensOnceAndTellsTheSeasonRacedLast) {
    HarvestProgress h;
    EXPECT_FALSE(h.open());
    EXPECT_TRUE(h.race(11)) << "a level of the season, even closed (race-sim races any)";
    EXPECT_FALSE(h.playing()) << "a closed season is never the one being played";
    // Starts afresh, so that the race(11) above cannot count as a race of the season opened next.
    h = HarvestProgress{};
    h.openSeason();
    expectStanding(h, {1, 1}, "opened");
    EXPECT_FALSE(h.playing()) << "a season just opened is not raced yet";
    HarvestProgress later = seasonAt({6, 2});
    later.openSeason();
    expectStanding(later, {6, 2}, "an open season stays as it is");

    // Level 15 is course 5, within the six unlocked, so current goes from 2 to 5. Level 18 below
    // is course 8 and locked: race() still answers true, but current stays at 5.
    EXPECT_TRUE(later.race(15));
    EXPECT_TRUE(later.playing());
    expectStanding(later, {6, 5}, "an unlocked course raced becomes the current one");
    EXPECT_TRUE(later.race(18));
    expectStanding(later, {6, 5}, "a locked course raced (only tools can) moves nothing");
    EXPECT_FALSE(later.race(4));
    EXPECT_FALSE(later.playing());
    expectStanding(later, {6, 5}, "a first season race keeps the Harvest's course");

    // A closed season is never the one played, whatever a save says.
    pf::MemoryStore memory;
    memory.write(harvestBatch({0, 1}));
    memory.set(HarvestProgress::kPlayingKey, be(1));
    HarvestProgress closed;
    closed.load(memory);
    EXPECT_FALSE(closed.playing());
}

// ---------------------------------------------------------------- in the game

/// The four values of the first season.
struct Spring {
    // Doubles, to match what spring() reads off the root; save() casts them to int because the
    // store holds four-byte integers.
    double currentLevel, selectableLevel, currentCar, selectableCar;
};

/// The game on the race library with a store in memory, restarted at will on what it holds.
class HarvestGame : public testing::GameHarness {
protected:
    // The save is read here, so whatever a test puts in memory has to be there before this call.
    void start() {
        GameServices services;
        services.store = &memory;
        boot(services, {testing::raceCatalogue()});
    }
    // Without a standing the Harvest's keys are left out altogether, which is not the same as
    // storing a closed season.
    void save(const Spring& s, std::optional<Standing> harvest) {
        pf::StoreBatch batch{{"currentLevel", be(static_cast<int>(s.currentLevel))},
                             {"selectableLevel", be(static_cast<int>(s.selectableLevel))},
                             {"currentCar", be(static_cast<int>(s.currentCar))},
                             {"selectableCar", be(static_cast<int>(s.selectableCar))}};
        if (harvest) batch.merge(harvestBatch(*harvest));
        memory.write(batch);
    }
    /// A race of `level` has just ended with `result`, as its set-up and teardown leave it.
    void end(int level, const char* result) {
        // race() is false for a level outside the Harvest, and only then is the first season's
        // current level set. A Harvest race has to leave that value alone, which the tests below
        // rely on.
        if (!root->progress().harvest.race(level)) root->currentLevel() = level;
        // The Race is never driven: its time and message are filled in by hand, and showResults()
        // then applies the result and puts up the screen.
        root->race() = std::make_unique<Race>(level, std::make_shared<pf::Clip>(), app->library());
        root->race()->gameTime = 52340;
        root->race()->mesaj = "You hit a spike";
        root->result = result;
        root->showResults();
    }
    Spring spring() const {
        return {root->currentLevel(), root->selectableLevel(), root->currentCar(), root->selectableCar()};
    }
    // Empty both for a key that is absent and for bytes that do not decode, so a comparison with a
    // number fails either way.
    std::optional<std::int32_t> stored(const std::string& key) {
        const auto bytes = memory.get(key);
        return bytes ? decodeStoredInt(*bytes) : std::nullopt;
    }
    void expectSpring(const Spring& want, const std::string& what) {
        const Spring got = spring();
        EXPECT_EQ(got.currentLevel, want.currentLevel) << what;
        EXPECT_EQ(got.selectableLevel, want.selectableLevel) << what;
        EXPECT_EQ(got.currentCar, want.currentCar) << what;
        EXPECT_EQ(got.selectableCar, want.selectableCar) << what;
    }
    // Reads the store and not the running game, so it catches a win that moved the live values
    // without saving them.
    void expectStored(const Spring& s, const Standing& h, const std::string& what) {
        EXPECT_EQ(stored("currentLevel"), s.currentLevel) << what;
        EXPECT_EQ(stored("selectableLevel"), s.selectableLevel) << what;
        EXPECT_EQ(stored("currentCar"), s.currentCar) << what;
        EXPECT_EQ(stored("selectableCar"), s.selectableCar) << what;
        EXPECT_EQ(stored(HarvestProgress::kUnlockedKey), h.unlocked) << what;
        EXPECT_EQ(stored(HarvestProgress::kCurrentKey), h.current) << what;
    }

    pf::MemoryStore memory;
};

struct ResultCase {
    const char* what;
    Spring spring;
    Standing harvest;
    // The season this level belongs to decides which of the two sets of values may change.
    int level;
    const char* result;
    // The name topScreen() has to give once the results are shown.
    const char* screen;
    Spring springAfter;
    Standing harvestAfter;
};

void PrintTo(const ResultCase& c, std::ostream* os) { *os << c.what; }

// Takes the parameter through WithParamInterface because HarvestGame is a test fixture already;
// TestWithParam would bring in a second Test base.
class HarvestResults : public HarvestGame, public ::testing::WithParamInterface<ResultCase> {};

TEST_P(HarvestResults, AdvanceEachSeasonByItsOwnValues) {
    const ResultCase& c = GetParam();
    save(c.spring, c.harvest);
    start();
    // Taken after save() and start(), so that only the writes made by end() are counted.
    const int writes = memory.writes;
    end(c.level, c.result);
    EXPECT_EQ(topScreen(), c.screen) << c.what;
    expectSpring(c.springAfter, c.what);
    expectStanding(root->progress().harvest, c.harvestAfter, c.what);
    // Neither car value changes in any of the cases, and this flag is expected to stay unset along
    // with them.
    EXPECT_FALSE(root->goToGarage) << c.what;
    if (std::string(c.result) == "win") {
        // One write holds both seasons: a kill mid-save leaves the old set or the new one.
        EXPECT_EQ(memory.writes, writes + 1) << c.what;
        expectStored(c.springAfter, c.harvestAfter, c.what);
    } else {
        EXPECT_EQ(memory.writes, writes) << c.what;
    }
}

// The first season's values at its end. They do not open the Harvest by themselves: that takes a
// win of level 10 or a stored bestTime10.
constexpr Spring kDone{10, 10, 3, 4};

// Winning level 10 opens a closed Harvest, {0, 1} to {1, 1}, but leaves an open one at {6, 4}.
// Winning level 3 moves the current level to 4 and keeps 7 as the highest, since 4 was open
// already. Winning level 12 from {2, 2} gives {3, 3} and touches none of the first season's
// values.
INSTANTIATE_TEST_SUITE_P(
    Cases, HarvestResults,
    ::testing::Values(
        ResultCase{"the first season's last win opens the Harvest",
                   kDone,
                   {0, 1},
                   10,
                   "win",
                   "Congratulations",
                   kDone,
                   {1, 1}},
        ResultCase{"the first season's last win again keeps the Harvest",
                   kDone,
                   {6, 4},
                   10,
                   "win",
                   "Congratulations",
                   kDone,
                   {6, 4}},
        ResultCase{"a first season win leaves the Harvest alone",
                   {3, 7, 2, 3},
                   {4, 2},
                   3,
                   "win",
                   "Win",
                   {4, 7, 2, 3},
                   {4, 2}},
        ResultCase{"a Harvest win unlocks the next course", kDone, {1, 1}, 11, "win", "Win", kDone, {2, 2}},
        ResultCase{"a Harvest replay moves only the course to race next",
                   kDone,
                   {7, 3},
                   13,
                   "win",
                   "Win",
                   kDone,
                   {7, 4}},
        ResultCase{
            "the Harvest's ninth course opens its last", kDone, {9, 9}, 19, "win", "Win", kDone, {10, 10}},
        ResultCase{"the Harvest's last win shows its own congratulations",
                   kDone,
                   {10, 10},
                   20,
                   "win",
                   "HarvestCongratulations",
                   kDone,
                   {10, 10}},
        ResultCase{"a Harvest win unlocks no tractor",
                   {8, 10, 2, 3},
                   {2, 2},
                   12,
                   "win",
                   "Win",
                   {8, 10, 2, 3},
                   {3, 3}},
        ResultCase{
            "a Harvest loss changes and saves nothing", kDone, {5, 5}, 15, "lost", "Lost", kDone, {5, 5}}),
    testnames::ByField<&ResultCase::what>());

TEST_F(HarvestGame, TheNextButtonRacesTheNextCourseAndRetryTheSameOne) {
    save(kDone, Standing{3, 2});
    start();
    end(12, "win");
    // The win of level 12 has already moved current from 2 to 3, so the button races level 13.
    press(root->winScreen(), "nextLevel");
    EXPECT_TRUE(root->getChildByName("Interfata")) << "a race is set up";
    EXPECT_EQ(root->raceLevel(), 13);
    EXPECT_EQ(root->levelGraphics()->name, "graphics");
    EXPECT_EQ(root->currentLevel(), 10) << "the first season's level to race next stays";
    EXPECT_EQ(root->progress().harvest.current(), 3);

    // The button has set up a real race, which is torn down before end() puts its own Race in
    // place.
    root->resetLevel();
    // A loss moves nothing on, so restart has to come back to level 13.
    end(13, "lost");
    press(root->lostScreen(), "restart");
    EXPECT_EQ(root->raceLevel(), 13);
    EXPECT_EQ(root->currentLevel(), 10);

    // The race's own restart button, once the countdown is over.
    game->frames(125);
    press(root->interfata(), "resetb");
    EXPECT_EQ(root->raceLevel(), 13);
    EXPECT_EQ(root->currentLevel(), 10);
}

TEST_F(HarvestGame, BothSeasonsSurviveARestart) {
    save(kDone, std::nullopt);
    start();
    // Each win opens the course for the next: level 10 gives {1, 1}, level 11 {2, 2} and level 12
    // {3, 3}.
    end(10, "win");
    root->resetLevel();
    end(11, "win");
    root->resetLevel();
    end(12, "win");
    ASSERT_EQ(topScreen(), "Win");
    start();
    expectSpring(kDone, "after the restart");
    expectStanding(root->progress().harvest, {3, 3}, "after the restart");
    EXPECT_TRUE(root->progress().harvest.playing()) << "the last win was the Harvest's: its board opens";
}

TEST_F(HarvestGame, TheSeasonRacedLastIsSavedWithAWinOnly) {
    save(kDone, Standing{3, 2});
    start();
    EXPECT_FALSE(root->progress().harvest.playing()) << "a save without it opens on the first season's board";
    end(12, "win");
    // Stored as 1 when the Harvest was raced last and as 0 when the first season was.
    EXPECT_EQ(stored(HarvestProgress::kPlayingKey), 1);
    start();
    EXPECT_TRUE(root->progress().harvest.playing());

    // A first-season race that is lost saves nothing: the next run still opens on the Harvest.
    end(4, "lost");
    start();
    EXPECT_TRUE(root->progress().harvest.playing());
    end(10, "win");
    EXPECT_EQ(stored(HarvestProgress::kPlayingKey), 0);
    start();
    EXPECT_FALSE(root->progress().harvest.playing());

    // The Harvest is open in this save, so it is the value itself that is refused: only a stored 1
    // means the Harvest was raced last.
    for (const std::int32_t bad : {2, -1, kMax}) {
        memory.set(HarvestProgress::kPlayingKey, be(bad));
        start();
        EXPECT_FALSE(root->progress().harvest.playing()) << bad << " is not ours";
    }
}

TEST_F(HarvestGame, ASaveFromBeforeTheHarvestLoadsAsBefore) {
    save({7, 9, 2, 3}, std::nullopt);
    start();
    expectSpring({7, 9, 2, 3}, "the four values");
    EXPECT_FALSE(root->progress().harvest.open());
    // The level select's Play races the first season's current level, as it always did.
    root->showLevelSelect();
    // The current level is 7 and the highest open one 9, so a Play that took the highest would
    // show up here.
    press(root->selectLevelScreen(), "playSelectLvl");
    EXPECT_EQ(root->raceLevel(), 7);
}

TEST_F(HarvestGame, ASaveThatKeptTheLastLevelsBestTimeHasTheHarvestOpen) {
    save(kDone, std::nullopt);
    // A best time on level 10 is taken as proof that it was won, so loading alone opens the
    // Harvest. The same values without it load as closed.
    memory.set("bestTime10", be(49870));
    start();
    expectSpring(kDone, "the four values");
    expectStanding(root->progress().harvest, {1, 1}, "opened by the first season's last win");
}

TEST_F(HarvestGame, BadHarvestValuesAreBroughtIntoRangeAndLeaveTheFirstSeasonAlone) {
    // 250 comes down to 10 and -3 up to 1. The first season stands midway, so a change that
    // spilled over into it would be seen.
    save({4, 6, 1, 2}, Standing{250, -3});
    start();
    expectSpring({4, 6, 1, 2}, "the four values");
    expectStanding(root->progress().harvest, {10, 1}, "clamped");
}

}  // namespace
}  // namespace tractor
