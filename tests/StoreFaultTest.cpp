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
#include "tests/TempDirTest.h"

namespace pf {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;
/// Every regular file in the directory but the lock, by name.
using Snapshot = std::map<std::string, Bytes>;

using testing::kNew;
using testing::kOld;
using testing::valuesOf;
/// The unprivileged user that root's runs of these tests become.
constexpr uid_t kOtherUser = 65534;

Bytes contentOf(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return Bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

class StoreFaults : public testfolders::TempDirTest<> {
protected:
    StoreFaults() : TempDirTest("tractor-faults") {}
    void TearDown() override {
        std::error_code ec;
        fs::permissions(dir, fs::perms::owner_all, ec);
        TempDirTest::TearDown();
    }

    std::unique_ptr<EncryptedFileStore> open() {
        return std::make_unique<EncryptedFileStore>(dir, [this](const std::string& m) { said.push_back(m); });
    }
    void writeOld() {
        auto s = open();
        ASSERT_TRUE(s->write(kOld));
    }
    Snapshot snapshot() const {
        Snapshot files;
        for (const auto& e : fs::directory_iterator(dir))
            if (fs::is_regular_file(e.symlink_status()) && e.path().filename() != "store.lock")
                files[e.path().filename().string()] = contentOf(e.path());
        return files;
    }
    fs::path data() const { return dir / EncryptedFileStore::kDataFile; }
    fs::path key() const { return dir / EncryptedFileStore::kKeyFile; }

    /// Runs check as a user other than root, who reads and writes everything: as root in a
    /// child process of the unprivileged user, to whom the directory is handed; otherwise
    /// right here. check returns what went wrong, empty when nothing did.
    void asOrdinaryUser(const std::function<std::string()>& check) {
        if (::geteuid() != 0) {
            EXPECT_EQ(check(), "");
            return;
        }
        for (const auto& e : fs::recursive_directory_iterator(dir))
            ASSERT_EQ(::lchown(e.path().c_str(), kOtherUser, kOtherUser), 0);
        ASSERT_EQ(::chown(dir.c_str(), kOtherUser, kOtherUser), 0);
        int pipeFds[2];
        ASSERT_EQ(::pipe(pipeFds), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(pipeFds[0]);
            std::string failed =
                ::setgid(kOtherUser) == 0 && ::setuid(kOtherUser) == 0 ? check() : "cannot change user";
            ssize_t unused = ::write(pipeFds[1], failed.data(), failed.size());
            (void)unused;
            ::_exit(0);
        }
        ::close(pipeFds[1]);
        std::string failed;
        char buf[256];
        for (ssize_t n; (n = ::read(pipeFds[0], buf, sizeof buf)) > 0;)
            failed.append(buf, static_cast<std::size_t>(n));
        ::close(pipeFds[0]);
        int status = 0;
        ::waitpid(child, &status, 0);
        EXPECT_TRUE(WIFEXITED(status));
        EXPECT_EQ(failed, "");
    }

    std::vector<std::string> said;
};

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

struct NoLock {
    const char* what;
    /// Makes the lock impossible to take (after the lock file of the earlier run is gone).
    std::function<void(const fs::path&dir)> spoil, mend;
    bool ordinaryUser = false;
};

void PrintTo(const NoLock& c, std::ostream* os) { *os << c.what; }

class StoreWithoutLock : public StoreFaults, public ::testing::WithParamInterface<NoLock> {};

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
    ::testing::Values(NoLock{"a read-only folder without a lock file",
                             [](const fs::path& d) {
                                 fs::permissions(d, fs::perms::owner_read | fs::perms::owner_exec);
                             },
                             [](const fs::path& d) { fs::permissions(d, fs::perms::owner_all); }, true},
                      NoLock{"a directory where the lock file is",
                             [](const fs::path& d) { fs::create_directories(d / "store.lock" / "inside"); },
                             [](const fs::path& d) { fs::remove_all(d / "store.lock"); }},
                      NoLock{"a link where the lock file is",
                             [](const fs::path& d) { fs::create_symlink(d / "elsewhere", d / "store.lock"); },
                             [](const fs::path& d) { fs::remove(d / "store.lock"); }}),
    testnames::ByField<&NoLock::what>());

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

TEST_F(StoreFaults, ALinkPlantedAtATemporaryNameIsNeverWrittenThrough) {
    const fs::path victim = dir.parent_path() / (dir.filename().string() + "-victim");
    { std::ofstream(victim) << "someone else's file"; }
    writeOld();
    // At the name a write once used, and at one that looks like a leftover of ours.
    fs::create_symlink(victim, data().string() + ".tmp");
    fs::create_symlink(victim, dir / (StoreDirectory::tempPrefix(EncryptedFileStore::kDataFile) + "planted"));
    {
        auto s = open();
        EXPECT_TRUE(s->write(kNew));
    }
    EXPECT_EQ(contentOf(victim), (Bytes{'s', 'o', 'm', 'e', 'o', 'n', 'e', ' ', 'e', 'l', 's', 'e', '\'', 's',
                                        ' ', 'f', 'i', 'l', 'e'}));
    EXPECT_FALSE(
        fs::is_symlink(dir / (StoreDirectory::tempPrefix(EncryptedFileStore::kDataFile) + "planted")));
    EXPECT_EQ(valuesOf(*open()), kNew);
    fs::remove(victim);
}

// The next start refuses a file larger than a save may be as not ours, so writing one
// would lose the progress it replaced.
TEST_F(StoreFaults, AProgressTooLargeToReadBackIsNeverWritten) {
    writeOld();
    const Snapshot before = snapshot();
    auto s = open();
    EXPECT_FALSE(s->write({{"ghost1", Bytes(sealed::kMaxFileBytes, 7)}}));
    ASSERT_EQ(said.size(), 1u);
    EXPECT_NE(said[0].find("cannot save"), std::string::npos);
    s.reset();
    EXPECT_EQ(snapshot(), before);
    EXPECT_EQ(valuesOf(*open()), kOld);
}

struct SaveFault {
    const char* what;
    /// Spoils the directory after the store opened; restores what a test run needs.
    std::function<void(const fs::path&dir)> spoil, restore;
    /// Only a user without root's powers meets this fault.
    bool ordinaryUser = false;
};

void PrintTo(const SaveFault& c, std::ostream* os) { *os << c.what; }

class StoreSaveFailure : public StoreFaults, public ::testing::WithParamInterface<SaveFault> {};

// A save that fails says so once, whatever follows, and the saved progress stays as it was.
TEST_P(StoreSaveFailure, IsToldOnceAndTheOldFileStays) {
    writeOld();
    const Snapshot before = snapshot();
    auto check = [this] {
        auto s = open();
        std::string failed;
        if (valuesOf(*s) != kOld) failed += "old values not read; ";
        GetParam().spoil(dir);
        if (s->write(kNew)) failed += "first write went through; ";
        if (s->write(kNew)) failed += "second write went through; ";
        GetParam().restore(dir);
        if (said.size() != 1 || said[0].find("cannot save") == std::string::npos) failed += "not said once; ";
        if (valuesOf(*s) != kNew) failed += "the run lost its own values; ";
        return failed;
    };
    if (GetParam().ordinaryUser) {
        asOrdinaryUser(check);
    } else {
        EXPECT_EQ(check(), "");
    }
    // The save on disk may have been kept as the one before, as every save keeps it.
    Snapshot after = snapshot();
    if (after.count(EncryptedFileStore::kPreviousFile)) {
        EXPECT_EQ(after[EncryptedFileStore::kPreviousFile], before.at(EncryptedFileStore::kDataFile));
        after.erase(EncryptedFileStore::kPreviousFile);
    }
    EXPECT_EQ(after, before);
}

INSTANTIATE_TEST_SUITE_P(
    Directories, StoreSaveFailure,
    ::testing::Values(SaveFault{"a full disk",
                                [](const fs::path&) {
                                    // A file size limit fails writes as a full disk does.
                                    ::signal(SIGXFSZ, SIG_IGN);
                                    const rlimit tiny{8, RLIM_INFINITY};
                                    ::setrlimit(RLIMIT_FSIZE, &tiny);
                                },
                                [](const fs::path&) {
                                    const rlimit none{RLIM_INFINITY, RLIM_INFINITY};
                                    ::setrlimit(RLIMIT_FSIZE, &none);
                                    ::signal(SIGXFSZ, SIG_DFL);
                                }},
                      SaveFault{"a directory where the data file should be",
                                [](const fs::path& d) {
                                    fs::rename(d / EncryptedFileStore::kDataFile, d / "kept");
                                    fs::create_directories(d / EncryptedFileStore::kDataFile / "inside");
                                },
                                [](const fs::path& d) {
                                    fs::remove_all(d / EncryptedFileStore::kDataFile);
                                    fs::rename(d / "kept", d / EncryptedFileStore::kDataFile);
                                }},
                      SaveFault{"a read-only directory",
                                [](const fs::path& d) {
                                    fs::permissions(d, fs::perms::owner_read | fs::perms::owner_exec);
                                },
                                [](const fs::path& d) { fs::permissions(d, fs::perms::owner_all); }, true}),
    testnames::ByField<&SaveFault::what>());

}  // namespace
}  // namespace pf
