#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <set>
#include <string>

#include "platform/backend/Audio.h"

namespace pf {
namespace {

TEST(SoundFileName, CapitalsBecomeUnderscoredSmallLetters) {
    EXPECT_EQ(soundFileName("acc"), "acc");
    EXPECT_EQ(soundFileName("Acc"), "_acc");
    EXPECT_EQ(soundFileName("idleSound"), "idle_sound");
    EXPECT_EQ(soundFileName("MinaS"), "_mina_s");
}

// "acc" and "Acc" are different sounds: their files must stay apart where a file
// system ignores case.
TEST(SoundFileName, GameSoundsStayApartOnCaseBlindFileSystems) {
    std::set<std::string> folded;
    for (const char* symbol : {"Music", "idleSound", "acc", "Colect", "Repair", "Acc", "SlowS", "MinaS",
                               "Crunch", "Thud", "Horn", "Unlock"}) {
        std::string name = soundFileName(symbol);
        std::transform(name.begin(), name.end(), name.begin(),
                       [](unsigned char c) { return std::tolower(c); });
        EXPECT_TRUE(folded.insert(name).second) << symbol;
    }
}

}  // namespace
}  // namespace pf
