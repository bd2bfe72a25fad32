#include <gtest/gtest.h>
#include <stdlib.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "app/HeadlessGame.h"
#include "app/ReferenceDriver.h"
#include "platform/backend/store/EncryptedFileStore.h"
#include "tests/StoreBatches.h"
#include "tests/TempDirTest.h"

namespace tractor {
namespace {

namespace fs = std::filesystem;
using pf::testing::kNew;
using pf::testing::kOld;
using pf::testing::valuesOf;

/// A disk on which a file's flush takes as long as the test wants: on any thread but the
/// game's it waits until the test opens the gate. On the game's thread it takes 200 ms, as
/// a phone's flash may, and is counted: a frame that waited so would be far over its budget.
class SlowDisk : public pf::ForwardingFileCalls {
public:
    int fsync(int fd) override {
        if (std::this_thread::get_id() == gameThread) {
            ++onGameThread;
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
            return pf::ForwardingFileCalls::fsync(fd);
        }
        std::unique_lock<std::mutex> lock(mutex_);
        ++flushing_;
        maxAtOnce = std::max(maxAtOnce, flushing_);
        entered_.notify_all();
        opened_.wait(lock, [this] { return open_; });
        --flushing_;
        return pf::ForwardingFileCalls::fsync(fd);
    }
    void openGate() {
        std::lock_guard<std::mutex> lock(mutex_);
        open_ = true;
        opened_.notify_all();
    }
    /// Waits until a flush waits at the gate.
    void untilAFlushWaits() {
        std::unique_lock<std::mutex> lock(mutex_);
        entered_.wait(lock, [this] { return flushing_ > 0; });
    }

    const std::thread::id gameThread = std::this_thread::get_id();
    std::atomic<int> onGameThread{0};
    int maxAtOnce = 0;

private:
    std::mutex mutex_;
    std::condition_variable entered_, opened_;
    int flushing_ = 0;
    bool open_ = false;
};

class StoreBackground : public testfolders::TempDirTest<> {
protected:
    StoreBackground() : TempDirTest("tractor-background") {}
    void TearDown() override {
        disk.openGate();
        store.reset();
        TempDirTest::TearDown();
    }
    void open() {
        pf::EncryptedFileStore::Options options;
        options.background = true;
        options.calls = &disk;
        store = std::make_unique<pf::EncryptedFileStore>(
            dir, [](const std::string&) {}, options);
    }
    /// What the next start finds.
    pf::StoreBatch onDisk() {
        pf::EncryptedFileStore again(dir, [](const std::string&) {});
        return valuesOf(again);
    }

    SlowDisk disk;
    std::unique_ptr<pf::EncryptedFileStore> store;
};

// Saves asked for while one runs wait for it; of those, only the newest is written, and
// what the game reads meanwhile is what it wrote last.
TEST_F(StoreBackground, OneSaveAtATimeAndThoseAskedMeanwhileFoldIntoOne) {
    open();
    ASSERT_TRUE(store->write({{"currentLevel", {0, 0, 0, 1}}}));
    disk.untilAFlushWaits();
    ASSERT_TRUE(store->write(kOld));
    ASSERT_TRUE(store->write(kNew));
    EXPECT_EQ(valuesOf(*store), kNew);
    EXPECT_EQ(store->savesFinished(), 0);
    disk.openGate();
    EXPECT_TRUE(store->flush());
    EXPECT_EQ(store->savesFinished(), 2);
    EXPECT_EQ(disk.maxAtOnce, 1);
    EXPECT_EQ(disk.onGameThread, 0);
    EXPECT_EQ(onDisk(), kNew);
}

TEST_F(StoreBackground, QuittingWaitsForTheLastSave) {
    open();
    ASSERT_TRUE(store->write(kNew));
    disk.untilAFlushWaits();
    std::thread opener([this] {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        disk.openGate();
    });
    store.reset();
    opener.join();
    EXPECT_EQ(onDisk(), kNew);
}

// The win of level 1 saves while the result screen comes up and plays on: the game's
// thread never waits for the disk, however slow its flushes are.
TEST_F(StoreBackground, AWinSavesWithoutAFrameWaitingForTheDisk) {
    open();
    HeadlessGame game(1280, 720, std::string(TRACTOR_BINARY_DIR) + "/assets");
    GameServices services;
    services.store = store.get();
    ASSERT_TRUE(game.boot(services, HeadlessGame::Start::title)) << game.error();
    Main& root = *game.root;
    auto top = [&root] { return root.numChildren() ? root.getChildAt(root.numChildren() - 1)->name : ""; };
    Main::removeAllChilds(root);
    root.initiateGame(1);
    ReferenceDriver driver;
    for (int f = 0; f < 30 * 300 && top() == "Interfata"; ++f) {
        driver.drive(root);
        game.frames(1);
    }
    ASSERT_EQ(top(), "Win");
    const auto shownAt = game.app.frameCount();
    game.frames(60);
    // Sixty frames of the result screen went by while the save's first flush still waits.
    EXPECT_EQ(game.app.frameCount(), shownAt + 60);
    EXPECT_EQ(store->savesFinished(), 0);
    EXPECT_EQ(disk.onGameThread, 0) << "a save flushed the disk inside a frame";
    disk.openGate();
    EXPECT_TRUE(store->flush());
    pf::EncryptedFileStore again(dir, [](const std::string&) {}, {});
    EXPECT_EQ(again.get("selectableLevel"), (std::vector<std::uint8_t>{0, 0, 0, 2}));
}

}  // namespace
}  // namespace tractor
