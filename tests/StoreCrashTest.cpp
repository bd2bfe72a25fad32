#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/backend/store/EncryptedFileStore.h"
#include "tests/CaseNames.h"
#include "tests/StoreBatches.h"
#include "tests/TempDirTest.h"

namespace pf {
namespace {

namespace fs = std::filesystem;

using testing::kNew;
using testing::kOld;
using testing::valuesOf;

/// A file's name as the calls of a save see it: a temporary one by the name it stands in
/// for, the folder as ".".
std::string nameOf(const fs::path& dir, const std::string& path) {
    if (path == dir.string()) return ".";
    std::string name = fs::path(path).filename().string();
    const auto tmp = name.find(".tmp-");
    return tmp == std::string::npos ? name : name.substr(0, tmp + 4);
}

/// Writes down every call of the store's writes ("fsync progress.dat.tmp"), and fails the
/// one named in failing with EIO.
class RecordingCalls : public ForwardingFileCalls {
public:
    explicit RecordingCalls(fs::path dir) : dir_(std::move(dir)) {}

    int open(const char* path, int flags, mode_t mode) override {
        if (fails("open " + nameOf(dir_, path))) return -1;
        const int fd = ForwardingFileCalls::open(path, flags, mode);
        if (fd >= 0) names_[fd] = nameOf(dir_, path);
        return fd;
    }
    ssize_t write(int fd, const void* data, size_t n) override {
        if (fails("write " + names_[fd])) return -1;
        return ForwardingFileCalls::write(fd, data, n);
    }
    int fsync(int fd) override { return fails("fsync " + names_[fd]) ? -1 : ForwardingFileCalls::fsync(fd); }
    int close(int fd) override {
        const std::string name = names_[fd];
        names_.erase(fd);
        const int r = ForwardingFileCalls::close(fd);
        return fails("close " + name) ? -1 : r;
    }
    int rename(const char* from, const char* to) override {
        if (fails("rename " + nameOf(dir_, from) + " " + nameOf(dir_, to))) return -1;
        return ForwardingFileCalls::rename(from, to);
    }
    int unlink(const char* path) override {
        return fails("unlink " + nameOf(dir_, path)) ? -1 : ForwardingFileCalls::unlink(path);
    }

    std::vector<std::string> calls;
    /// The call that fails, and which of the calls so named (counted from 1).
    std::string failing;
    int occurrence = 1;

private:
    bool fails(const std::string& call) {
        calls.push_back(call);
        if (call != failing || --occurrence != 0) return false;
        errno = EIO;
        return true;
    }
    fs::path dir_;
    std::map<int, std::string> names_;
};

class StoreDurability : public testfolders::TempDirTest<> {
protected:
    StoreDurability() : TempDirTest("tractor-crash") {}
    std::unique_ptr<EncryptedFileStore> open(FileCalls& calls) {
        EncryptedFileStore::Options options;
        options.calls = &calls;
        return std::make_unique<EncryptedFileStore>(
            dir, [this](const std::string& m) { said.push_back(m); }, options);
    }
    /// The calls of one replacement of name, in the order a save must make them.
    static std::vector<std::string> replaceOf(const std::string& name) {
        const std::string temp = name + ".tmp";
        return {
            "open " + temp, "write " + temp, "fsync " + temp, "close " + temp, "rename " + temp + " " + name,
            "open .",       "fsync .",       "close ."};
    }
    std::vector<std::string> said;
};

// What reaches the disk, in order: each file written whole and flushed before it is renamed
// into place, and the folder flushed after the rename, which is kept only then.
TEST_F(StoreDurability, ASaveWritesFlushesRenamesAndFlushesTheFolderInThatOrder) {
    RecordingCalls calls(dir);
    auto s = open(calls);
    calls.calls.clear();
    ASSERT_TRUE(s->write(kOld));
    std::vector<std::string> first = replaceOf(EncryptedFileStore::kKeyFile);
    for (const auto& c : replaceOf(EncryptedFileStore::kDataFile)) first.push_back(c);
    EXPECT_EQ(calls.calls, first);
    calls.calls.clear();
    ASSERT_TRUE(s->write(kNew));
    // The save on disk becomes the one before, then the new one replaces it.
    std::vector<std::string> second = replaceOf(EncryptedFileStore::kPreviousFile);
    for (const auto& c : replaceOf(EncryptedFileStore::kDataFile)) second.push_back(c);
    EXPECT_EQ(calls.calls, second);
    EXPECT_TRUE(said.empty());
}

struct FailedCall {
    const char* what;
    const char* call;
    /// Which of the calls so named: a save replaces the save before it, then the data file.
    int occurrence;
    /// The rename came before it: the new save is on disk, but may not survive a power cut.
    bool newOnDisk;
};

void PrintTo(const FailedCall& c, std::ostream* os) { *os << c.what; }

class StoreFailedCall : public StoreDurability, public ::testing::WithParamInterface<FailedCall> {};

// Any call of a save that fails fails the save, says so once, and leaves no temporary file;
// up to the rename the save on disk is the old one.
TEST_P(StoreFailedCall, FailsTheSaveAndIsTold) {
    RecordingCalls calls(dir);
    auto s = open(calls);
    ASSERT_TRUE(s->write(kOld));
    calls.failing = GetParam().call;
    calls.occurrence = GetParam().occurrence;
    EXPECT_FALSE(s->write(kNew));
    ASSERT_EQ(said.size(), 1u);
    EXPECT_NE(said[0].find("cannot save"), std::string::npos) << said[0];
    for (const auto& e : fs::directory_iterator(dir))
        EXPECT_EQ(e.path().filename().string().find(".tmp-"), std::string::npos) << e.path();
    s.reset();
    EncryptedFileStore again(dir, [](const std::string&) {});
    EXPECT_EQ(valuesOf(again), GetParam().newOnDisk ? kNew : kOld);
}

INSTANTIATE_TEST_SUITE_P(
    Calls, StoreFailedCall,
    ::testing::Values(FailedCall{"temp not made", "open progress.dat.tmp", 1, false},
                      FailedCall{"temp not written", "write progress.dat.tmp", 1, false},
                      FailedCall{"temp not flushed", "fsync progress.dat.tmp", 1, false},
                      FailedCall{"temp not closed", "close progress.dat.tmp", 1, false},
                      FailedCall{"not renamed", "rename progress.dat.tmp progress.dat", 1, false},
                      FailedCall{"save before not flushed", "fsync progress.dat.previous.tmp", 1, false},
                      FailedCall{"folder not flushed for the save before", "fsync .", 1, false},
                      FailedCall{"folder not flushed for the save", "fsync .", 2, true}),
    testnames::ByField<&FailedCall::what>());

/// Kills the process right after the n-th call of a save (counted from 1), or in the middle
/// of the n-th when it is a write: half of it written.
class KillingCalls : public ForwardingFileCalls {
public:
    explicit KillingCalls(int n) : n_(n) {}
    int open(const char* path, int flags, mode_t mode) override {
        return after(ForwardingFileCalls::open(path, flags, mode));
    }
    ssize_t write(int fd, const void* data, size_t n) override {
        if (seen_ + 1 == n_) {
            ForwardingFileCalls::write(fd, data, n / 2);
            ::kill(::getpid(), SIGKILL);
        }
        return after(ForwardingFileCalls::write(fd, data, n));
    }
    int fsync(int fd) override { return after(ForwardingFileCalls::fsync(fd)); }
    int close(int fd) override { return after(ForwardingFileCalls::close(fd)); }
    int rename(const char* from, const char* to) override {
        return after(ForwardingFileCalls::rename(from, to));
    }

private:
    template <typename T>
    T after(T result) {
        if (++seen_ == n_) ::kill(::getpid(), SIGKILL);
        return result;
    }
    int n_;
    int seen_ = 0;
};

/// What a restart finds after a game was killed at the n-th call of its save of kNew.
struct Restart {
    bool killed = false;
    StoreBatch values;
    std::vector<std::string> said;
};

Restart killAtCall(const fs::path& dir, int n) {
    const pid_t child = ::fork();
    if (child == 0) {
        KillingCalls calls(n);
        EncryptedFileStore::Options options;
        options.calls = &calls;
        EncryptedFileStore store(
            dir, [](const std::string&) {}, options);
        store.write(kNew);
        ::_exit(0);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    Restart r;
    r.killed = WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
    EncryptedFileStore store(dir, [&r](const std::string& m) { r.said.push_back(m); });
    r.values = valuesOf(store);
    return r;
}

class StoreCrash : public testfolders::TempDirTest<::testing::TestWithParam<bool>> {
protected:
    StoreCrash() : TempDirTest("tractor-crash") {}
    /// With the old progress saved, or as a first start.
    bool saved() const { return GetParam(); }
    void prepare() {
        std::error_code ec;
        fs::remove_all(dir, ec);
        fs::create_directories(dir);
        if (saved()) {
            EncryptedFileStore store(dir, [](const std::string&) {});
            ASSERT_TRUE(store.write(kOld));
        }
    }
    /// The calls a save of kNew makes.
    int callsOfASave() {
        prepare();
        RecordingCalls calls(dir);
        EncryptedFileStore::Options options;
        options.calls = &calls;
        EncryptedFileStore store(
            dir, [](const std::string&) {}, options);
        calls.calls.clear();
        store.write(kNew);
        return static_cast<int>(calls.calls.size());
    }
};

// Kills the saving process at every call of a save in turn: each restart finds the whole
// old progress (nothing on a first start) or the whole new one, never a mix, never a
// damaged file, and saves again.
TEST_P(StoreCrash, EveryKillLeavesTheOldProgressOrTheNew) {
    const StoreBatch before = saved() ? kOld : StoreBatch{};
    const int calls = callsOfASave();
    std::set<std::string> seen;
    int kills = 0;
    for (int n = 1;; ++n) {
        prepare();
        const Restart r = killAtCall(dir, n);
        if (!r.killed) break;
        ++kills;
        EXPECT_TRUE(r.values == before || r.values == kNew) << "killed at call " << n;
        EXPECT_TRUE(r.said.empty()) << "killed at call " << n << ": " << (r.said.empty() ? "" : r.said[0]);
        seen.insert(r.values == kNew ? "new" : "old");
        EncryptedFileStore again(dir, [](const std::string&) {});
        EXPECT_TRUE(again.write(kNew)) << "killed at call " << n;
        // No temporary file of the killed write is left once a copy has run.
        for (const auto& e : fs::directory_iterator(dir))
            EXPECT_EQ(e.path().filename().string().find(".tmp-"), std::string::npos) << e.path();
    }
    EXPECT_EQ(kills, calls);
    EXPECT_EQ(seen, (std::set<std::string>{"old", "new"}));
}

INSTANTIATE_TEST_SUITE_P(Progress, StoreCrash, ::testing::Values(true, false), [](const auto& info) {
    return info.param ? std::string("Saved") : std::string("FirstStart");
});

}  // namespace
}  // namespace pf
