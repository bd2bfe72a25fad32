/*
 * Runs the built programs as child processes and judges them from outside, by exit code, standard
 * error and the files they leave. A test first prepares its files in the fixture's folder, then
 * calls run, which starts the program, collects its messages and waits for its end. Two tables
 * feed the parameterised tests: calls that must be refused with a given message, and odd files in
 * the data folder that must be reported without stopping the game.
 */
#include <fcntl.h>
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
#include <string>
#include <vector>

#include "code/BuildSettings.h"
#include "tests/CaseNames.h"
#include "tests/TempDirTest.h"

namespace {

namespace fs = std::filesystem;

struct Ran {
    // Stays -1 when no pipe could be made, so such a run does not pass for a successful one.
    int exitCode = -1;
    std::string stderrText;
};

/// Runs a program of the build with these arguments, its output on a pipe. fileSizeLimit,
/// when given, is the largest file it may write, as on a disk that is full past it.
Ran run(const std::string& program, const std::vector<std::string>& args,
        rlim_t fileSizeLimit = RLIM_INFINITY) {
    int err[2];
    if (::pipe(err) != 0) return {};
    const pid_t child = ::fork();
    // Everything in this branch changes the child alone, so the limits and redirections never
    // touch the test process. It must end in execv or _exit; returning would run the rest of the
    // suite twice.
    if (child == 0) {
        ::dup2(err[1], 2);
        ::close(err[0]);
        ::close(err[1]);
        // A run that hangs fails instead of stalling the suite.
        ::alarm(120);
        // Standard output is discarded, so the pipe carries error text only, and a read of
        // standard input meets end of file at once.
        const int devNull = ::open("/dev/null", O_RDWR);
        ::dup2(devNull, 0);
        ::dup2(devNull, 1);
        // Both the ignored signal and the size limit survive execv, so they hold for the program
        // that is started.
        if (fileSizeLimit != RLIM_INFINITY) {
            // A write past the limit then fails as on a full disk instead of killing.
            ::signal(SIGXFSZ, SIG_IGN);
            const rlimit limit{fileSizeLimit, fileSizeLimit};
            ::setrlimit(RLIMIT_FSIZE, &limit);
        }
        const std::string path = std::string(tractor::BuildSettings::BUILD_DIR) + "/" + program;
        // The pointers borrow from path and args, which outlive the execv call; execv wants a null
        // pointer as the last entry.
        std::vector<char*> argv{const_cast<char*>(path.c_str())};
        for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        ::execv(path.c_str(), argv.data());
        ::_exit(127);
    }
    ::close(err[1]);
    // The pipe is drained before waitpid: a child that filled it would block in its write and
    // never exit. The loop ends once no write end is open, which is why the parent closed its own
    // first.
    Ran r;
    char buf[512];
    for (ssize_t n; (n = ::read(err[0], buf, sizeof buf)) > 0;)
        r.stderrText.append(buf, static_cast<std::size_t>(n));
    ::close(err[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    // A program killed by a signal reads as 128 plus its number, as in a shell: the alarm's
    // SIGALRM, 14 on Linux, gives 142. A program that could not be started gives 127.
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return r;
}

class CommandLineFaults : public testfolders::TempDirTest<> {
protected:
    CommandLineFaults() : TempDirTest("tractor-cli") {}
};

TEST_F(CommandLineFaults, AScreenshotThatCannotBeWrittenWholeFailsAndLeavesNoFile) {
    const fs::path shot = dir / "shot.png";
    // Far less than a picture of 640 x 480 takes.
    const Ran r =
        run("tractor-race", {"--screenshot", shot.string(), "--size", "640x480", "--frames", "1"}, 4096);
    EXPECT_NE(r.exitCode, 0);
    EXPECT_NE(r.stderrText.find("cannot write"), std::string::npos) << r.stderrText;
    // Looks at the whole folder, not just shot.png, so a partial file left under another name
    // fails too.
    EXPECT_TRUE(fs::is_empty(dir));
    // With room, the same picture is written.
    EXPECT_EQ(
        run("tractor-race", {"--screenshot", shot.string(), "--size", "640x480", "--frames", "1"}).exitCode,
        0);
    // Shows that the picture really needs more than the 4096 bytes allowed above, so the limit is
    // what the first run met.
    EXPECT_GT(fs::file_size(shot), 4096u);
}

struct BadCall {
    const char* what;
    std::string program;
    std::vector<std::string> args;
    /// Words the message must hold.
    std::string said;
    /// When not empty, written to DIR/script.txt, which SCRIPT in args names.
    std::string script = "";
};

void PrintTo(const BadCall& c, std::ostream* os) { *os << c.what; }

// The fixture already derives from testing::Test, so the parameter comes through
// WithParamInterface; TestWithParam would add a second Test base.
class CommandLineRefusal : public CommandLineFaults, public ::testing::WithParamInterface<BadCall> {};

// Each says what is wrong and exits non-zero, doing nothing else.
TEST_P(CommandLineRefusal, SaysWhatIsWrongAndFails) {
    std::vector<std::string> args = GetParam().args;
    // The temporary stream is closed at the end of this statement, so the script is complete on
    // disk before the program starts.
    if (!GetParam().script.empty()) std::ofstream(dir / "script.txt") << GetParam().script;
    // Swaps the table's placeholders for real paths, as the folder is not known when the table is
    // built: "DIR/x.png" loses its first 4 characters and becomes x.png inside dir. Other
    // arguments, empty ones included, pass unchanged.
    for (auto& a : args) {
        if (a == "DIR") a = dir.string();
        if (a == "SCRIPT") a = (dir / "script.txt").string();
        if (a.rfind("DIR/", 0) == 0) a = (dir / a.substr(4)).string();
    }
    const Ran r = run(GetParam().program, args);
    EXPECT_NE(r.exitCode, 0);
    // A crash or a program that did not start also exits non-zero; the expected words show that
    // the program itself refused the call.
    EXPECT_NE(r.stderrText.find(GetParam().said), std::string::npos) << r.stderrText;
}

// Several rows sit just past a limit: 8192x8192 keeps each side within 8192 and is refused for its
// pixel count, and 2592001 frames is one more than 30 * 86400, a day at 30 frames a second. The
// descriptions become test names and must stay distinct after conversion; "race-sim level 3.9"
// turns into RaceSimLevel3p9.
INSTANTIATE_TEST_SUITE_P(
    Calls, CommandLineRefusal,
    ::testing::Values(
        BadCall{
            "a script that is a directory", "tractor-race", {"--script", "DIR"}, "cannot read the script"},
        BadCall{"an empty script name", "tractor-race", {"--script", ""}, "needs a file name"},
        BadCall{"an empty screenshot name", "tractor-race", {"--screenshot", ""}, "needs a file name"},
        BadCall{"an empty data directory",
                "tractor-race",
                {"--data-dir", "", "--screenshot", "DIR/x.png"},
                "needs a file name"},
        BadCall{"a screen larger than a renderer makes",
                "tractor-race",
                {"--screenshot", "DIR/x.png", "--size", "16384x16384"},
                "at most 8192"},
        BadCall{"a screen of too many pixels",
                "tractor-race",
                {"--screenshot", "DIR/x.png", "--size", "8192x8192"},
                "at most 8192"},
        BadCall{"a window larger than a renderer makes",
                "tractor-race",
                {"--window", "9000x600"},
                "at most 8192"},
        BadCall{"frames for longer than a day",
                "tractor-race",
                {"--screenshot", "DIR/x.png", "--size", "320x240", "--frames", "2592001"},
                "a day"},
        BadCall{"a wait longer than a day",
                "tractor-race",
                {"--script", "SCRIPT", "--size", "320x240"},
                "a day",
                "wait 1000000000\n"},
        BadCall{"race-sim level 1e10",
                "race-sim",
                {"--level", "1e10", "--car", "0", "--policy", "idle"},
                "--level expects"},
        BadCall{"race-sim level nan",
                "race-sim",
                {"--level", "nan", "--car", "0", "--policy", "idle"},
                "--level expects"},
        BadCall{"race-sim level inf",
                "race-sim",
                {"--level", "inf", "--car", "0", "--policy", "idle"},
                "--level expects"},
        BadCall{"race-sim level 3.9",
                "race-sim",
                {"--level", "3.9", "--car", "0", "--policy", "idle"},
                "--level expects"},
        BadCall{"race-sim car -1e300",
                "race-sim",
                {"--level", "1", "--car", "-1e300", "--policy", "idle"},
                "--car expects"},
        BadCall{"race-sim endless seconds",
                "race-sim",
                {"--level", "1", "--car", "0", "--policy", "idle", "--max-seconds", "inf"},
                "--max-seconds expects"}),
    testnames::ByField<&BadCall::what>());

// A script's bad line is echoed as far as a line of the terminal goes, with whatever
// would steer the terminal shown as escapes.
TEST_F(CommandLineFaults, ABadScriptLineIsEchoedCutAndEscaped) {
    // One line holding a terminal title sequence, from escape to bell, followed by 1 MiB of
    // filler, so that both the escaping and the cutting are put to work.
    std::ofstream(dir / "script.txt") << "click \x1b]0;owned\x07" << std::string(1 << 20, 'x') << "\n";
    const Ran r = run("tractor-race", {"--script", (dir / "script.txt").string(), "--size", "320x240"});
    EXPECT_NE(r.exitCode, 0);
    EXPECT_NE(r.stderrText.find("line 1"), std::string::npos) << r.stderrText.substr(0, 300);
    // The doubled backslashes look for the visible text \x1b and \x07, not for the control bytes
    // themselves.
    EXPECT_NE(r.stderrText.find("\\x1b]0;owned\\x07"), std::string::npos) << r.stderrText.substr(0, 300);
    EXPECT_LT(r.stderrText.size(), 1000u);
    // The cast keeps bytes from 0x80 up, negative where char is signed, from being taken for
    // control characters.
    for (char c : r.stderrText) EXPECT_TRUE(c == '\n' || static_cast<unsigned char>(c) >= 0x20) << int(c);
}

struct Planted {
    const char* what;
    /// Puts something at a name in the data folder.
    std::function<void(const fs::path& data)> plant;
    std::string said;
};

void PrintTo(const Planted& c, std::ostream* os) { *os << c.what; }

class DataFolderPlant : public CommandLineFaults, public ::testing::WithParamInterface<Planted> {};

// A file of the data folder that is not a small regular file is reported and skipped: the
// game neither hangs on it nor reads without end.
TEST_P(DataFolderPlant, IsSkippedAndTheGameRuns) {
    const fs::path data = dir / "data";
    // The folder has to exist before plant runs, since the planted files are made directly inside
    // it.
    fs::create_directories(data);
    GetParam().plant(data);
    const Ran r = run("tractor-race", {"--screenshot", (dir / "shot.png").string(), "--size", "320x240",
                                       "--frames", "1", "--data-dir", data.string()});
    // A game stuck on the planted file would be ended by the alarm in run and show up here as a
    // non-zero code.
    EXPECT_EQ(r.exitCode, 0) << r.stderrText;
    EXPECT_NE(r.stderrText.find(GetParam().said), std::string::npos) << r.stderrText;
    EXPECT_TRUE(fs::exists(dir / "shot.png"));
}

// Each row would trap a plain read: opening a pipe waits for a writer that never comes, and
// /dev/zero, reached through the link, has no end.
INSTANTIATE_TEST_SUITE_P(
    Files, DataFolderPlant,
    ::testing::Values(Planted{"a pipe at keys.ini",
                              [](const fs::path& d) { ::mkfifo((d / "keys.ini").c_str(), 0600); },
                              "keys.ini: not a regular file; skipped"},
                      Planted{"keys.ini linked to an endless device",
                              [](const fs::path& d) { fs::create_symlink("/dev/zero", d / "keys.ini"); },
                              "keys.ini: not a regular file; skipped"},
                      Planted{"a keys.ini of 64 MiB",
                              [](const fs::path& d) {
                                  // Creates the empty file first, because resize_file only works
                                  // on one that exists; it then grows to 64 * 1048576 bytes
                                  // without the test writing them.
                                  std::ofstream(d / "keys.ini");
                                  fs::resize_file(d / "keys.ini", 64u << 20);
                              },
                              "keys.ini: larger than"}),
    testnames::ByField<&Planted::what>());

}  // namespace
