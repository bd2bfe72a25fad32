#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>

#include "app/WindowMemory.h"
#include "platform/backend/store/EncryptedFileStore.h"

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

std::string contentOf(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// The file is replaced as the progress is: a link planted at its name is replaced, never
// written through.
TEST_F(WindowMemoryTest, ALinkAtItsNameIsReplacedNotWrittenThrough) {
    const auto victim = dir / "someone-elses";
    std::ofstream(victim) << "keep me";
    std::filesystem::create_symlink(victim, dir / "window.ini");
    ASSERT_TRUE((WindowMemory{false, 800, 600}.save(dir.string())));
    EXPECT_EQ(contentOf(victim), "keep me");
    EXPECT_FALSE(std::filesystem::is_symlink(dir / "window.ini"));
    EXPECT_EQ(WindowMemory::load(dir.string()).width, 800);
    for (const auto& e : std::filesystem::directory_iterator(dir))
        EXPECT_EQ(e.path().filename().string().find(".tmp-"), std::string::npos) << e.path();
}

// Whatever sits at its name, the start goes on with the defaults: a pipe nobody writes
// to, an endless device, a folder.
TEST_F(WindowMemoryTest, APipeOrDeviceAtItsNameIsSkipped) {
    const auto file = dir / "window.ini";
    const std::pair<const char*, std::function<void()>> plants[] = {
        {"a pipe", [&] { ::mkfifo(file.c_str(), 0600); }},
        {"a link to /dev/zero", [&] { std::filesystem::create_symlink("/dev/zero", file); }},
        {"a folder", [&] { std::filesystem::create_directory(file); }},
    };
    for (const auto& [what, plant] : plants) {
        std::filesystem::remove_all(file);
        plant();
        // In a child with an alarm, so that a read that hangs fails instead.
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::alarm(10);
            const WindowMemory m = WindowMemory::load(dir.string());
            ::_exit(m.fullscreen && m.width == 1280 ? 0 : 1);
        }
        int status = 0;
        ::waitpid(child, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << what;
    }
}

// Only the copy that saves the progress remembers its window: a second copy on the same
// folder leaves the file to the first.
TEST_F(WindowMemoryTest, ACopyThatDoesNotSaveLeavesTheFileAlone) {
    pf::EncryptedFileStore first(dir, [](const std::string&) {});
    pf::EncryptedFileStore second(dir, [](const std::string&) {});
    ASSERT_FALSE(second.saving());
    EXPECT_FALSE((WindowMemory{false, 800, 600}.save(dir.string(), &second)));
    EXPECT_FALSE(std::filesystem::exists(dir / "window.ini"));
    EXPECT_TRUE((WindowMemory{false, 800, 600}.save(dir.string(), &first)));
    EXPECT_EQ(WindowMemory::load(dir.string()).width, 800);
}

}  // namespace
}  // namespace tractor
