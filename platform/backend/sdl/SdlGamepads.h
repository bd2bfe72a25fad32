#pragma once

#include <SDL.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/backend/Backend.h"

namespace pf {

/// The gamepads through SDL's game controller API, which maps each known controller to the
/// standard layout of Pad: SDL's own mapping database, the mappings in SDL_GAMECONTROLLERCONFIG
/// (read by SDL itself) and those of an optional mappings file. Pads plugged in while the
/// game runs are opened, and a pad pulled out releases every button and axis it held, so
/// nothing stays pressed.
class SdlGamepads {
public:
    /// Starts SDL's game controller subsystem; with `mappingsFile` not empty and present,
    /// its lines (SDL's mapping format) are added to the database first.
    explicit SdlGamepads(const std::string& mappingsFile = "");
    ~SdlGamepads();
    SdlGamepads(const SdlGamepads&) = delete;
    SdlGamepads& operator=(const SdlGamepads&) = delete;

    /// False when SDL could not start its game controller subsystem.
    bool ready() const { return ready_; }
    /// Mappings added from the file (negative when it could not be read).
    int fileMappings() const { return fileMappings_; }
    /// Pads open now.
    std::size_t count() const { return pads_.size(); }

    /// Every open pad that can rumble does, for `ms` milliseconds.
    void rumble(int ms);
    /// Turns an SDL controller event into the game's; true when the event was a pad's.
    bool translate(const SDL_Event& e, std::vector<InputEvent>& out);

private:
    struct Open {
        SDL_GameController* controller = nullptr;
        bool held[SDL_CONTROLLER_BUTTON_MAX] = {};
        double axes[SDL_CONTROLLER_AXIS_MAX] = {};
    };
    void open(int deviceIndex, std::vector<InputEvent>& out);
    void close(SDL_JoystickID id, std::vector<InputEvent>& out);

    bool ready_ = false;
    int fileMappings_ = 0;
    std::map<SDL_JoystickID, std::unique_ptr<Open>> pads_;
};

}  // namespace pf
