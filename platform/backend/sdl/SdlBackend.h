#pragma once

#include <SDL.h>

#include <cstdint>
#include <memory>
#include <string>

#include "platform/backend/Backend.h"
#include "platform/backend/sdl/SdlGamepads.h"
#include "platform/backend/sdl/SdlRenderer.h"
#include "platform/backend/sdl/SdlSystem.h"
#include "platform/backend/sdl/TouchIdMap.h"

namespace pf {

/// The real way of running: one window, SDL input and a high-resolution clock.
///
/// Rendering prefers the GPU. Where the only OpenGL is a software rasteriser, it uses
/// SDL's software renderer instead, which costs far less CPU for the same picture; a
/// machine without a graphics device (or with LIBGL_ALWAYS_SOFTWARE set) goes straight
/// to it, without building an OpenGL renderer first. A driver named in the environment
/// (SDL_RENDER_DRIVER) is always obeyed. Waiting for the next frame sleeps.
///
/// Input: the left mouse button, touches (ids numbered from 1, see TouchIdMap) and keys
/// (standard codes, see standardKeyCode: Escape reports Keyboard::BACK). Key repeats
/// are dropped; F11 and Alt+Enter toggle full screen and reach the game no further. The
/// window is resizable: a new size arrives as a Resize event; minimising it is a focus loss. Touches also
/// arrive as mouse presses, as SDL makes them, so buttons work under a finger. Gamepads: see SdlGamepads.
///
/// Full screen covers the display the window opened on at its real size, also where no
/// window manager carries out the request: the window is opened at the display's size.
class SdlBackend : public Backend {
public:
    struct Options {
        /// The window's size when it is not full screen; 0 x 0 is 1280 x 720.
        int windowWidth = 0;
        int windowHeight = 0;
        /// Full screen at the desktop's resolution; otherwise the window counts as the screen.
        bool fullscreen = true;
        std::string title = "Tractor Race";
        /// The player's own gamepad mappings (SDL's format), when the file exists.
        std::string gamepadMappings;
        /// The window's class (X11) and app id (Wayland): the menu entry's file name
        /// without ".desktop", so that docks show its icon and group the two. Empty: SDL's
        /// own choice, the executable's name.
        std::string appId;
        /// A picture file (PNG) for the window's icon; none when empty or unreadable.
        std::string iconPath;
    };

    /// nullptr when there is no display to open a window on.
    static std::unique_ptr<SdlBackend> create(const Options& options);
    static std::unique_ptr<SdlBackend> create() { return create(Options{}); }

private:
    struct Key {
        explicit Key() = default;
    };

public:
    /// Use create().
    SdlBackend(Key, std::shared_ptr<SdlSystem::Handle> video, SDL_Window* window, SDL_Renderer* renderer,
               const Options& options);
    ~SdlBackend() override;
    SdlBackend(const SdlBackend&) = delete;
    SdlBackend& operator=(const SdlBackend&) = delete;

    Renderer& renderer() override { return *renderer_; }
    int screenWidth() const override { return renderer_->outputWidth(); }
    int screenHeight() const override { return renderer_->outputHeight(); }
    std::vector<InputEvent> pollEvents() override;
    double nowMs() const override;
    void waitUntil(double ms) override;
    void setHandCursor(bool hand) override;
    void keepAwake(bool awake) override;
    void vibrate(int ms) override;
    void hideCursorWhileStill(bool hide) override;

    /// Full screen or the window (F11 and Alt+Enter do it from the keyboard).
    void toggleFullscreen();
    bool fullscreen() const;
    /// The window's size when not full screen, as last seen.
    int windowedWidth() const { return windowedWidth_; }
    int windowedHeight() const { return windowedHeight_; }
    bool headless() const override { return false; }
    /// SDL's window, for what the platform's own interfaces do not reach.
    SDL_Window* sdlWindow() const { return window_; }

private:
    /// Window coordinates to renderer pixels (they differ on high-density screens).
    void toPixels(double& x, double& y) const;
    /// The window's own events: size, minimising, focus. Adds what the game hears of them.
    void windowEvent(const SDL_WindowEvent& w, std::vector<InputEvent>& out);
    /// Shows or hides the cursor by hideCursorWhileStill and the last mouse move.
    void updateCursor();

    std::shared_ptr<SdlSystem::Handle> video_;
    SDL_Window* window_;
    std::unique_ptr<SdlRenderer> renderer_;
    SDL_Cursor* arrowCursor_ = nullptr;
    SDL_Cursor* handCursor_ = nullptr;
    std::uint64_t startTicks_;
    double ticksPerMs_;
    TouchIdMap touches_;
    SdlGamepads pads_;
    int windowedWidth_ = 0;
    int windowedHeight_ = 0;
    bool hideWhileStill_ = false;
    bool cursorShown_ = true;
    double lastMouseMoveMs_ = -1e9;
};

}  // namespace pf
