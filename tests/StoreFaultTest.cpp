#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "platform/backend/store/EncryptedFileStore.h"
#include "platform/backend/store/SealedValues.h"
#include "tests/CaseNames.h"
#include "tests/StoreBatches.h"
#include "tests/StoreFaults.h"

namespace pf {
namespace {

namespace fs = std::filesystem;
using namespace pf::testing;

/// What went wrong with a store that found something it cannot read.
std::string notSavingAndSaidOnce(StoreFaults& t, const std::vector<std::string>& said,
                                 const std::function<std::unique_ptr<EncryptedFileStore>()>& open) {
    (void)t;
    auto s = open();
    std::string failed;
    if (s->saving()) failed += "still saving; ";
    if (!valuesOf(*s).empty()) failed += "values read; ";
    if (s->write(kNew)) failed += "a write went through; ";
    if (!valuesOf(*s).empty() && valuesOf(*s) != kNew) failed += "the run lost its own values; ";
    if (said.size() != 1 || said[0].find("left as it is") == std::string::npos) failed += "not said once; ";
    return failed;
}

struct Unreadable {
    const char* what;
    /// Makes the file unreadable, and mends it again.
    std::function<void(const fs::path&data, const fs::path&key)> spoil, mend;
};

void PrintTo(const Unreadable& c, std::ostream* os) { *os << c.what; }

class StoreUnreadable : public StoreFaults, public ::testing::WithParamInterface<Unreadable> {};

// A player's progress that cannot be read this run is neither replaced nor moved: the run
// plays without saving, and once the cause is mended the progress is back.
TEST_P(StoreUnreadable, IsLeftAsItIsAndComesBackOnceMended) {
    writeOld();
    GetParam().spoil(data(), key());
    const Snapshot before = snapshot();
    asOrdinaryUser([this] { return notSavingAndSaidOnce(*this, said, [this] { return open(); }); });
    EXPECT_EQ(snapshot(), before);
    GetParam().mend(data(), key());
    said.clear();
    auto s = open();
    EXPECT_TRUE(s->saving());
    EXPECT_EQ(valuesOf(*s), kOld);
    EXPECT_TRUE(said.empty());
}

auto modeOf(fs::perms perms, bool ofKey) {
    return [perms, ofKey](const fs::path& d, const fs::path& k) { fs::permissions(ofKey ? k : d, perms); };
}
/// Puts a directory where the file was, keeping the file under another name.
auto directoryInstead(bool ofKey) {
    return [ofKey](const fs::path& d, const fs::path& k) {
        const fs::path p = ofKey ? k : d;
        fs::rename(p, p.string() + ".kept");
        fs::create_directories(p / "inside");
    };
}
auto directoryGone(bool ofKey) {
    return [ofKey](const fs::path& d, const fs::path& k) {
        const fs::path p = ofKey ? k : d;
        fs::remove_all(p);
        fs::rename(p.string() + ".kept", p);
    };
}

INSTANTIATE_TEST_SUITE_P(
    Files, StoreUnreadable,
    ::testing::Values(
        Unreadable{"data file with no read permission", modeOf(fs::perms::none, false),
                   modeOf(fs::perms::owner_read | fs::perms::owner_write, false)},
        Unreadable{"key file with no read permission", modeOf(fs::perms::none, true),
                   modeOf(fs::perms::owner_read | fs::perms::owner_write, true)},
        Unreadable{"a directory where the data file is", directoryInstead(false), directoryGone(false)},
        Unreadable{"a directory where the key file is", directoryInstead(true), directoryGone(true)},
        Unreadable{"data file behind a link to itself",
                   [](const fs::path& d, const fs::path&) {
                       fs::rename(d, d.string() + ".kept");
                       fs::create_symlink(d.filename(), d);
                   },
                   [](const fs::path& d, const fs::path&) {
                       fs::remove(d);
                       fs::rename(d.string() + ".kept", d);
                   }}),
    testnames::ByField<&Unreadable::what>());

TEST_F(StoreFaults, ASecondCopyOnTheDirectoryPlaysWithoutSavingAndSaysSo) {
    auto first = open();
    ASSERT_TRUE(first->write(kOld));
    auto second = open();
    EXPECT_FALSE(second->saving());
    ASSERT_EQ(said.size(), 1u);
    EXPECT_NE(said[0].find("another copy"), std::string::npos) << said[0];
    // It still plays from the saved progress, and keeps its own for its run.
    EXPECT_EQ(valuesOf(*second), kOld);
    const Snapshot before = snapshot();
    EXPECT_FALSE(second->write(kNew));
    EXPECT_EQ(valuesOf(*second), kNew);
    EXPECT_EQ(snapshot(), before);
    EXPECT_EQ(said.size(), 1u);
    EXPECT_TRUE(first->write(kNew));
    first.reset();
    second.reset();
    said.clear();
    auto third = open();
    EXPECT_TRUE(third->saving());
    EXPECT_EQ(valuesOf(*third), kNew);
    EXPECT_TRUE(said.empty());
}

// File systems that cannot keep permissions (FAT, exFAT, SMB, some mounts) show every file
// as readable by all: the key is tightened where it can be and the progress is kept.
TEST_F(StoreFaults, AKeyOthersMayReadIsTightenedAndTheProgressKept) {
    writeOld();
    for (auto bits : {fs::perms::others_read, fs::perms::group_read | fs::perms::group_write}) {
        fs::permissions(key(), bits, fs::perm_options::add);
        said.clear();
        auto s = open();
        EXPECT_TRUE(s->saving());
        EXPECT_EQ(valuesOf(*s), kOld);
        EXPECT_EQ(fs::status(key()).permissions(), fs::perms::owner_read | fs::perms::owner_write);
        ASSERT_EQ(said.size(), 1u);
        EXPECT_NE(said[0].find("read by other users"), std::string::npos) << said[0];
        EXPECT_EQ(said[0].find("damaged"), std::string::npos) << said[0];
        for (const auto& e : fs::directory_iterator(dir))
            EXPECT_EQ(e.path().filename().string().find(".damaged-"), std::string::npos) << e.path();
    }
}

/// Each spoils the lock so that it cannot be taken (after the lock file of the earlier run is gone).
class StoreWithoutLock : public StoreFaults, public ::testing::WithParamInterface<DirectoryFault> {};

// Progress that reads is played from although this run cannot save: a read-only folder
// or a lock file that is not one changes nothing on disk and loses nothing.
TEST_P(StoreWithoutLock, PlaysFromWhatItReadsWithoutSaving) {
    writeOld();
    fs::remove(dir / "store.lock");
    GetParam().spoil(dir);
    const Snapshot before = snapshot();
    auto check = [this] {
        std::string failed;
        auto s = open();
        if (s->saving()) failed += "still saving; ";
        if (valuesOf(*s) != kOld) failed += "the saved progress was not read; ";
        if (s->write(kNew)) failed += "a write went through; ";
        if (valuesOf(*s) != kNew) failed += "the run lost its own values; ";
        if (said.size() != 1 || said[0].find("will not be saved") == std::string::npos)
            failed += "not said once; ";
        return failed;
    };
    if (GetParam().ordinaryUser) {
        asOrdinaryUser(check);
    } else {
        EXPECT_EQ(check(), "");
    }
    EXPECT_EQ(snapshot(), before);
    GetParam().mend(dir);
}

INSTANTIATE_TEST_SUITE_P(
    Locks, StoreWithoutLock,
    ::testing::Values(
        DirectoryFault{
            "a read-only folder without a lock file",
            [](const fs::path& d) { fs::permissions(d, fs::perms::owner_read | fs::perms::owner_exec); },
            [](const fs::path& d) { fs::permissions(d, fs::perms::owner_all); }, true},
        DirectoryFault{"a directory where the lock file is",
                       [](const fs::path& d) { fs::create_directories(d / "store.lock" / "inside"); },
                       [](const fs::path& d) { fs::remove_all(d / "store.lock"); }},
        DirectoryFault{"a link where the lock file is",
                       [](const fs::path& d) { fs::create_symlink(d / "elsewhere", d / "store.lock"); },
                       [](const fs::path& d) { fs::remove(d / "store.lock"); }}),
    testnames::ByField<&DirectoryFault::what>());

// The browser's second tab, or a run whose read of the browser's storage failed: it plays
// from what it read and never writes over what is there.
TEST_F(StoreFaults, AReadOnlyRunPlaysFromTheProgressAndNeverWrites) {
    writeOld();
    const Snapshot before = snapshot();
    EncryptedFileStore::Options options;
    options.readOnlyBecause = "another tab of the game is open and saves";
    EncryptedFileStore s(
        dir, [this](const std::string& m) { said.push_back(m); }, options);
    EXPECT_FALSE(s.saving());
    EXPECT_EQ(valuesOf(s), kOld);
    EXPECT_FALSE(s.write(kNew));
    EXPECT_EQ(valuesOf(s), kNew);
    ASSERT_EQ(said.size(), 1u);
    EXPECT_NE(said[0].find("another tab"), std::string::npos) << said[0];
    EXPECT_EQ(snapshot(), before);
    // It takes no lock either: the tab that saves keeps it.
    EXPECT_TRUE(open()->saving());
}

}  // namespace
}  // namespace pf
