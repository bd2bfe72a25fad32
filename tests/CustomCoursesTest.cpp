// The player's own courses: the courses folder and its packs as the Custom board lists
// them, and a course raced from there keeping its best time and ghost under its own hash
// across a restart, apart from the built-in courses' and from an edited copy's.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>

#include "app/HeadlessGame.h"
#include "app/ReferenceDriver.h"
#include "code/courses/BuiltInCourses.h"
#include "code/courses/CourseHash.h"
#include "code/courses/CourseWriter.h"
#include "code/courses/CustomCourses.h"
#include "code/courses/LevelStore.h"
#include "code/race/Race.h"
#include "code/records/GhostCar.h"
#include "code/shell/Main.h"
#include "platform/backend/headless/MemoryStore.h"
#include "platform/display/TextField.h"
#include "screens/SelectLevel.h"

namespace tractor {
namespace {

namespace fs = std::filesystem;

/// A built-in course under another name: a course of the player's that the reference
/// driver can win.
std::string renamed(std::uint32_t level, const std::string& name) {
    Course c = *builtInCourse(level);
    c.name = name;
    c.season = "custom";
    return writeCourse(c);
}

class CourseFolder : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / (std::string("custom-courses-") + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir / "hills");
        put("my.xml", renamed(1, "My Meadow"));
        put("broken.xml", "<course format=\"1\" name=\"Broken\" look=\"Noon Fields\">\n<start x=\"1\"");
        put("notes.txt", "not a course");
        put("hills/pack.xml",
            "<pack format=\"1\" name=\"Hill Country\">\n<course file=\"b.xml\"/>\n<course file=\"a.xml\"/>\n"
            "<course file=\"../my.xml\"/>\n<course file=\"gone.xml\"/>\n</pack>\n");
        put("hills/a.xml", renamed(3, "Hill A"));
        put("hills/b.xml", renamed(2, "Hill B"));
    }
    void TearDown() override { fs::remove_all(dir); }
    void put(const std::string& name, const std::string& text) {
        std::ofstream(dir / name, std::ios::binary) << text;
    }
    fs::path dir;
};

TEST_F(CourseFolder, LooseFilesInNameOrderThenEachPackInItsOwnOrderWithEveryRefusalTold) {
    const auto courses = scanCustomCourses(dir.string(), courseVocabulary());
    ASSERT_EQ(courses.size(), 6u);
    struct Want {
        std::string label, pack;
        bool ok;
        std::string error;  // the start of the message
    };
    const Want want[] = {
        {"broken", "", false, (dir / "broken.xml").string() + ":2: not a well-formed XML document"},
        {"My Meadow", "", true, ""},
        {"Hill B", "Hill Country", true, ""},
        {"Hill A", "Hill Country", true, ""},
        {"pack", "Hill Country", false,
         (dir / "hills/pack.xml").string() +
             ":4: \"../my.xml\" is not the name of a course file in the pack's folder"},
        {"gone", "Hill Country", false, (dir / "hills/gone.xml").string() + ": the file cannot be opened"},
    };
    for (std::size_t i = 0; i < courses.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(courses[i].label(), want[i].label);
        EXPECT_EQ(courses[i].pack, want[i].pack);
        EXPECT_EQ(courses[i].course.has_value(), want[i].ok);
        if (!want[i].ok) {
            ASSERT_TRUE(courses[i].error);
            EXPECT_EQ(courses[i].error->text().substr(0, want[i].error.size()), want[i].error);
        }
    }
    EXPECT_TRUE(scanCustomCourses((dir / "none").string(), courseVocabulary()).empty());
}

// A pipe or a device planted in the courses folder is refused, not waited on: the level
// select lists the rest. (In a child with an alarm, so that a read that hangs fails.)
TEST_F(CourseFolder, APipeOrDeviceInTheFolderIsRefusedNotWaitedOn) {
    const std::pair<const char*, const char*> plants[] = {
        {"a pipe as the pack's file", "hills/pack.xml"},
        {"a pipe as a course the pack names", "hills/a.xml"},
        {"an endless device as a course the pack names", "hills/b.xml"},
    };
    for (const auto& [what, name] : plants) {
        SetUp();
        fs::remove(dir / name);
        if (std::string(what).find("pipe") != std::string::npos) {
            ASSERT_EQ(::mkfifo((dir / name).c_str(), 0600), 0);
        } else {
            fs::create_symlink("/dev/zero", dir / name);
        }
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::alarm(10);
            const auto courses = scanCustomCourses(dir.string(), courseVocabulary());
            bool refused = false;
            for (const auto& c : courses)
                refused = refused || (c.error && c.error->text().find(name) != std::string::npos);
            ::_exit(refused ? 0 : 1);
        }
        int status = 0;
        ::waitpid(child, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << what << " " << status;
    }
}

/// The real game with the folder as its player's courses folder.
class CustomCourseGame : public CourseFolder {
protected:
    void boot() {
        game = std::make_unique<HeadlessGame>(1280, 720, std::string(TRACTOR_BINARY_DIR) + "/assets");
        GameServices services;
        services.store = &store;
        services.courseDir = dir.string();
        ASSERT_TRUE(game->boot(services, HeadlessGame::Start::title)) << game->error();
        root().refreshCustomCourses();
    }
    void TearDown() override {
        if (game && game->root && game->root->race()) game->root->resetLevel();
        game.reset();
        CourseFolder::TearDown();
    }
    Main& root() { return *game->root; }
    std::string top() {
        return root().numChildren() ? root().getChildAt(root().numChildren() - 1)->name : "";
    }
    std::uint32_t tile(const std::string& label) {
        for (const CustomTile& t : root().customTiles())
            if (t.label == label) return t.level;
        return 0;
    }
    void race(double level) {
        root().currentCar() = 0;
        Main::removeAllChilds(root());
        root().initiateGame(level);
        ReferenceDriver driver;
        for (int f = 0; f < 30 * 300 && top() == "Interfata"; ++f) {
            driver.drive(root());
            game->frames(1);
        }
        root().resetKeys();
    }

    pf::MemoryStore store;
    std::unique_ptr<HeadlessGame> game;
};

TEST_F(CustomCourseGame, AWinKeepsItsRecordAndGhostUnderTheCourseAcrossARestartAndAnEditStartsFresh) {
    boot();
    const std::uint32_t mine = tile("My Meadow");
    ASSERT_TRUE(LevelStore::isCustom(mine));
    EXPECT_EQ(tile("broken"), 0u);
    EXPECT_NE(tile("Hill A"), tile("Hill B"));
    const std::string hash = courseHash(*LevelStore::course(mine));
    EXPECT_NE(hash, courseHash(1u)) << "the same planks under another name are another course";

    race(mine);
    ASSERT_EQ(top(), "Win") << "a player's course ends on the Win screen";
    const auto best = root().records.bestTime(hash);
    ASSERT_TRUE(best);
    ASSERT_TRUE(root().records.ghost(hash));
    // Neither season moved on, and the built-in course it was copied from has no record.
    EXPECT_EQ(root().progress().currentLevel, 1);
    EXPECT_EQ(root().progress().selectableLevel, 1);
    EXPECT_FALSE(root().records.bestTime(1));

    // A restart on the same store: the tile shows the record, the race shows the ghost.
    game->root->resetLevel();
    game.reset();
    boot();
    const std::uint32_t again = tile("My Meadow");
    ASSERT_NE(again, 0u);
    EXPECT_EQ(root().records.bestTime(hash), best);
    for (const CustomTile& t : root().customTiles()) {
        if (t.label == "My Meadow") {
            EXPECT_EQ(t.best, Main::raceTime(*best));
        } else if (t.label == "Hill A") {
            EXPECT_EQ(t.best, "");
        }
    }
    // A Harvest course with a best run of its own, far off to the right: each course's
    // ghost is its own run, and a course without one has none.
    GhostRun harvestRun;
    harvestRun.car = 3;
    harvestRun.frames.assign(
        40, GhostFrame{GhostPose{12345, 300, 0}, GhostPose{12330, 320, 0}, GhostPose{12360, 320, 0}});
    root().records.offer(11, 40000, harvestRun);
    auto ghostX = [&](double level) -> std::optional<double> {
        Main::removeAllChilds(root());
        root().initiateGame(level);
        std::optional<double> x;
        if (auto& ghost = root().session().ghostCar) {
            ghost->show(0);
            x = ghost->sprite(0)->x;
        }
        root().resetLevel();
        return x;
    };
    const auto mineX = ghostX(again);
    ASSERT_TRUE(mineX) << "the course's own best run drives beside the player";
    EXPECT_LT(*mineX, 1000) << "its run starts at its start";
    EXPECT_EQ(ghostX(11), 12345) << "the Harvest course shows its own run";
    EXPECT_FALSE(ghostX(1)) << "level 1 has no run of its own";
    EXPECT_FALSE(ghostX(12)) << "nor has the next Harvest course";

    // The same file with one plank moved is a new course: no record, no ghost.
    Course edited = *LevelStore::course(again);
    edited.records[3].y += 0.01;
    put("my.xml", writeCourse(edited));
    root().refreshCustomCourses();
    const std::uint32_t fresh = tile("My Meadow");
    ASSERT_NE(fresh, 0u);
    EXPECT_NE(fresh, again);
    EXPECT_FALSE(root().records.bestTime(static_cast<int>(fresh)));
    Main::removeAllChilds(root());
    root().initiateGame(fresh);
    EXPECT_FALSE(root().session().ghostCar);
}

}  // namespace
}  // namespace tractor

namespace tractor {
namespace {

// Where the device hands the game files (the browser's picker), the Custom board's last
// tile opens the picker, and a file that comes in is listed while the board is up.
TEST_F(CustomCourseGame, APickedFileIsListedOnTheBoardAsSoonAsItComes) {
    fs::remove_all(dir);
    fs::create_directories(dir);
    int opened = 0;
    game = std::make_unique<HeadlessGame>(1280, 720, std::string(TRACTOR_BINARY_DIR) + "/assets");
    GameServices services;
    services.store = &store;
    services.courseDir = dir.string();
    services.openCourseFile = [&opened] { ++opened; };
    ASSERT_TRUE(game->boot(services, HeadlessGame::Start::title)) << game->error();
    Main::removeAllChilds(root());
    root().showLevelSelect();
    game->frames(2);
    auto* screen = dynamic_cast<SelectLevel*>(root().selectLevelScreen().get());
    ASSERT_NE(screen, nullptr);
    screen->showCustomBoard();
    auto* board = screen->childAs<pf::Container>("custom");
    ASSERT_NE(board, nullptr);
    EXPECT_TRUE(board->child("custom1")->visible) << "the opener tile, with no course yet";
    EXPECT_TRUE(board->child("custom1.openFace")->visible);
    EXPECT_TRUE(board->child("emptyBrowser")->visible);
    EXPECT_FALSE(board->child("empty")->visible);
    pf::Event click(pf::EventType::CLICK);
    board->child("custom1")->dispatchEvent(click);
    EXPECT_EQ(opened, 1);

    put("picked.xml", renamed(2, "Picked Noon"));
    root().courseFilesChanged();
    ASSERT_EQ(root().customTiles().size(), 1u);
    EXPECT_EQ(root().customTiles()[0].label, "Picked Noon");
    EXPECT_FALSE(board->child("custom1.openFace")->visible);
    EXPECT_TRUE(board->child("custom2.openFace")->visible);
    auto* title = board->childAs<pf::TextField>("custom1.title");
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->text, "Picked Noon");
}

}  // namespace
}  // namespace tractor

namespace tractor {
namespace {

// A built-in course whose file is refused keeps its padlock on the level select and Play
// does not race it; the game goes on with the others.
TEST_F(CustomCourseGame, ARefusedBuiltInCourseIsUnavailableOnItsBoard) {
    const std::string shipped = LevelStore::courseDir();
    const fs::path levels = dir / "levels";
    fs::create_directories(levels);
    for (int n = 1; n <= 20; ++n) {
        const std::string name = std::string("level") + std::to_string(n) + ".xml";
        fs::copy_file(shipped + "/" + name, levels / name);
    }
    std::ofstream(levels / "level2.xml") << "<course format=\"1\"";
    LevelStore::useCourseDir(levels.string());
    // The shipped courses come back whatever happens below.
    struct Restore {
        std::string dir;
        ~Restore() { LevelStore::useCourseDir(dir); }
    } restore{shipped};
    boot();
    root().progress().selectableLevel = 3;
    root().progress().currentLevel = 2;
    Main::removeAllChilds(root());
    root().showLevelSelect();
    game->frames(2);
    auto* screen = dynamic_cast<pf::Container*>(root().selectLevelScreen().get());
    ASSERT_NE(screen, nullptr);
    auto* two = screen->childAs<pf::Clip>("container.level2");
    auto* three = screen->childAs<pf::Clip>("container.level3");
    ASSERT_TRUE(two && three);
    EXPECT_FALSE(two->buttonMode);
    EXPECT_TRUE(two->child("lacat")->visible);
    EXPECT_TRUE(three->buttonMode);
    pf::Event play(pf::EventType::CLICK);
    screen->child("playSelectLvl")->dispatchEvent(play);
    game->frames(2);
    EXPECT_EQ(top(), "SelectLevel") << "Play does not race the unavailable level 2";
    root().progress().currentLevel = 3;
    screen->child("playSelectLvl")->dispatchEvent(play);
    game->frames(2);
    EXPECT_EQ(top(), "Interfata") << "Play races level 3";
}

}  // namespace
}  // namespace tractor
