#pragma once

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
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
#include "tests/StoreBatches.h"
#include "tests/TempDirTest.h"

namespace pf::testing {

using Bytes = std::vector<std::uint8_t>;
/// Every regular file in the directory but the lock, by name.
using Snapshot = std::map<std::string, Bytes>;

/// The unprivileged user that root's runs of these tests become.
inline constexpr uid_t kOtherUser = 65534;

inline Bytes contentOf(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return Bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

/// A way the store's directory goes wrong, and what puts it right again for the rest of the run.
struct DirectoryFault {
    const char* what;
    std::function<void(const std::filesystem::path&dir)> spoil, mend;
    /// Only a user without root's powers meets this fault.
    bool ordinaryUser = false;
};

inline void PrintTo(const DirectoryFault& c, std::ostream* os) { *os << c.what; }

/// A store in a directory of its own, the messages it says, and what is on disk.
class StoreFaults : public testfolders::TempDirTest<> {
protected:
    StoreFaults() : TempDirTest("tractor-faults") {}
    void TearDown() override {
        std::error_code ec;
        std::filesystem::permissions(dir, std::filesystem::perms::owner_all, ec);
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
        for (const auto& e : std::filesystem::directory_iterator(dir))
            if (std::filesystem::is_regular_file(e.symlink_status()) && e.path().filename() != "store.lock")
                files[e.path().filename().string()] = contentOf(e.path());
        return files;
    }
    std::filesystem::path data() const { return dir / EncryptedFileStore::kDataFile; }
    std::filesystem::path key() const { return dir / EncryptedFileStore::kKeyFile; }

    /// Runs check as a user other than root, who reads and writes everything: as root in a
    /// child process of the unprivileged user, to whom the directory is handed; otherwise
    /// right here. check returns what went wrong, empty when nothing did.
    void asOrdinaryUser(const std::function<std::string()>& check) {
        if (::geteuid() != 0) {
            EXPECT_EQ(check(), "");
            return;
        }
        for (const auto& e : std::filesystem::recursive_directory_iterator(dir))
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

}  // namespace pf::testing
