/*
 * Checks how SDL's joystick events become the game's pad events, using virtual joysticks in place
 * of hardware. A test attaches a device, sets its buttons or axes, and drain() pumps SDL and
 * passes every waiting event through SdlGamepads::translate. Pads are opened as their arrival
 * event is translated, so a device has to be drained once before its state can be set through
 * joystick(). The other tests cover the player's mappings file: which lines are taken from it, and
 * which files are refused altogether.
 */
#include <SDL.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/backend/sdl/SdlGamepads.h"
#include "platform/events/Gamepad.h"
#include "platform/events/GamepadMappings.h"

namespace {

using Kind = pf::InputEvent::Kind;

/// SDL's joystick layer for the test's virtual pads; SdlGamepads adds its own game
/// controller layer on top.
class BackendGamepadTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_JOYSTICK | SDL_INIT_EVENTS), 0) << SDL_GetError();
    }
    void TearDown() override {
        // Goes from the last index down, because detaching a device shifts the indices of those
        // after it.
        for (int i = SDL_NumJoysticks() - 1; i >= 0; --i) {
            if (SDL_JoystickIsVirtual(i)) SDL_JoystickDetachVirtual(i);
        }
        SDL_QuitSubSystem(SDL_INIT_JOYSTICK | SDL_INIT_EVENTS);
    }

    /// A virtual pad; `standard` ones have SDL's game controller layout and need no mapping.
    static int attach(bool standard, const char* name) {
        SDL_VirtualJoystickDesc desc;
        // Fields not set below, the callbacks among them, must be zero for SDL to treat them as
        // absent.
        SDL_zero(desc);
        desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        desc.type = standard ? SDL_JOYSTICK_TYPE_GAMECONTROLLER : SDL_JOYSTICK_TYPE_UNKNOWN;
        // Two axes and four buttons are what the mapping line in the file test needs: a0 and a1,
        // and buttons up to b3.
        desc.naxes = standard ? SDL_CONTROLLER_AXIS_MAX : 2;
        desc.nbuttons = standard ? SDL_CONTROLLER_BUTTON_MAX : 4;
        desc.vendor_id = 0x7472;
        desc.product_id = standard ? 0x0001 : 0x0002;
        desc.name = name;
        // Returns the device index, or a negative value on failure, with the reason in
        // SDL_GetError.
        return SDL_JoystickAttachVirtualEx(&desc);
    }

    /// Everything SDL has for the pads now, as the game gets it.
    static std::vector<pf::InputEvent> drain(pf::SdlGamepads& pads) {
        std::vector<pf::InputEvent> out;
        // Makes SDL compare the virtual devices' state with what it last saw and queue events for
        // the changes; without it a value just set might not be reported yet.
        SDL_JoystickUpdate();
        SDL_Event e;
        while (SDL_PollEvent(&e)) pads.translate(e, out);
        return out;
    }

    // Goes from the device index, which can shift, to the instance ID, which does not. SDL finds
    // only joysticks that are already open, so this gives null until SdlGamepads has opened the
    // device.
    static SDL_Joystick* joystick(int deviceIndex) {
        return SDL_JoystickFromInstanceID(SDL_JoystickGetDeviceInstanceID(deviceIndex));
    }

    // Writes each event as kind:control=value for failure messages.
    static std::string describe(const std::vector<pf::InputEvent>& events) {
        std::string s;
        for (const auto& e : events) {
            s += std::to_string(static_cast<int>(e.kind)) + ":" + std::to_string(e.control) + "=" +
                 std::to_string(e.value) + " ";
        }
        return s;
    }
};

TEST_F(BackendGamepadTest, PadPluggedInWhileRunningReportsButtonsAndAxesInThePadLayout) {
    pf::SdlGamepads pads;
    ASSERT_TRUE(pads.ready());
    // Empties the queue first, so that the next drain holds nothing but the arrival of the test's
    // pad.
    drain(pads);
    const int device = attach(true, "Test pad");
    ASSERT_GE(device, 0) << SDL_GetError();
    auto added = drain(pads);
    ASSERT_EQ(added.size(), 1u) << describe(added);
    EXPECT_EQ(added[0].kind, Kind::PadAdded);
    EXPECT_EQ(pads.count(), 1u);
    SDL_Joystick* js = joystick(device);
    ASSERT_NE(js, nullptr);

    struct Case {
        bool axis;
        int sdlIndex;
        Sint16 value;
        Kind kind;
        int control;
        double expected;
    };
    // Run in order on one pad, each changing a single input. A is pressed and released, while the
    // inputs after it stay held for the unplugging below. Axis values are scaled to -1..1: 16384
    // of 32767 gives 0.50002, within the tolerance of 1e-3 used below.
    const Case cases[] = {
        {false, SDL_CONTROLLER_BUTTON_A, 1, Kind::PadDown, pf::Pad::A, 0},
        {false, SDL_CONTROLLER_BUTTON_A, 0, Kind::PadUp, pf::Pad::A, 0},
        {false, SDL_CONTROLLER_BUTTON_START, 1, Kind::PadDown, pf::Pad::START, 0},
        {false, SDL_CONTROLLER_BUTTON_DPAD_LEFT, 1, Kind::PadDown, pf::Pad::DPAD_LEFT, 0},
        {false, SDL_CONTROLLER_BUTTON_BACK, 1, Kind::PadDown, pf::Pad::BACK, 0},
        {true, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 32767, Kind::PadAxis, pf::Pad::TRIGGERRIGHT, 1.0},
        {true, SDL_CONTROLLER_AXIS_LEFTX, -32768, Kind::PadAxis, pf::Pad::LEFTX, -1.0},
        {true, SDL_CONTROLLER_AXIS_LEFTX, 16384, Kind::PadAxis, pf::Pad::LEFTX, 0.5},
    };
    for (const Case& c : cases) {
        if (c.axis) {
            SDL_JoystickSetVirtualAxis(js, c.sdlIndex, c.value);
        } else {
            SDL_JoystickSetVirtualButton(js, c.sdlIndex, static_cast<Uint8>(c.value));
        }
        auto got = drain(pads);
        // Exactly one event for a change: no repeats, and no reports from inputs that did not
        // move.
        ASSERT_EQ(got.size(), 1u) << c.sdlIndex << ": " << describe(got);
        EXPECT_EQ(got[0].kind, c.kind) << c.sdlIndex;
        EXPECT_EQ(got[0].control, c.control) << c.sdlIndex;
        EXPECT_NEAR(got[0].value, c.expected, 1e-3) << c.sdlIndex;
        EXPECT_EQ(got[0].pad, added[0].pad);
    }

    // Pulled out while Start, left, Back, the trigger and the stick are held: each lets go
    // before the pad is gone, so nothing stays pressed in the game.
    ASSERT_EQ(SDL_JoystickDetachVirtual(device), 0);
    auto gone = drain(pads);
    // Three held buttons, two axes away from rest and the removal make six. A was let go earlier
    // and sends nothing more.
    ASSERT_EQ(gone.size(), 6u) << describe(gone);
    // Leaves out the last event, the removal, which is checked on its own below.
    for (std::size_t i = 0; i + 1 < gone.size(); ++i) {
        const bool release =
            gone[i].kind == Kind::PadUp || (gone[i].kind == Kind::PadAxis && gone[i].value == 0);
        EXPECT_TRUE(release) << describe(gone);
    }
    EXPECT_EQ(gone.back().kind, Kind::PadRemoved);
    EXPECT_EQ(pads.count(), 0u);
}

TEST_F(BackendGamepadTest, MappingsFileMakesAnUnknownJoystickAPad) {
    const int device = attach(false, "Odd stick");
    ASSERT_GE(device, 0) << SDL_GetError();
    char guid[64];
    // A mapping line applies to the device whose GUID it starts with, so the GUID is read from the
    // attached device instead of being written out here.
    SDL_JoystickGetGUIDString(SDL_JoystickGetDeviceGUID(device), guid, sizeof guid);
    {
        // Without a mapping SDL does not know its layout: it is no pad to the game.
        pf::SdlGamepads pads;
        drain(pads);
        EXPECT_EQ(pads.count(), 0u);
    }
    const auto file =
        std::filesystem::temp_directory_path() / ("pad-mappings-" + std::to_string(getpid()) + ".txt");
    // a:b2 ties the pad's A to the joystick's raw button 2, which is why pressing button 2 below
    // must arrive as Pad::A.
    std::ofstream(file) << "# the player's own mappings\n"
                        << guid << ",Odd stick,a:b2,b:b3,start:b0,leftx:a0,righttrigger:a1,platform:Linux,\n";
    pf::SdlGamepads pads(file.string());
    // One mapping: the comment line at the top of the file is not counted.
    EXPECT_EQ(pads.fileMappings(), 1);
    drain(pads);
    ASSERT_EQ(pads.count(), 1u);
    SDL_JoystickSetVirtualButton(joystick(device), 2, 1);
    // Its trigger axis, at rest in the middle of a stick's range, reports too: only the
    // buttons matter here.
    std::vector<pf::InputEvent> buttons;
    for (const auto& e : drain(pads)) {
        if (e.kind != Kind::PadAxis) buttons.push_back(e);
    }
    ASSERT_EQ(buttons.size(), 1u) << describe(buttons);
    EXPECT_EQ(buttons[0].kind, Kind::PadDown);
    EXPECT_EQ(buttons[0].control, pf::Pad::A);
    std::filesystem::remove(file);
}

// Only lines shaped as mappings reach SDL: a file with anything else in it (a binary, a
// terminal's escapes, endless lines) gives what mappings it has and counts the rest.
TEST(GamepadMappingsFile, KeepsTheLinesShapedAsMappings) {
    // A full line: a GUID of 32 hex digits, a name, then the bindings.
    const std::string good = "03000000de2800000112000001000000,Odd stick,a:b2,b:b3,platform:Linux,";
    int skipped = 0;
    const auto lines = pf::GamepadMappings::lines("# comment\n\n  " + good + " \r\n" +
                                                      "xinput,XInput Controller,a:b0,\n"
                                                      "0300,short guid,a:b0,\n"
                                                      "03000000de2800000112000001000000,no bindings\n"
                                                      "03000000de2800000112000001000000,\x1b[2J,a:b0,\n" +
                                                      good + std::string(2000, 'x') + "\n",
                                                  &skipped);
    // The spaces and the carriage return around the good line are trimmed off. "xinput" is
    // accepted where a GUID would stand.
    EXPECT_EQ(lines, (std::vector<std::string>{good, "xinput,XInput Controller,a:b0,"}));
    // Skipped are the short GUID, the line without bindings, the one with an escape character in
    // its name and the one with 2000 characters tacked on. The comment and the blank line do not
    // count as skipped.
    EXPECT_EQ(skipped, 4);
}

TEST_F(BackendGamepadTest, AMappingsFileThatIsNotASmallRegularFileIsSkipped) {
    const auto file =
        std::filesystem::temp_directory_path() / ("pad-mappings-" + std::to_string(getpid()) + ".txt");
    { std::ofstream created(file); }
    // Grows the empty file to one byte over the limit without having to write that much.
    std::filesystem::resize_file(file, pf::GamepadMappings::kMaxFileBytes + 1);
    {
        pf::SdlGamepads pads(file.string());
        // -1 stands for a file refused as a whole, as opposed to a count of the mappings taken.
        EXPECT_EQ(pads.fileMappings(), -1);
    }
    // Has to go first, since mkfifo fails on a path that exists.
    std::filesystem::remove(file);
    // A pipe nobody writes to: an ordinary blocking open for reading would wait for ever, so a
    // missing check would show here as a hanging test.
    ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0);
    {
        pf::SdlGamepads pads(file.string());
        EXPECT_EQ(pads.fileMappings(), -1);
    }
    std::filesystem::remove(file);
}

}  // namespace
