#include "platform/backend/sdl/SdlBackend.h"

#ifdef __EMSCRIPTEN__
#include <emscripten/emscripten.h>
#endif

#include <SDL_image.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>

#include "platform/backend/sdl/SdlKeyCodes.h"

namespace pf {

namespace {

/// A mouse left still this long hides the cursor in a race.
constexpr double kCursorIdleMs = 1500;

int windowSide(int asked, int fallback) { return asked > 0 ? asked : fallback; }

SDL_Window* openWindow(const SdlBackend::Options& o) {
    Uint32 flags = SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_RESIZABLE;
    int x = SDL_WINDOWPOS_CENTERED, y = SDL_WINDOWPOS_CENTERED;
    int w = windowSide(o.windowWidth, 1280), h = windowSide(o.windowHeight, 720);
    SDL_Rect display;
    if (o.fullscreen) {
        flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
        // Full screen is a request to the window manager; without one (a kiosk, a bare X
        // server) the window would stay at the windowed size while SDL reports the
        // display's, and the game would lay out a screen it does not have. Opened at the
        // display's size, it covers the screen either way; leaving full screen returns
        // to the windowed size (toggleFullscreen).
        if (SDL_GetDisplayBounds(0, &display) == 0 && display.w > 0 && display.h > 0) {
            x = display.x;
            y = display.y;
            w = display.w;
            h = display.h;
        }
    }
    return SDL_CreateWindow(o.title.c_str(), x, y, w, h, flags);
}

/// Sets an environment variable for as long as it lives, and puts the old value back:
/// SDL reads the window class from the environment when its video starts, and programs
/// the game starts later (the browser for a link) must not inherit it.
class ScopedEnvironment {
public:
    ScopedEnvironment(const char* name, const std::string& value) : name_(name) {
        if (value.empty()) return;
        if (const char* old = std::getenv(name)) old_ = old;
        set_ = true;
        setenv(name, value.c_str(), 1);
    }
    ~ScopedEnvironment() {
        if (!set_) return;
        if (old_) {
            setenv(name_, old_->c_str(), 1);
        } else {
            unsetenv(name_);
        }
    }
    ScopedEnvironment(const ScopedEnvironment&) = delete;
    ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

private:
    const char* name_;
    std::optional<std::string> old_;
    bool set_ = false;
};

void setIcon(SDL_Window* window, const std::string& path) {
    if (path.empty()) return;
    SDL_Surface* icon = IMG_Load(path.c_str());
    if (!icon) return;
    SDL_SetWindowIcon(window, icon);
    SDL_FreeSurface(icon);
}

bool togglesFullscreen(const SDL_KeyboardEvent& k) {
    const SDL_Keycode sym = k.keysym.sym;
    return sym == SDLK_F11 || ((sym == SDLK_RETURN || sym == SDLK_KP_ENTER) && (k.keysym.mod & KMOD_ALT));
}

/// True when an OpenGL renderer draws with a CPU rasteriser (no GPU present).
bool isSoftwareGl(SDL_Renderer* r) {
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(r, &info) != 0 || std::strncmp(info.name, "opengl", 6) != 0) return false;
    using GetString = const unsigned char* (*)(unsigned int);
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    if (!getString) return false;
    const unsigned int kGlRenderer = 0x1F01;
    const char* name = reinterpret_cast<const char*>(getString(kGlRenderer));
    if (!name) return false;
    for (const char* soft : {"llvmpipe", "softpipe", "swrast", "Software Rasterizer"}) {
        if (std::strstr(name, soft)) return true;
    }
    return false;
}

/// Whether the kernel drives a graphics device (on Linux, a DRM card or render node).
/// Without one any OpenGL is a CPU rasteriser: finding that out by building a GL renderer
/// costs a start-up's worth of CPU and leaves the whole GL stack loaded for nothing.
bool hasGraphicsDevice() {
#ifdef __linux__
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", ec)) {
        const std::string name = entry.path().filename().string();
        if (name.rfind("card", 0) == 0 || name.rfind("renderD", 0) == 0) return true;
    }
    return false;
#else
    return true;
#endif
}

/// Mesa's switch for drawing OpenGL on the CPU.
bool softwareGlAsked() {
    const char* v = std::getenv("LIBGL_ALWAYS_SOFTWARE");
    return v && *v && std::strcmp(v, "0") != 0 && std::strcmp(v, "false") != 0;
}

void useCheapSoftwarePath() {
    // Without these the software renderer pushes every frame through an OpenGL texture.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
}

}  // namespace

std::unique_ptr<SdlBackend> SdlBackend::create(const Options& options) {
    ScopedEnvironment x11Class("SDL_VIDEO_X11_WMCLASS", options.appId);
    ScopedEnvironment waylandId("SDL_VIDEO_WAYLAND_WMCLASS", options.appId);
    auto video = SdlSystem::acquireVideo();
    if (!video) return nullptr;
    // With no display SDL falls back to a driver that draws nowhere; the player would get
    // a game running unseen. Only a driver named in the environment is taken as meant.
    const char* driver = SDL_GetCurrentVideoDriver();
    const char* asked = SDL_GetHint(SDL_HINT_VIDEODRIVER);
    const bool invisible =
        driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0);
    if (invisible && !(asked && std::strcmp(asked, driver) == 0)) return nullptr;
    const char* chosen = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
    bool environmentChose = chosen && *chosen;
    if (environmentChose && std::strcmp(chosen, "software") == 0) useCheapSoftwarePath();

    SDL_Window* window = openWindow(options);
    if (!window) return nullptr;
    // Only where a GPU may be present is an accelerated renderer worth trying.
    const bool tryAccelerated = environmentChose || (hasGraphicsDevice() && !softwareGlAsked());
    SDL_Renderer* renderer =
        tryAccelerated ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE)
                       : nullptr;
    // A device whose OpenGL still turns out to be a CPU rasteriser (a virtual GPU).
    if (renderer && !environmentChose && isSoftwareGl(renderer)) {
        // A GL window cannot simply be given to the software renderer; start afresh.
        SDL_DestroyRenderer(renderer);
        SDL_DestroyWindow(window);
        renderer = nullptr;
        window = openWindow(options);
        if (!window) return nullptr;
    }
    if (!renderer) {
        useCheapSoftwarePath();
        renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!renderer) {
        SDL_DestroyWindow(window);
        return nullptr;
    }
    setIcon(window, options.iconPath);
    return std::make_unique<SdlBackend>(Key{}, std::move(video), window, renderer, options);
}

SdlBackend::SdlBackend(Key, std::shared_ptr<SdlSystem::Handle> video, SDL_Window* window,
                       SDL_Renderer* renderer, const Options& options)
    : video_(std::move(video)),
      window_(window),
      renderer_(std::make_unique<SdlRenderer>(renderer)),
      startTicks_(SDL_GetPerformanceCounter()),
      ticksPerMs_(static_cast<double>(SDL_GetPerformanceFrequency()) / 1000.0),
      pads_(options.gamepadMappings),
      windowedWidth_(windowSide(options.windowWidth, 1280)),
      windowedHeight_(windowSide(options.windowHeight, 720)) {}

SdlBackend::~SdlBackend() {
    if (handCursor_) SDL_FreeCursor(handCursor_);
    if (arrowCursor_) SDL_FreeCursor(arrowCursor_);
    renderer_.reset();
    SDL_DestroyWindow(window_);
}

void SdlBackend::toPixels(double& x, double& y) const {
    int ww = 0, wh = 0;
    SDL_GetWindowSize(window_, &ww, &wh);
    if (ww > 0 && wh > 0) {
        x *= static_cast<double>(renderer_->outputWidth()) / ww;
        y *= static_cast<double>(renderer_->outputHeight()) / wh;
    }
}

std::vector<InputEvent> SdlBackend::pollEvents() {
    using Kind = InputEvent::Kind;
    std::vector<InputEvent> out;
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        if (pads_.translate(e, out)) continue;
        InputEvent ie{Kind::Quit};
        switch (e.type) {
            case SDL_QUIT:
            case SDL_APP_TERMINATING:
                out.push_back(ie);
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP:
                if (e.button.button != SDL_BUTTON_LEFT) break;
                ie.kind = e.type == SDL_MOUSEBUTTONDOWN ? Kind::MouseDown : Kind::MouseUp;
                ie.x = e.button.x;
                ie.y = e.button.y;
                toPixels(ie.x, ie.y);
                out.push_back(ie);
                break;
            case SDL_FINGERDOWN:
            case SDL_FINGERUP:
                ie.kind = e.type == SDL_FINGERDOWN ? Kind::TouchBegin : Kind::TouchEnd;
                ie.id = e.type == SDL_FINGERDOWN ? touches_.press(e.tfinger.fingerId)
                                                 : touches_.release(e.tfinger.fingerId);
                if (ie.id == 0) break;
                ie.x = e.tfinger.x * renderer_->outputWidth();
                ie.y = e.tfinger.y * renderer_->outputHeight();
                out.push_back(ie);
                break;
            case SDL_MOUSEMOTION:
                lastMouseMoveMs_ = nowMs();
                break;
            case SDL_KEYDOWN:
            case SDL_KEYUP:
                if (e.key.repeat) break;
                if (togglesFullscreen(e.key)) {
                    if (e.type == SDL_KEYDOWN) toggleFullscreen();
                    break;
                }
                ie.kind = e.type == SDL_KEYDOWN ? Kind::KeyDown : Kind::KeyUp;
                ie.keyCode = standardKeyCode(e.key.keysym.sym);
                if (ie.keyCode != 0) out.push_back(ie);
                break;
            case SDL_APP_WILLENTERBACKGROUND:
                ie.kind = Kind::FocusLost;
                out.push_back(ie);
                break;
            case SDL_APP_DIDENTERFOREGROUND:
                ie.kind = Kind::FocusGained;
                out.push_back(ie);
                break;
            case SDL_WINDOWEVENT:
                windowEvent(e.window, out);
                break;
            default:
                break;
        }
    }
    updateCursor();
    return out;
}

void SdlBackend::windowEvent(const SDL_WindowEvent& w, std::vector<InputEvent>& out) {
    using Kind = InputEvent::Kind;
    switch (w.event) {
        case SDL_WINDOWEVENT_FOCUS_GAINED:
        case SDL_WINDOWEVENT_RESTORED:
            out.push_back({Kind::FocusGained});
            break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
        case SDL_WINDOWEVENT_MINIMIZED:
            // Some window managers minimise without taking the focus away: it pauses all the same.
            out.push_back({Kind::FocusLost});
            break;
        case SDL_WINDOWEVENT_SIZE_CHANGED: {
            const Uint32 flags = SDL_GetWindowFlags(window_);
            if (!(flags & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_MAXIMIZED | SDL_WINDOW_MINIMIZED))) {
                windowedWidth_ = w.data1;
                windowedHeight_ = w.data2;
            }
            renderer_->updateOutputSize();
            out.push_back({Kind::Resize});
            break;
        }
        default:
            break;
    }
}

bool SdlBackend::fullscreen() const { return (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0; }

void SdlBackend::toggleFullscreen() {
    const bool leaving = fullscreen();
    SDL_SetWindowFullscreen(window_, leaving ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
    // A window opened full screen was opened at the display's size: back to the player's.
    if (leaving) {
        SDL_SetWindowSize(window_, windowedWidth_, windowedHeight_);
        SDL_SetWindowPosition(window_, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
    }
}

void SdlBackend::hideCursorWhileStill(bool hide) {
    hideWhileStill_ = hide;
    updateCursor();
}

void SdlBackend::updateCursor() {
    const bool show = !hideWhileStill_ || nowMs() - lastMouseMoveMs_ < kCursorIdleMs;
    if (show == cursorShown_) return;
    cursorShown_ = show;
    SDL_ShowCursor(show ? SDL_ENABLE : SDL_DISABLE);
}

double SdlBackend::nowMs() const {
    return static_cast<double>(SDL_GetPerformanceCounter() - startTicks_) / ticksPerMs_;
}

void SdlBackend::waitUntil(double ms) {
    // One sleep for the whole wait. The system wakes the thread a few tens of microseconds
    // late at most, which a 33 ms frame does not notice; spinning out the last
    // milliseconds would keep a core busy for nothing.
    const double left = ms - nowMs();
    if (left > 0) std::this_thread::sleep_for(std::chrono::duration<double, std::milli>(left));
}

void SdlBackend::setHandCursor(bool hand) {
    SDL_Cursor*& cursor = hand ? handCursor_ : arrowCursor_;
    if (!cursor) cursor = SDL_CreateSystemCursor(hand ? SDL_SYSTEM_CURSOR_HAND : SDL_SYSTEM_CURSOR_ARROW);
    if (cursor) SDL_SetCursor(cursor);
}

void SdlBackend::keepAwake(bool awake) {
    if (awake) {
        SDL_DisableScreenSaver();
    } else {
        SDL_EnableScreenSaver();
    }
}

void SdlBackend::vibrate(int ms) {
#ifdef __EMSCRIPTEN__
    // A phone's browser has the motor; a desktop's ignores it.
    EM_ASM(
        {
            if (navigator.vibrate) navigator.vibrate($0);
        },
        ms);
#endif
    pads_.rumble(ms);
}

}  // namespace pf
