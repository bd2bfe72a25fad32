#include <SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/backend/sdl/PngPicture.h"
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

// The window's software renderer holds back what it is asked to draw until the frame is
// shown, while the game's own blits write at once: both must land in the order drawn, and
// on the window's new surface after a resize.
TEST_F(BackendWindowTest, ShapesAndPicturesLandOnTheWindowInTheOrderDrawnAlsoAfterAResize) {
    const std::string path = ::testing::TempDir() + "/window_frame_" + std::to_string(::getpid()) + ".png";
    pf::Renderer& r = backend->renderer();
    auto green = r.createTarget(8, 8);
    ASSERT_NE(green, nullptr);
    r.setTarget(green.get());
    r.clear({0, 255, 0, 255});
    r.setTarget(nullptr);
    for (const auto& [w, h] : {std::pair{640, 400}, std::pair{900, 500}}) {
        SCOPED_TRACE(w);
        if (w != 640) {
            SDL_SetWindowSize(SDL_GetWindowFromID(1), w, h);
            after(window(SDL_WINDOWEVENT_SIZE_CHANGED, w, h));
        }
        const pf::Color red{255, 0, 0, 255}, white{255, 255, 255, 255};
        r.clear({0, 0, 255, 255});
        r.drawGeometry(nullptr, {{0, 0, red}, {200, 0, red}, {200, 100, red}, {0, 100, red}},
                       {0, 1, 2, 0, 2, 3});
        // The picture over the right half of the red, and a white corner over the picture.
        r.drawGeometry(
            green.get(),
            {{100, 0, white, 0, 0}, {300, 0, white, 1, 0}, {300, 100, white, 1, 1}, {100, 100, white, 0, 1}},
            {0, 1, 2, 0, 2, 3});
        r.drawGeometry(nullptr, {{250, 50, white}, {300, 50, white}, {300, 100, white}}, {});
        ASSERT_TRUE(r.savePng(path));
        const auto shot = pf::PngPicture::load(path);
        std::filesystem::remove(path);
        ASSERT_TRUE(shot.has_value());
        EXPECT_EQ(shot->width, w);
        EXPECT_EQ(shot->at(50, 50), red);
        EXPECT_EQ(shot->at(150, 20), (pf::Color{0, 255, 0, 255}));
        EXPECT_EQ(shot->at(295, 90), white);
        EXPECT_EQ(shot->at(w - 5, h - 5), (pf::Color{0, 0, 255, 255}));
        r.present();
    }
}

}  // namespace
