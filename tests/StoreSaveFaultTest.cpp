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

/// Each spoils the directory after the store opened; mending it restores what a test run needs.
class StoreSaveFailure : public StoreFaults, public ::testing::WithParamInterface<DirectoryFault> {};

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
        GetParam().mend(dir);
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
    ::testing::Values(DirectoryFault{"a full disk",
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
                      DirectoryFault{"a directory where the data file should be",
                                     [](const fs::path& d) {
                                         fs::rename(d / EncryptedFileStore::kDataFile, d / "kept");
                                         fs::create_directories(d / EncryptedFileStore::kDataFile / "inside");
                                     },
                                     [](const fs::path& d) {
                                         fs::remove_all(d / EncryptedFileStore::kDataFile);
                                         fs::rename(d / "kept", d / EncryptedFileStore::kDataFile);
                                     }},
                      DirectoryFault{"a read-only directory",
                                     [](const fs::path& d) {
                                         fs::permissions(d, fs::perms::owner_read | fs::perms::owner_exec);
                                     },
                                     [](const fs::path& d) { fs::permissions(d, fs::perms::owner_all); },
                                     true}),
    testnames::ByField<&DirectoryFault::what>());

}  // namespace
}  // namespace pf
