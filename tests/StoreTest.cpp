/*
 * Drives an encrypted on-disk store and an in-memory one through writes, reopens and deliberate
 * damage, and checks which values come back. The file cases share a fixture with a temporary
 * directory: a case writes through one store object, alters the files directly while no store is
 * open, then opens another object on the same directory to see what it makes of them. Messages
 * from those stores gather in one list, so a case can count them. The damage cases run a single
 * test body over a table of functions that alter the files.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "platform/backend/headless/MemoryStore.h"
#include "platform/backend/store/EncryptedFileStore.h"
#include "tests/CaseNames.h"
#include "tests/TempDirTest.h"

namespace pf {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

const Bytes kLevel{0, 0, 0, 3};
const Bytes kCar{0, 0, 0, 1};

// A file that is missing or cannot be opened reads as empty rather than failing.
Bytes contentOf(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return Bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}
// Creates the file when it is absent, which the leftover-temporary case relies on, and otherwise
// drops the old content first.
void replaceWith(const fs::path& p, const Bytes& bytes) {
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

class EncryptedStoreFiles : public testfolders::TempDirTest<> {
protected:
    EncryptedStoreFiles() : TempDirTest("tractor-store") {}

    // Uses `dir` as it stands at the call, so a case may point it elsewhere beforehand. The
    // callback holds `this`, so a store must not outlive the fixture.
    std::unique_ptr<EncryptedFileStore> open() {
        return std::make_unique<EncryptedFileStore>(dir, [this](const std::string& m) { said.push_back(m); });
    }
    /// Names in the directory other than the lock file.
    std::vector<std::string> files() const {
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(dir))
            if (e.path().filename() != "store.lock") names.push_back(e.path().filename().string());
        // Directory iteration has no fixed order. Sorting lets a case compare the whole list, but
        // the expected names must then be written in sorted order too.
        std::sort(names.begin(), names.end());
        return names;
    }
    std::size_t damagedCopies(const std::string& name) const {
        std::size_t n = 0;
        // Searching backwards from position 0 can match only at the start, so this is a prefix
        // test; each match adds 1.
        for (const auto& f : files()) n += f.rfind(name + ".damaged-", 0) == 0;
        return n;
    }

    /// A store holding the two values, written and closed.
    void writeBoth() {
        // Two writes, so two saves: the data file ends with both values and the save before it
        // holds currentLevel alone. A failed ASSERT here leaves only this helper; the calling test
        // goes on.
        auto s = open();
        ASSERT_TRUE(s->set("currentLevel", kLevel));
        ASSERT_TRUE(s->set("currentCar", kCar));
    }

    fs::path dataPath() const { return dir / EncryptedFileStore::kDataFile; }
    fs::path keyPath() const { return dir / EncryptedFileStore::kKeyFile; }
    fs::path tempPath() const {
        return dir / (StoreDirectory::tempPrefix(EncryptedFileStore::kDataFile) + "left");
    }

    // Grows across every store a case opens; clear it before counting the messages of a later one.
    std::vector<std::string> said;
};

TEST_F(EncryptedStoreFiles, NothingWrittenReadsAbsentAndLeavesNoFilesButTheLock) {
    auto s = open();
    EXPECT_FALSE(s->get("currentLevel"));
    EXPECT_TRUE(s->saving());
    EXPECT_TRUE(files().empty());
    EXPECT_TRUE(said.empty());
}

TEST_F(EncryptedStoreFiles, AMissingDirectoryIsMadeForItsOwnerAlone) {
    // Neither folder of this path exists yet. Teardown removes the folder it made itself, so
    // moving `dir` deeper leaves nothing behind.
    dir /= "nested/data";
    auto s = open();
    ASSERT_TRUE(s->set("currentLevel", kLevel));
    EXPECT_EQ(fs::status(dir).permissions(), fs::perms::owner_all);
    EXPECT_EQ(open()->get("currentLevel"), kLevel);
}

TEST_F(EncryptedStoreFiles, ValuesSurviveAReopenSealedUnderAnOwnerOnlyKey) {
    writeBoth();
    auto s = open();
    EXPECT_EQ(s->get("currentLevel"), kLevel);
    EXPECT_EQ(s->get("currentCar"), kCar);
    EXPECT_FALSE(s->get("selectableCar"));

    struct stat st {};
    ASSERT_EQ(stat(keyPath().c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    ASSERT_EQ(stat(dataPath().c_str(), &st), 0);
    // The key's mode must be exactly 0600, while here just the group and other bits have to be
    // clear.
    EXPECT_EQ(st.st_mode & 0077, 0u);
    EXPECT_FALSE(fs::exists(tempPath()));
    // Sealed: the key names are nowhere in the file.
    const Bytes file = contentOf(dataPath());
    const std::string text(file.begin(), file.end());
    EXPECT_EQ(text.find("currentLevel"), std::string::npos);
}

TEST_F(EncryptedStoreFiles, AValueIsReplacedAndEachWriteUsesAFreshNonce) {
    auto s = open();
    ASSERT_TRUE(s->set("currentLevel", kLevel));
    const Bytes first = contentOf(dataPath());
    // The same value again, so a difference in the file's bytes cannot come from the content.
    ASSERT_TRUE(s->set("currentLevel", kLevel));
    EXPECT_NE(contentOf(dataPath()), first);
    ASSERT_TRUE(s->set("currentLevel", Bytes{0, 0, 0, 9}));
    // The extra parentheses keep the commas inside the braces from splitting the macro's
    // arguments.
    EXPECT_EQ(open()->get("currentLevel"), (Bytes{0, 0, 0, 9}));
}

// `apply` runs twice in a case, once with the data file and once with the save before it, both
// times with the same key path. Whatever it does to the key must therefore come out the same when
// repeated: removing or overwriting does, flipping a bit would undo itself.
struct Damage {
    const char* what;
    std::function<void(const fs::path& data, const fs::path& key)> apply;
    /// Files moved aside: the data file and the save before it, and the key too when the
    /// key was the damage.
    bool dataAside = true;
    bool keyAside = false;
};

// GoogleTest finds this by argument-dependent lookup and prints the row's name in place of the
// struct's raw bytes.
void PrintTo(const Damage& d, std::ostream* os) { *os << d.what; }

class EncryptedStoreDamage : public EncryptedStoreFiles, public ::testing::WithParamInterface<Damage> {};

// Whatever happened to both saves, the store opens with nothing in it, keeps what it could
// not open aside (saying so once a file), and the next write makes a store that reads back.
TEST_P(EncryptedStoreDamage, ReadsAsEmptyMovesTheDamageAsideAndRecoversOnTheNextWrite) {
    writeBoth();
    GetParam().apply(dataPath(), keyPath());
    GetParam().apply(dir / EncryptedFileStore::kPreviousFile, keyPath());
    {
        // The block closes this store before the next open, so the values checked below come from
        // the files and not from memory.
        auto s = open();
        EXPECT_FALSE(s->get("currentLevel")) << GetParam().what;
        EXPECT_FALSE(s->get("currentCar")) << GetParam().what;
        EXPECT_EQ(damagedCopies(EncryptedFileStore::kDataFile), GetParam().dataAside ? 1u : 0u);
        EXPECT_EQ(damagedCopies(EncryptedFileStore::kKeyFile), GetParam().keyAside ? 1u : 0u);
        EXPECT_EQ(damagedCopies(EncryptedFileStore::kPreviousFile), GetParam().dataAside ? 1u : 0u);
        // Two messages when the saves are moved aside, plus one for the key: a key cut short gives
        // 2 + 1 = 3, a flipped byte 2, removed data files 0.
        EXPECT_EQ(said.size(), 2 * std::size_t{GetParam().dataAside} + std::size_t{GetParam().keyAside});
        for (const auto& m : said) EXPECT_NE(m.find("damaged"), std::string::npos) << m;
        EXPECT_TRUE(s->set("currentCar", kCar)) << GetParam().what;
    }
    auto s = open();
    EXPECT_EQ(s->get("currentCar"), kCar) << GetParam().what;
    EXPECT_FALSE(s->get("currentLevel")) << GetParam().what;
}

auto truncatedTo(std::size_t keep) {
    return [keep](const fs::path& data, const fs::path&) {
        Bytes b = contentOf(data);
        // The minimum stops resize from padding a shorter file with zeros.
        b.resize(std::min(keep, b.size()));
        replaceWith(data, b);
    };
}
/// Flips one byte, counted from the end when negative.
auto flipped(long at) {
    return [at](const fs::path& data, const fs::path&) {
        Bytes b = contentOf(data);
        const auto i = at >= 0 ? static_cast<std::size_t>(at) : b.size() - static_cast<std::size_t>(-at);
        b[i] ^= 0x01;
        replaceWith(data, b);
    };
}

// The length for "last byte missing" is read when the damage is applied, since the two saves can
// differ in size and neither exists when the table is built. A replacement key of 32 bytes is
// accepted as a key and merely fails to open the saves, so it stays in place; with 31 or 33 bytes
// the key itself counts as damaged and is moved aside.
INSTANTIATE_TEST_SUITE_P(
    Files, EncryptedStoreDamage,
    ::testing::Values(
        Damage{"empty data file", truncatedTo(0)}, Damage{"cut inside the header", truncatedTo(3)},
        Damage{"cut inside the nonce", truncatedTo(20)}, Damage{"cut inside the seal", truncatedTo(50)},
        Damage{"last byte missing",
               [](const fs::path& d, const fs::path& k) { truncatedTo(contentOf(d).size() - 1)(d, k); }},
        Damage{"flipped format byte", flipped(0)}, Damage{"flipped nonce byte", flipped(10)},
        Damage{"flipped sealed byte", flipped(40)}, Damage{"flipped tag byte", flipped(-1)},
        Damage{"garbage data file",
               [](const fs::path& d, const fs::path&) { replaceWith(d, Bytes(80, 0x5a)); }},
        Damage{"data file removed", [](const fs::path& d, const fs::path&) { fs::remove(d); }, false},
        Damage{"key file removed", [](const fs::path&, const fs::path& k) { fs::remove(k); }},
        Damage{"another install's key",
               [](const fs::path&, const fs::path& k) { replaceWith(k, Bytes(32, 7)); }},
        Damage{"key file cut short", [](const fs::path&, const fs::path& k) { replaceWith(k, Bytes(31, 7)); },
               true, true},
        Damage{"key file too long", [](const fs::path&, const fs::path& k) { replaceWith(k, Bytes(33, 7)); },
               true, true}),
    testnames::ByField<&Damage::what>());

// One flipped bit costs at most the last save: the one before it is kept beside it.
TEST_F(EncryptedStoreFiles, ADamagedSaveFallsBackToTheOneBeforeIt) {
    writeBoth();
    const fs::path previous = dir / EncryptedFileStore::kPreviousFile;
    ASSERT_TRUE(fs::exists(previous));
    // Only the newest save is damaged. The one before it was made by the first write of writeBoth,
    // which is why currentLevel returns below and currentCar does not.
    flipped(40)(dataPath(), keyPath());
    {
        auto s = open();
        EXPECT_EQ(s->get("currentLevel"), kLevel);
        EXPECT_FALSE(s->get("currentCar"));
        EXPECT_EQ(damagedCopies(EncryptedFileStore::kDataFile), 1u);
        ASSERT_EQ(said.size(), 1u);
        EXPECT_NE(said[0].find("the save before it"), std::string::npos) << said[0];
        ASSERT_TRUE(s->set("currentCar", kCar));
    }
    // Drops the message about the damage, so that the last check sees only what the second open
    // says.
    said.clear();
    auto s = open();
    EXPECT_EQ(s->get("currentLevel"), kLevel);
    EXPECT_EQ(s->get("currentCar"), kCar);
    EXPECT_TRUE(said.empty());
}

TEST_F(EncryptedStoreFiles, KilledBeforeTheRenameTheOldContentStands) {
    writeBoth();
    // A write that got as far as part of its temporary file.
    replaceWith(tempPath(), Bytes{'T', 'R', 'S', 1, 9, 9, 9});
    {
        auto s = open();
        EXPECT_EQ(s->get("currentLevel"), kLevel);
        EXPECT_EQ(s->get("currentCar"), kCar);
        // Nobody else can be writing while the lock is held: the leftover goes.
        EXPECT_FALSE(fs::exists(tempPath()));
        ASSERT_TRUE(s->set("currentLevel", Bytes{0, 0, 0, 4}));
    }
    // The exact list also shows that the partial temporary was not kept as a damaged copy.
    EXPECT_EQ(files(),
              (std::vector<std::string>{EncryptedFileStore::kDataFile, EncryptedFileStore::kPreviousFile,
                                        EncryptedFileStore::kKeyFile}));
    EXPECT_EQ(open()->get("currentLevel"), (Bytes{0, 0, 0, 4}));
}

TEST_F(EncryptedStoreFiles, KilledDuringTheVeryFirstWriteNothingIsThere) {
    {
        auto s = open();
        ASSERT_TRUE(s->set("currentLevel", kLevel));
    }
    // As if the data file's rename never happened: only the complete temporary is there.
    fs::rename(dataPath(), tempPath());
    EXPECT_FALSE(open()->get("currentLevel"));
}

TEST(MemoryStoreValues, AbsentUntilSetThenTheLatestValue) {
    MemoryStore s;
    EXPECT_FALSE(s.get("currentCar"));
    s.set("currentCar", kCar);
    // A different value under the same name, to tell replacing from keeping the first.
    s.set("currentCar", kLevel);
    EXPECT_EQ(s.get("currentCar"), kLevel);
    EXPECT_FALSE(s.get("selectableCar"));
}

}  // namespace
}  // namespace pf
