#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "platform/backend/store/EncryptedFileStore.h"
#include "tests/StoreBatches.h"

namespace pf {
namespace {

namespace fs = std::filesystem;

using testing::kNew;
using testing::kOld;
using testing::valuesOf;


/// The progress a restart finds after a game was killed at the n-th step (counted from 1)
/// of its file writes while saving kNew. Empty optional when the save had fewer steps: it
/// ran to the end without being killed.
struct Restart {
    bool killed = false;
    StoreBatch values;
    std::vector<std::string> said;
    bool savesAgain = false;
};

Restart killAtStep(const fs::path& dir, int n) {
    const pid_t child = ::fork();
    if (child == 0) {
        EncryptedFileStore store(dir, [](const std::string&) {});
        int seen = 0;
        store.files().onStep = [&seen, n](const char*) {
            if (++seen == n) ::kill(::getpid(), SIGKILL);
        };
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

class StoreCrash : public ::testing::TestWithParam<bool> {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "tractor-crash-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir = pattern;
    }
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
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
    fs::path dir;
};

// Kills the saving process at every write and rename in turn: each restart finds the whole
// old progress (nothing on a first start) or the whole new one, never a mix, never a
// damaged file, and saves again.
TEST_P(StoreCrash, EveryKillLeavesTheOldProgressOrTheNew) {
    const StoreBatch before = saved() ? kOld : StoreBatch{};
    std::set<std::string> seen;
    int steps = 0;
    for (int n = 1;; ++n) {
        prepare();
        const Restart r = killAtStep(dir, n);
        if (!r.killed) break;
        ++steps;
        EXPECT_TRUE(r.values == before || r.values == kNew) << "killed at step " << n;
        EXPECT_TRUE(r.said.empty()) << "killed at step " << n << ": " << (r.said.empty() ? "" : r.said[0]);
        seen.insert(r.values == kNew ? "new" : "old");
        EncryptedFileStore again(dir, [](const std::string&) {});
        EXPECT_TRUE(again.write(kNew)) << "killed at step " << n;
        // No temporary file of the killed write is left once a copy has run.
        for (const auto& e : fs::directory_iterator(dir))
            EXPECT_EQ(e.path().filename().string().find(".tmp-"), std::string::npos) << e.path();
    }
    // Each replacement has all its steps: the data file alone, or the key file before it.
    const int perFile = static_cast<int>(std::size(StoreDirectory::kSteps));
    EXPECT_EQ(steps, saved() ? perFile : 2 * perFile);
    EXPECT_EQ(seen, (std::set<std::string>{"old", "new"}));
}

INSTANTIATE_TEST_SUITE_P(Progress, StoreCrash, ::testing::Values(true, false), [](const auto& info) {
    return info.param ? std::string("Saved") : std::string("FirstStart");
});

}  // namespace
}  // namespace pf
