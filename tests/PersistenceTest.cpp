/*
 * Checks how the game's progress goes into a store and comes back out. The fixture's tests start a
 * game through the harness, play a win or a loss or set values on root, and then compare the
 * stored bytes or the values found after another start. The parameterised suite goes the other
 * way: it puts bytes in the store first and checks what a start makes of them. Seeding has to come
 * before start(), since that is where the store is read.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <iterator>
#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "platform/backend/store/EncryptedFileStore.h"
#include "tests/CaseNames.h"
#include "tests/MenuHarness.h"

namespace tractor {
namespace {

using Bytes = std::vector<std::uint8_t>;
using testing::MenuHarness;

// A snapshot of the four progress values. Levels count from 1. currentCar is an index from 0 while
// selectableCar is a count, so the defaults 0 and 1 mean the first tractor of one unlocked.
struct Values {
    double currentLevel, selectableLevel, currentCar, selectableCar;
};

class ProgressStore : public MenuHarness {
protected:
    Values now() const {
        return {root->currentLevel(), root->selectableLevel(), root->currentCar(), root->selectableCar()};
    }
    std::optional<Bytes> stored(const std::string& key) { return memory.get(key); }
    void expectStored(const Values& v) {
        EXPECT_EQ(stored("currentLevel"), be(v.currentLevel));
        EXPECT_EQ(stored("selectableLevel"), be(v.selectableLevel));
        EXPECT_EQ(stored("currentCar"), be(v.currentCar));
        EXPECT_EQ(stored("selectableCar"), be(v.selectableCar));
    }
    // The four bytes expected for a small whole number, most significant first. Only the last byte
    // is filled, so it serves values from 0 to 255; larger ones need their bytes written out, as
    // the 258 case below does.
    static Bytes be(double v) { return {0, 0, 0, static_cast<std::uint8_t>(v)}; }
    // Plays the end of a won level without driving it. The level and the result must both be set
    // before showResults(), which works out the new progress from them and saves it.
    void win(double level) {
        root->currentLevel() = level;
        root->result = "win";
        root->showResults();
    }
};

void expectValues(const Values& got, const Values& want, const std::string& what = "") {
    EXPECT_EQ(got.currentLevel, want.currentLevel) << what;
    EXPECT_EQ(got.selectableLevel, want.selectableLevel) << what;
    EXPECT_EQ(got.currentCar, want.currentCar) << what;
    EXPECT_EQ(got.selectableCar, want.selectableCar) << what;
}

// Starting must not write the defaults back: an empty store stays empty until something is saved.
TEST_F(ProgressStore, FirstStartFindsNothingAndKeepsTheDefaults) {
    start();
    expectValues(now(), {1, 1, 0, 1});
    EXPECT_EQ(memory.writes, 0);
}

// The second win builds on the first: winning level 1 unlocks level 2 but no tractor, and winning
// level 2 unlocks level 3 and a second tractor, which also becomes the current one (index 1 of 2).
TEST_F(ProgressStore, FirstWinsOfLevelsOneAndTwoAreStored) {
    start();
    win(1);
    expectStored({2, 2, 0, 1});
    win(2);
    expectStored({3, 3, 1, 2});
    // One write per save: the four values reach the disk together or not at all.
    EXPECT_EQ(memory.writes, 2);
}

// Level 10 is the highest, so a win there has nothing left to unlock. The values are still
// written, and must not run on to level 11 or a fifth tractor.
TEST_F(ProgressStore, TheLastLevelsWinSavesTheUnchangedValues) {
    start();
    root->selectableLevel() = 10;
    root->currentCar() = 2;
    root->selectableCar() = 4;
    win(10);
    expectStored({10, 10, 2, 4});
}

TEST_F(ProgressStore, APickFollowedByALossIsForgottenOnRestart) {
    memory.set("selectableLevel", be(5));
    memory.set("currentLevel", be(5));
    memory.set("selectableCar", be(2));
    memory.set("currentCar", be(1));
    // Zeroed after the seeding, so that the count checked below covers only what the game itself
    // writes.
    memory.writes = 0;
    start();
    root->currentCar() = 0;  // picked in the garage
    root->result = "lost";
    root->showResults();
    EXPECT_EQ(memory.writes, 0);
    // This start reads the store again. The pick of tractor 0 was never saved, so the seeded
    // tractor 1 is back.
    start();
    expectValues(now(), {5, 5, 1, 2});
}

TEST_F(ProgressStore, ValuesAreCutTowardZeroIntoBigEndianWords) {
    start();
    struct Case {
        double value;
        Bytes bytes;
    };
    // 2.9 loses its fraction and gives 2, and -1.5 gives -1, which is all ones in two's
    // complement. 258 is 1 * 256 + 2, and 16909060 is 0x01020304, which shows the place of each
    // byte. Saving applies no range check; these values go out as they are.
    for (const Case& c : {Case{3, {0, 0, 0, 3}}, Case{2.9, {0, 0, 0, 2}}, Case{258, {0, 0, 1, 2}},
                          Case{-1.5, {0xff, 0xff, 0xff, 0xff}}, Case{16909060, {1, 2, 3, 4}}}) {
        root->currentLevel() = c.value;
        root->Save();
        EXPECT_EQ(stored("currentLevel"), c.bytes) << c.value;
    }
}

// Each case stores a consistent set (level 5 of 7, tractor 1 of 3) and then changes or
// removes some keys; a value that is not ours keeps its default.
struct LoadCase {
    const char* what;
    // A key not listed here keeps its base bytes, a key with nullopt is left out of the store, and
    // a key with bytes is stored with those instead.
    std::map<std::string, std::optional<Bytes>> changes;
    Values loaded;
};

// GoogleTest finds this by argument-dependent lookup and prints the case with it. An empty value
// shows as empty braces, which keeps it apart from an absent key.
void PrintTo(const LoadCase& c, std::ostream* os) {
    *os << c.what << ":";
    for (const auto& [key, value] : c.changes) {
        *os << " " << key;
        if (!value) *os << " absent";
        if (value) {
            *os << " = {";
            for (std::uint8_t b : *value) *os << " " << static_cast<int>(b);
            *os << " }";
        }
        *os << ";";
    }
    *os << " loads level " << c.loaded.currentLevel << " of " << c.loaded.selectableLevel << ", tractor "
        << c.loaded.currentCar << " of " << c.loaded.selectableCar;
}

class ProgressLoad : public ProgressStore, public ::testing::WithParamInterface<LoadCase> {};

TEST_P(ProgressLoad, TakesOnlyWholeValuesInRangeThatAgree) {
    const LoadCase& c = GetParam();
    const std::map<std::string, Bytes> base{{"currentLevel", {0, 0, 0, 5}},
                                            {"selectableLevel", {0, 0, 0, 7}},
                                            {"currentCar", {0, 0, 0, 1}},
                                            {"selectableCar", {0, 0, 0, 3}}};
    // Walks the four base keys only, so a change listed under any other key would have no effect
    // on the store.
    for (const auto& [key, bytes] : base) {
        auto it = c.changes.find(key);
        if (it == c.changes.end()) {
            memory.set(key, bytes);
        } else if (it->second) {
            memory.set(key, *it->second);
        }
    }
    start();
    expectValues(now(), c.loaded, c.what);
}

using Change = std::map<std::string, std::optional<Bytes>>;

// A value out of range falls back to its default first, and then the pairs must agree. With level
// 11 unlocked, selectableLevel becomes 1, and the stored current level 5 is now above it and
// becomes 1 too. With five tractors unlocked, selectableCar becomes 1, and index 1 is no longer
// below that count, so currentCar becomes 0. The pairs are judged apart: bad levels leave the
// tractors alone.
INSTANTIATE_TEST_SUITE_P(
    Cases, ProgressLoad,
    ::testing::Values(
        LoadCase{"all four stored", {}, {5, 7, 1, 3}},
        LoadCase{"current level absent", Change{{"currentLevel", std::nullopt}}, {1, 7, 1, 3}},
        LoadCase{"both tractor keys absent",
                 Change{{"currentCar", std::nullopt}, {"selectableCar", std::nullopt}},
                 {5, 7, 0, 1}},
        LoadCase{"three bytes", Change{{"currentLevel", Bytes{0, 0, 5}}}, {1, 7, 1, 3}},
        LoadCase{"five bytes", Change{{"currentLevel", Bytes{0, 0, 0, 5, 0}}}, {1, 7, 1, 3}},
        LoadCase{"empty value", Change{{"currentLevel", Bytes{}}}, {1, 7, 1, 3}},
        LoadCase{"level 0", Change{{"currentLevel", Bytes{0, 0, 0, 0}}}, {1, 7, 1, 3}},
        LoadCase{"level 11", Change{{"selectableLevel", Bytes{0, 0, 0, 11}}}, {1, 1, 1, 3}},
        LoadCase{"level 10 is the top", Change{{"selectableLevel", Bytes{0, 0, 0, 10}}}, {5, 10, 1, 3}},
        LoadCase{"little-endian 10 is out of range",
                 Change{{"selectableLevel", Bytes{10, 0, 0, 0}}},
                 {1, 1, 1, 3}},
        LoadCase{"next level above the unlocked ones",
                 Change{{"selectableLevel", Bytes{0, 0, 0, 3}}},
                 {1, 3, 1, 3}},
        LoadCase{"tractor -1", Change{{"currentCar", Bytes{0xff, 0xff, 0xff, 0xff}}}, {5, 7, 0, 3}},
        LoadCase{"tractor 3 with four unlocked",
                 Change{{"currentCar", Bytes{0, 0, 0, 3}}, {"selectableCar", Bytes{0, 0, 0, 4}}},
                 {5, 7, 3, 4}},
        LoadCase{"locked tractor current", Change{{"currentCar", Bytes{0, 0, 0, 3}}}, {5, 7, 0, 3}},
        LoadCase{"five tractors unlocked", Change{{"selectableCar", Bytes{0, 0, 0, 5}}}, {5, 7, 0, 1}},
        LoadCase{"no tractor unlocked", Change{{"selectableCar", Bytes{0, 0, 0, 0}}}, {5, 7, 0, 1}}),
    testnames::ByField<&LoadCase::what>());

// Every saved value, each at the top of its range, is written by one save and read back
// by a fresh progress: a value added to the saved table cannot miss either way.
TEST(Progress, EverySavedValueComesBackAtTheTopOfItsRange) {
    Progress written;
    // The table holds member pointers, so the loop reaches a newly added row without any change
    // here.
    for (const Progress::Saved& s : Progress::saved) written.*s.value = s.highest;
    pf::StoreBatch batch;
    written.addTo(batch);
    // The first season's values and the Harvest's three (HarvestSeasonTest has those).
    EXPECT_EQ(batch.size(), std::size(Progress::saved) + 3);
    pf::MemoryStore memory;
    ASSERT_TRUE(memory.write(batch));
    // A second object, so that a value missed by load() shows its default and not what was set
    // above.
    Progress read;
    read.load(memory);
    for (const Progress::Saved& s : Progress::saved) EXPECT_EQ(read.*s.value, s.highest) << s.key;
    EXPECT_EQ(Main::saveData(), Progress::saveData());
}

TEST_F(ProgressStore, ANewGameStartsFromTheStoreNotFromTheLastGame) {
    start();
    root->selectableLevel() = 2;
    win(2);
    root->currentCar() = 0;  // picked, not saved
    start();
    expectValues(now(), {3, 3, 1, 2});
    // Without a store a game still starts, and it must show the defaults, not what the previous
    // game left in memory.
    store = nullptr;
    start();
    expectValues(now(), {1, 1, 0, 1});
}

TEST_F(ProgressStore, AWinSurvivesARestartInTheEncryptedFiles) {
    std::string pattern = (std::filesystem::temp_directory_path() / "tractor-progress-XXXXXX").string();
    // mkdtemp replaces the X's in place, so from here on pattern holds the name of the new
    // directory.
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    {
        pf::EncryptedFileStore files(pattern);
        store = &files;
        start();
        root->selectableLevel() = 2;
        win(2);
        // The game has to be shut down while the store it points to still exists; the block then
        // destroys that store, so the second one can know the win only from the files.
        shutDown();
    }
    pf::EncryptedFileStore files(pattern);
    store = &files;
    start();
    expectValues(now(), {3, 3, 1, 2});
    shutDown();
    std::filesystem::remove_all(pattern);
}

}  // namespace
}  // namespace tractor
