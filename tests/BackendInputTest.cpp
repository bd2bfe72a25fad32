/*
 * Runs tables of cases through two translations, from finger identifiers to touch numbers and from
 * SDL key symbols to key codes.
 */
#include <gtest/gtest.h>

#include <cstdint>

#include "platform/backend/sdl/SdlKeyCodes.h"
#include "platform/backend/sdl/TouchIdMap.h"
#include "platform/events/Event.h"

TEST(BackendTouchIdTest, FingersGetSmallNonZeroNumbersThatAreReused) {
    pf::TouchIdMap map;
    struct Step {
        bool press;
        std::int64_t finger;
        int expected;
    };
    // The steps share one map, so their order matters. Finger 9000001 gets 1 and keeps it when
    // pressed again; once it is released, finger 7 takes over 1 while -3 gets 3, the lowest number
    // still free. Releasing a finger that is not down gives 0.
    const Step steps[] = {
        {true, 9000001, 1}, {true, 42, 2},  {true, 9000001, 1}, {false, 9000001, 1}, {true, 7, 1},
        {true, -3, 3},      {false, 42, 2}, {false, 42, 0},     {true, 5, 2},        {false, 999, 0},
    };
    for (const Step& s : steps) {
        int got = s.press ? map.press(s.finger) : map.release(s.finger);
        EXPECT_EQ(got, s.expected) << (s.press ? "press " : "release ") << s.finger;
    }
}

// Letters give their upper-case code ('a' is 97 and becomes 65), and a key without a code gives 0.
TEST(BackendKeyCodeTest, KeysGiveStandardCodes) {
    struct Case {
        std::int32_t sdl;
        int expected;
    };
    // SDL's key symbols for these keys are their (lower-case) ASCII characters.
    const Case cases[] = {{'a', 65},
                          {'p', pf::Keyboard::P},
                          {'z', 90},
                          {'0', 48},
                          {'9', 57},
                          {' ', pf::Keyboard::SPACE},
                          {'\r', pf::Keyboard::ENTER},
                          {27, pf::Keyboard::BACK},
                          {'\b', pf::Keyboard::BACKSPACE},
                          {0x7F, 46},
                          {'~', 0}};
    for (const Case& c : cases) EXPECT_EQ(pf::standardKeyCode(c.sdl), c.expected) << c.sdl;
}
