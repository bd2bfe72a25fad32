#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <vector>

#include "platform/backend/sdl/SdlBackend.h"
#include "platform/events/Event.h"

namespace {

using Kind = pf::InputEvent::Kind;

/// The real SDL backend on SDL's offscreen video driver: a window that draws nowhere.
class BackendWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        setenv("SDL_RENDER_DRIVER", "software", 1);
        pf::SdlBackend::Options o;
        o.fullscreen = false;
        o.windowWidth = 640;
        o.windowHeight = 400;
        backend = pf::SdlBackend::create(o);
        ASSERT_TRUE(backend) << SDL_GetError();
        backend->pollEvents();
    }
    void TearDown() override {
        backend.reset();
        unsetenv("SDL_VIDEODRIVER");
        unsetenv("SDL_RENDER_DRIVER");
    }

    std::vector<pf::InputEvent> after(const SDL_Event& e) {
        SDL_Event copy = e;
        SDL_PushEvent(&copy);
        return backend->pollEvents();
    }
    static SDL_Event key(SDL_Keycode sym, Uint16 mod = KMOD_NONE) {
        SDL_Event e;
        SDL_zero(e);
        e.type = SDL_KEYDOWN;
        e.key.keysym.sym = sym;
        e.key.keysym.mod = mod;
        return e;
    }
    SDL_Event window(Uint8 event, int w = 0, int h = 0) {
        SDL_Event e;
        SDL_zero(e);
        e.type = SDL_WINDOWEVENT;
        e.window.event = event;
        e.window.data1 = w;
        e.window.data2 = h;
        return e;
    }
    static bool has(const std::vector<pf::InputEvent>& events, Kind kind) {
        for (const auto& e : events) {
            if (e.kind == kind) return true;
        }
        return false;
    }

    std::unique_ptr<pf::SdlBackend> backend;
};

TEST_F(BackendWindowTest, F11AndAltEnterToggleFullScreenAndReachTheGameNoFurther) {
    EXPECT_FALSE(backend->fullscreen());
    // The window's own events may follow (a new size); no key reaches the game.
    EXPECT_FALSE(has(after(key(SDLK_F11)), Kind::KeyDown));
    EXPECT_TRUE(backend->fullscreen());
    EXPECT_FALSE(has(after(key(SDLK_RETURN, KMOD_LALT)), Kind::KeyDown));
    EXPECT_FALSE(backend->fullscreen());
    // Enter alone is a key like any other.
    auto enter = after(key(SDLK_RETURN));
    ASSERT_TRUE(has(enter, Kind::KeyDown));
    EXPECT_EQ(enter.back().keyCode, pf::Keyboard::ENTER);
}

TEST_F(BackendWindowTest, ResizingTellsTheGameAndIsRememberedMinimisingIsAFocusLoss) {
    EXPECT_EQ(backend->windowedWidth(), 640);
    SDL_SetWindowSize(SDL_GetWindowFromID(1), 900, 500);
    auto resized = after(window(SDL_WINDOWEVENT_SIZE_CHANGED, 900, 500));
    EXPECT_TRUE(has(resized, Kind::Resize));
    EXPECT_EQ(backend->windowedWidth(), 900);
    EXPECT_EQ(backend->windowedHeight(), 500);
    EXPECT_TRUE(has(after(window(SDL_WINDOWEVENT_MINIMIZED)), Kind::FocusLost));
    EXPECT_TRUE(has(after(window(SDL_WINDOWEVENT_RESTORED)), Kind::FocusGained));
}

}  // namespace
