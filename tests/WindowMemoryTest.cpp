/*
 * Saves and reloads the remembered window state in a temporary folder, and feeds the loader
 * damaged files to see what it falls back to. The fixture gives each test its own folder and
 * removes it afterwards.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "app/WindowMemory.h"

namespace tractor {
namespace {

class WindowMemoryTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Named after the running test, so tests of this fixture do not find each other's files.
        dir =
            std::filesystem::temp_directory_path() /
            ("window-memory-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::create_directories(dir);
    }
    void TearDown() override { std::filesystem::remove_all(dir); }
    // Replaces the whole file. The stream is a temporary, so the text is flushed and closed before
    // the caller goes on to load it.
    void write(const std::string& text) { std::ofstream(dir / "window.ini") << text; }

    std::filesystem::path dir;
};

TEST_F(WindowMemoryTest, ComesBackAsItWasLeft) {
    // All three values differ from the defaults (true, 1280, 720), so a load that found nothing
    // could not pass.
    const WindowMemory left{false, 1024, 600};
    ASSERT_TRUE(left.save(dir.string()));
    const WindowMemory back = WindowMemory::load(dir.string());
    EXPECT_FALSE(back.fullscreen);
    EXPECT_EQ(back.width, 1024);
    EXPECT_EQ(back.height, 600);
}

TEST_F(WindowMemoryTest, MissingOrDamagedValuesFallBackToFullScreenAndTheDefaultWindow) {
    struct Case {
        const char* text;
        bool fullscreen;
        int width, height;
    };
    // Values fall back one by one: in the third row the width of 800 is kept while the height of
    // 100000 becomes 720.
    const Case cases[] = {
        {"", true, 1280, 720},
        {"fullscreen=0\nwidth=abc\nheight=9\n", false, 1280, 720},
        {"fullscreen=yes\nwidth=800\nheight=100000\n", true, 800, 720},
        {"garbage\n\x01\x02\nwidth=640\n", true, 640, 720},
    };
    for (const Case& c : cases) {
        write(c.text);
        const WindowMemory m = WindowMemory::load(dir.string());
        EXPECT_EQ(m.fullscreen, c.fullscreen) << c.text;
        EXPECT_EQ(m.width, c.width) << c.text;
        EXPECT_EQ(m.height, c.height) << c.text;
    }
    // No folder at all: the defaults.
    EXPECT_TRUE(WindowMemory::load((dir / "none").string()).fullscreen);
}

}  // namespace
}  // namespace tractor
