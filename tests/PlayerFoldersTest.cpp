// Where the player's progress and settings live: the desktop's base directories, relative
// ones ignored, and the settings of earlier versions moved once from the data folder; also
// for the real game in a window (on an X server of the test's own).
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <thread>

#include "app/PlayerFolders.h"
#include "tests/TempDirTest.h"
#include "tests/XvfbServer.h"

namespace tractor::testing {
namespace {

namespace fs = std::filesystem;

// The folder that TempDirTest provides plays the player's home; the tests lay out files in it with
// write and look at the result with read.
class PlayerFoldersTest : public testfolders::TempDirTest<> {
protected:
    PlayerFoldersTest() : TempDirTest("tractor-folders") {}
    // The folders above p are made first, as an ofstream creates none. The unnamed stream closes
    // at the end of its statement, so the text is written out before the next line runs.
    static void write(const fs::path& p, const std::string& text) {
        fs::create_directories(p.parent_path());
        std::ofstream(p) << text;
    }
    // A file that cannot be opened reads as an empty string, the same as an empty file, so a test
    // that cares whether a file is there asks fs::exists.
    static std::string read(const fs::path& p) {
        std::ifstream in(p);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    const fs::path& home = dir;
};

TEST_F(PlayerFoldersTest, BaseDirectoriesAreUsedOnlyWhenAbsolute) {
    struct Case {
        const char* what;
        std::map<std::string, std::string> env;
        std::string data, config;
    };
    // Empty data and config strings are the expected answer when nothing absolute can be built, as
    // with HOME unset or set to p.
    const Case cases[] = {
        {"defaults",
         {{"HOME", "/home/p"}},
         "/home/p/.local/share/tractor-race",
         "/home/p/.config/tractor-race"},
        {"both set",
         {{"HOME", "/home/p"}, {"XDG_DATA_HOME", "/srv/d"}, {"XDG_CONFIG_HOME", "/srv/c"}},
         "/srv/d/tractor-race",
         "/srv/c/tractor-race"},
        {"relative and empty ones ignored",
         {{"HOME", "/home/p"}, {"XDG_DATA_HOME", "data"}, {"XDG_CONFIG_HOME", ""}},
         "/home/p/.local/share/tractor-race",
         "/home/p/.config/tractor-race"},
        {"absolute ones without HOME",
         {{"XDG_DATA_HOME", "/d"}, {"XDG_CONFIG_HOME", "/c"}},
         "/d/tractor-race",
         "/c/tractor-race"},
        {"no HOME", {}, "", ""},
        {"a relative HOME", {{"HOME", "p"}}, "", ""},
    };
    for (const Case& c : cases) {
        // The lookup answers as getenv does: null for a variable that is not set, an empty string
        // for one set to nothing. The pointer belongs to c.env, which outlives the call.
        const PlayerFolders f = PlayerFolders::fromEnvironment([&](const char* name) -> const char* {
            auto it = c.env.find(name);
            return it == c.env.end() ? nullptr : it->second.c_str();
        });
        EXPECT_EQ(f.data, c.data) << c.what;
        EXPECT_EQ(f.config, c.config) << c.what;
    }
}

// One file for each situation: window.ini is only in the data folder and moves, keys.ini is in
// both and stays in both, and progress.dat is no setting and stays.
TEST_F(PlayerFoldersTest, SettingsMoveOnceAndNeverOverAConfigFolderOnes) {
    const PlayerFolders f{(home / "data").string(), (home / "config").string()};
    write(home / "data" / "window.ini", "fullscreen=0\nwidth=800\nheight=600\n");
    write(home / "data" / "keys.ini", "accelerate = W\n");
    write(home / "data" / "progress.dat", "kept");
    write(home / "config" / "keys.ini", "pause = SPACE\n");

    const auto said = f.moveSettingsFromData();
    // One message for the one file moved; keys.ini left behind is not reported. Fatal, because the
    // next line reads said[0].
    ASSERT_EQ(said.size(), 1u);
    EXPECT_NE(said[0].find("moved"), std::string::npos) << said[0];
    EXPECT_EQ(read(home / "config" / "window.ini"), "fullscreen=0\nwidth=800\nheight=600\n");
    EXPECT_FALSE(fs::exists(home / "data" / "window.ini"));
    EXPECT_EQ(read(home / "config" / "keys.ini"), "pause = SPACE\n") << "the config folder's counts";
    EXPECT_EQ(read(home / "data" / "keys.ini"), "accelerate = W\n") << "left where it is, not lost";
    EXPECT_EQ(read(home / "data" / "progress.dat"), "kept");
    EXPECT_FALSE(fs::exists(home / "config" / "gamecontrollerdb.txt"));

    // The data folder still holds keys.ini at this point, so a second call must pass over it again
    // and say nothing.
    EXPECT_TRUE(f.moveSettingsFromData().empty()) << "once";
    EXPECT_TRUE(PlayerFolders::inOne((home / "data").string()).moveSettingsFromData().empty())
        << "--data-dir keeps both in one folder";
}

TEST_F(PlayerFoldersTest, TheGameInAWindowMovesTheOldSettingsAndRemembersItsWindowThere) {
    XvfbServer server;
    if (server.display().empty()) GTEST_SKIP() << "no Xvfb to run (Debian package xvfb)";
    const fs::path oldData = home / ".local/share/tractor-race", config = home / "conf/tractor-race";
    write(oldData / "window.ini", "fullscreen=0\nwidth=640\nheight=360\n");
    write(oldData / "gamecontrollerdb.txt", "# none\n");

    // The environment is set in the child alone, so the test's own process keeps its variables. If
    // execl fails, _exit ends the child with 127 without running exit handlers inherited from the
    // test program.
    const pid_t game = ::fork();
    if (game == 0) {
        setenv("HOME", home.c_str(), 1);
        setenv("XDG_CONFIG_HOME", (home / "conf").c_str(), 1);
        setenv("XDG_DATA_HOME", "relative/data", 1);
        setenv("DISPLAY", server.display().c_str(), 1);
        setenv("SDL_VIDEODRIVER", "x11", 1);
        setenv("SDL_RENDER_DRIVER", "software", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        const std::string path = std::string(TRACTOR_BINARY_DIR) + "/tractor-race";
        ::execl(path.c_str(), path.c_str(), "--offline", static_cast<char*>(nullptr));
        ::_exit(127);
    }
    // The move happens before the window opens; a running game then saves its progress.
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    // Running out of time is no failure here. A child that could not start the game has ended with
    // 127, which the status check below catches.
    while (!fs::exists(oldData / "store.lock") && std::chrono::steady_clock::now() < until) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    // A SIGTERM that arrived before SDL had its handler in place would kill the process, and the
    // WIFEXITED check would fail.
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    // SDL turns SIGTERM into a quit, which the game leaves as the window's close does.
    ::kill(game, SIGTERM);
    int status = 0;
    ::waitpid(game, &status, 0);
    // WEXITSTATUS has a meaning only for a process that ended by itself, so this check comes first
    // and is fatal.
    ASSERT_TRUE(WIFEXITED(status)) << "the game was killed";
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(read(config / "window.ini"), "fullscreen=0\nwidth=640\nheight=360\n")
        << "moved, opened at the size it says, and saved there at the end";
    EXPECT_EQ(read(config / "gamecontrollerdb.txt"), "# none\n");
    EXPECT_FALSE(fs::exists(oldData / "window.ini"));
    EXPECT_FALSE(fs::exists(home / "relative")) << "a relative XDG_DATA_HOME names no folder";
}

}  // namespace
}  // namespace tractor::testing
