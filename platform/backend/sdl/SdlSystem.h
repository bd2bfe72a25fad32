#pragma once

#include <memory>

namespace pf {

/// Keeps SDL's libraries initialised while anyone holds a handle. Each acquire is cheap
/// once a handle is alive; the last handle to go shuts the subsystem down, so tests that
/// make and drop renderers leave nothing behind at exit.
class SdlSystem {
public:
    struct Handle {
        virtual ~Handle() = default;
    };

    /// Font and picture libraries (SDL_ttf, SDL_image with PNG). Needs no display.
    /// nullptr when the font library fails to start.
    static std::shared_ptr<Handle> acquireText();
    /// The video and event subsystems plus everything acquireText gives.
    /// nullptr when SDL's video cannot start (no display).
    static std::shared_ptr<Handle> acquireVideo();
};

}  // namespace pf
