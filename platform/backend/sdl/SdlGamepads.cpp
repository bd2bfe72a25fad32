/*
 * Keeps a table of open controllers by SDL instance id and turns SDL's controller events into the
 * game's pad events. Mappings are loaded before the subsystem starts, then translate() drives the
 * rest: added and removed events open and close table entries, while button and axis events update
 * an entry's remembered state and are passed on. That state lets close() undo whatever was still
 * held.
 */
#include "platform/backend/sdl/SdlGamepads.h"

#include <cstdio>
#include <string>

#include "platform/events/Gamepad.h"
#include "platform/events/GamepadMappings.h"
#include "platform/files/FolderFile.h"

namespace pf {

namespace {

/// Stick and trigger positions in -1..1 (triggers 0..1).
double axisValue(Sint16 raw) { return raw < 0 ? raw / 32768.0 : raw / 32767.0; }

/// SDL's button and axis order is the one Pad was laid out after; anything past it is
/// a button the game has no use for.
int padButton(Uint8 sdlButton) { return sdlButton < Pad::BUTTON_COUNT ? sdlButton : -1; }
int padAxis(Uint8 sdlAxis) { return sdlAxis < Pad::AXIS_COUNT ? sdlAxis : -1; }

// Pad events carry SDL's instance id, which stays the same while the pad is connected.
InputEvent padEvent(InputEvent::Kind kind, SDL_JoystickID pad, int control = 0, double value = 0) {
    InputEvent e{kind};
    e.pad = static_cast<int>(pad);
    e.control = control;
    e.value = value;
    return e;
}

}  // namespace

// Opens no pad itself: those already plugged in arrive as added events through translate(). A
// missing mappings file is passed over silently.
SdlGamepads::SdlGamepads(const std::string& mappingsFile) {
    if (!mappingsFile.empty()) {
        const auto r = folder::read(mappingsFile, GamepadMappings::kMaxFileBytes);
        if (r.ok()) {
            // The database can take mappings before the subsystem starts; pads already
            // plugged in are then opened with them.
            int skipped = 0;
            // SDL reads this buffer in place, so it has to live until the call below returns; the
            // final 1 makes SDL free the stream, not the text.
            std::string kept;
            for (const auto& line : GamepadMappings::lines(r.text(), &skipped)) kept += line + "\n";
            // SDL leaves out the mappings of other platforms.
            fileMappings_ = SDL_GameControllerAddMappingsFromRW(
                SDL_RWFromConstMem(kept.data(), static_cast<int>(kept.size())), 1);
            if (skipped > 0)
                std::fprintf(stderr, "tractor-race: %s: %d lines are not gamepad mappings; skipped\n",
                             mappingsFile.c_str(), skipped);
        } else if (r.status != folder::Read::Status::Missing) {
            // Tells an unreadable file apart from an absent one, which leaves the count at 0.
            fileMappings_ = -1;
            std::fprintf(stderr, "tractor-race: %s: %s; skipped\n", mappingsFile.c_str(), r.error.c_str());
        }
    }
    ready_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
    if (ready_) SDL_GameControllerEventState(SDL_ENABLE);
}

// Controllers are closed while the subsystem still runs. The quit is skipped when the start
// failed, because SDL counts starts and quits in pairs.
SdlGamepads::~SdlGamepads() {
    for (auto& [id, pad] : pads_) SDL_GameControllerClose(pad->controller);
    pads_.clear();
    if (ready_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

void SdlGamepads::open(int deviceIndex, std::vector<InputEvent>& out) {
    if (!SDL_IsGameController(deviceIndex)) return;
    // The device index shifts as pads come and go, so the table is keyed by instance id instead.
    const SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(deviceIndex);
    // A pad already open is ignored, which prevents a second handle and a second PadAdded.
    if (id < 0 || pads_.count(id)) return;
    auto pad = std::make_unique<Open>();
    pad->controller = SDL_GameControllerOpen(deviceIndex);
    if (!pad->controller) return;
    pads_[id] = std::move(pad);
    out.push_back(padEvent(InputEvent::Kind::PadAdded, id));
}

// Releases come before PadRemoved, so a listener hears them while it still knows the pad. The
// controller is closed before the erase, which destroys the entry that pad refers to.
void SdlGamepads::close(SDL_JoystickID id, std::vector<InputEvent>& out) {
    auto it = pads_.find(id);
    if (it == pads_.end()) return;
    Open& pad = *it->second;
    for (int b = 0; b < SDL_CONTROLLER_BUTTON_MAX; ++b) {
        if (pad.held[b] && padButton(static_cast<Uint8>(b)) >= 0) {
            out.push_back(padEvent(InputEvent::Kind::PadUp, id, b));
        }
    }
    for (int a = 0; a < SDL_CONTROLLER_AXIS_MAX; ++a) {
        if (pad.axes[a] != 0 && padAxis(static_cast<Uint8>(a)) >= 0) {
            out.push_back(padEvent(InputEvent::Kind::PadAxis, id, a, 0));
        }
    }
    SDL_GameControllerClose(pad.controller);
    pads_.erase(it);
    out.push_back(padEvent(InputEvent::Kind::PadRemoved, id));
}

// The result says whose event it was, not whether anything was added: events of unknown pads or
// unused controls are swallowed with true.
bool SdlGamepads::translate(const SDL_Event& e, std::vector<InputEvent>& out) {
    switch (e.type) {
        case SDL_CONTROLLERDEVICEADDED:
            // Here which is a device index; for the removed event below it is an instance id.
            open(e.cdevice.which, out);
            return true;
        case SDL_CONTROLLERDEVICEREMOVED:
            close(e.cdevice.which, out);
            return true;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP: {
            auto it = pads_.find(e.cbutton.which);
            const int button = padButton(e.cbutton.button);
            // Checked before held is indexed, since an unused button comes back as -1.
            if (it == pads_.end() || button < 0) return true;
            const bool down = e.type == SDL_CONTROLLERBUTTONDOWN;
            // Only changes go out, so a repeated down or a stray up adds nothing.
            if (it->second->held[button] == down) return true;
            it->second->held[button] = down;
            out.push_back(padEvent(down ? InputEvent::Kind::PadDown : InputEvent::Kind::PadUp,
                                   e.cbutton.which, button));
            return true;
        }
        case SDL_CONTROLLERAXISMOTION: {
            auto it = pads_.find(e.caxis.which);
            const int axis = padAxis(e.caxis.axis);
            if (it == pads_.end() || axis < 0) return true;
            // Each sign has its own divisor, so both ends are exact: -32768 gives -1, 32767 gives
            // 1 and -16384 gives -0.5.
            const double v = axisValue(e.caxis.value);
            it->second->axes[axis] = v;
            out.push_back(padEvent(InputEvent::Kind::PadAxis, e.caxis.which, axis, v));
            return true;
        }
        case SDL_CONTROLLERDEVICEREMAPPED:
            return true;
        default:
            return false;
    }
}

void SdlGamepads::rumble(int ms) {
    for (auto& [id, pad] : pads_)
        if (pad->controller)
            SDL_GameControllerRumble(pad->controller, 0xc000, 0xffff, static_cast<Uint32>(ms));
}

}  // namespace pf
