/*
 * Feeds settings text to KeysFile::read and checks the key map and the problems it returns. The
 * map leads from the key pressed to the usual key of the control it now works. A usual key that
 * was given up leads to 0, unless another control has taken it.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "app/KeysFile.h"
#include "platform/events/Event.h"

namespace tractor {
namespace {

namespace K = pf::Keyboard;

KeysFile readText(const std::string& text) {
    std::istringstream in(text);
    return KeysFile::read(in);
}

TEST(KeysFileTest, ControlsMoveToOtherKeysAndLeaveTheirUsualOnes) {
    // Comments, empty lines and blanks around names are skipped, and a small w counts as 'W'.
    const KeysFile f = readText("# my keys\n\naccelerate = w\n  brake=S \npause = SPACE\n");
    EXPECT_TRUE(f.problems.empty());
    const std::map<int, int> expected = {{'W', K::UP}, {'S', K::DOWN}, {K::SPACE, K::P},
                                         {K::UP, 0},   {K::DOWN, 0},   {K::P, 0}};
    EXPECT_EQ(f.keyMap, expected);
}

TEST(KeysFileTest, SwappedKeysKeepBothControls) {
    const KeysFile f = readText("accelerate = DOWN\nbrake = UP\n");
    // Both usual keys are in use again, so neither leads to 0.
    const std::map<int, int> expected = {{K::DOWN, K::UP}, {K::UP, K::DOWN}};
    EXPECT_EQ(f.keyMap, expected);
}

TEST(KeysFileTest, BadLinesAreReportedWithTheirNumberAndIgnored) {
    const KeysFile f = readText(
        "accelerate = W\n"  // 1: fine
        "jump = J\n"        // 2: no such control
        "brake = ?\n"       // 3: no such key
        "tip\n"             // 4: no '='
        "accelerate = E\n"  // 5: given twice
        "lift = W\n"        // 6: key taken
        "pause = F11\n"     // 7: F11 toggles full screen
        "lift = A\n");      // 8: fine
    ASSERT_EQ(f.problems.size(), 6u);
    const char* lines[] = {"line 2:", "line 3:", "line 4:", "line 5:", "line 6:", "line 7:"};
    for (std::size_t i = 0; i < 6; ++i) {
        EXPECT_NE(f.problems[i].find(lines[i]), std::string::npos) << f.problems[i];
        EXPECT_NE(f.problems[i].find("ignored"), std::string::npos) << f.problems[i];
    }
    const std::map<int, int> expected = {{'W', K::UP}, {'A', K::LEFT}, {K::UP, 0}, {K::LEFT, 0}};
    EXPECT_EQ(f.keyMap, expected);
}

}  // namespace
}  // namespace tractor
