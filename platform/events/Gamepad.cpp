/*
 * Turns the name of a gamepad button or axis into its number, which is the name's position in the
 * matching table.
 */
#include "platform/events/Gamepad.h"

#include <array>

namespace pf::Pad {

namespace {
// Order matters: "A" gives 0 and "DPAD_UP" gives 11. The list must fill all BUTTON_COUNT places,
// since a shorter one still compiles but leaves null pointers that indexOf would compare with.
const std::array<const char*, BUTTON_COUNT> kButtonNames = {"A",
                                                            "B",
                                                            "X",
                                                            "Y",
                                                            "BACK",
                                                            "GUIDE",
                                                            "START",
                                                            "LEFTSTICK",
                                                            "RIGHTSTICK",
                                                            "LEFTSHOULDER",
                                                            "RIGHTSHOULDER",
                                                            "DPAD_UP",
                                                            "DPAD_DOWN",
                                                            "DPAD_LEFT",
                                                            "DPAD_RIGHT"};
// The same rule holds for AXIS_COUNT; "TRIGGERLEFT" gives 4.
const std::array<const char*, AXIS_COUNT> kAxisNames = {"LEFTX",  "LEFTY",       "RIGHTX",
                                                        "RIGHTY", "TRIGGERLEFT", "TRIGGERRIGHT"};

template <std::size_t N>
int indexOf(const std::array<const char*, N>& names, const std::string& name) {
    for (std::size_t i = 0; i < N; ++i) {
        // Compares the characters, not the pointers; the whole name must match, including case.
        if (name == names[i]) return static_cast<int>(i);
    }
    // No position is negative, so -1 marks an unknown name; check for it before indexing.
    return -1;
}
}  // namespace

int buttonFromName(const std::string& name) { return indexOf(kButtonNames, name); }
int axisFromName(const std::string& name) { return indexOf(kAxisNames, name); }

}  // namespace pf::Pad
