// The real window on a real X server (Xvfb, started here, with no window manager): its
// class and icon as the desktop sees them, and full screen at the screen's real size.
// Skipped where Xvfb or Xlib is missing.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "code/BuildSettings.h"
#include "platform/backend/sdl/SdlBackend.h"
#include "tests/XvfbServer.h"

// Xlib's macros (None, Bool, Status) come last: they would rewrite gtest's names.
#include <SDL_syswm.h>
#ifdef TRACTOR_HAVE_X11
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#endif

namespace {

constexpr const char* kAppId = "com.example.tractor_race";

// SetUp starts the X server and points SDL at it, then each test calls open() before it uses
// backend. Where a skip is raised in SetUp, gtest does not run the test's body.
class WindowOnXTest : public ::testing::Test {
protected:
    void SetUp() override {
#ifndef TRACTOR_HAVE_X11
        GTEST_SKIP() << "built without Xlib";
#endif
        // The server picks its own display number, so it must be running before DISPLAY can be set
        // from it.
        server_ = std::make_unique<tractor::testing::XvfbServer>();
        if (server_->display().empty()) GTEST_SKIP() << "no Xvfb to run (Debian package xvfb)";
        setenv("DISPLAY", server_->display().c_str(), 1);
        setenv("SDL_VIDEODRIVER", "x11", 1);
        setenv("SDL_RENDER_DRIVER", "software", 1);
    }
    void TearDown() override {
        // The window goes before the server, so SDL closes its X connection while the other end
        // still answers.
        backend.reset();
        server_.reset();
        unsetenv("SDL_VIDEODRIVER");
        unsetenv("SDL_RENDER_DRIVER");
    }

    void open(bool fullscreen) {
        pf::SdlBackend::Options o;
        o.fullscreen = fullscreen;
        o.windowWidth = 1280;
        o.windowHeight = 720;
        o.appId = kAppId;
        o.iconPath = std::string(tractor::BuildSettings::BUILD_DIR) + "/assets/icon.png";
        backend = pf::SdlBackend::create(o);
        ASSERT_TRUE(backend) << SDL_GetError();
        // Five rounds of 20 ms give the window about 100 ms to be mapped and sized, with its
        // events handled, before a test looks at it.
        for (int i = 0; i < 5; ++i) {
            backend->pollEvents();
            SDL_Delay(20);
        }
    }

#ifdef TRACTOR_HAVE_X11
    struct XWindow {
        Display* display = nullptr;
        Window window = 0;
    };
    XWindow xWindow() const {
        SDL_SysWMinfo info;
        // SDL reads the version in this struct to know its layout, so it must be filled in before
        // the call below.
        SDL_VERSION(&info.version);
        // On failure, or with a video driver other than X11, the result has a null display, which
        // the tests assert against.
        if (!SDL_GetWindowWMInfo(backend->sdlWindow(), &info) || info.subsystem != SDL_SYSWM_X11) return {};
        return {info.info.x11.display, info.info.x11.window};
    }
#endif

    std::unique_ptr<tractor::testing::XvfbServer> server_;
    std::unique_ptr<pf::SdlBackend> backend;
};

#ifdef TRACTOR_HAVE_X11
TEST_F(WindowOnXTest, TheWindowCarriesTheMenuEntrysNameAndTheGamesIcon) {
    open(false);
    const XWindow x = xWindow();
    ASSERT_NE(x.display, nullptr);
    // XGetClassHint allocates both strings and leaves them to the caller, hence the two XFree
    // calls below.
    XClassHint hint{};
    ASSERT_NE(XGetClassHint(x.display, x.window, &hint), 0);
    EXPECT_STREQ(hint.res_class, kAppId) << "docks match WM_CLASS with the desktop file's name";
    XFree(hint.res_name);
    XFree(hint.res_class);
    EXPECT_EQ(std::getenv("SDL_VIDEO_X11_WMCLASS"), nullptr)
        << "a program the game starts must not inherit it";

    const Atom icon = XInternAtom(x.display, "_NET_WM_ICON", False);
    Atom type = 0;
    int format = 0;
    unsigned long items = 0, after = 0;
    unsigned char* data = nullptr;
    // The length counts 32-bit units, so 2 reads just the icon's width and height and leaves its
    // pixels unread. Xlib hands format 32 data back as an array of longs, even where a long has 64
    // bits, which is why the cast below is to unsigned long.
    ASSERT_EQ(XGetWindowProperty(x.display, x.window, icon, 0, 2, False, XA_CARDINAL, &type, &format, &items,
                                 &after, &data),
              Success);
    ASSERT_EQ(items, 2u) << "no _NET_WM_ICON";
    const auto* sides = reinterpret_cast<const unsigned long*>(data);
    EXPECT_EQ(sides[0], 64u);
    EXPECT_EQ(sides[1], 64u);
    XFree(data);
}

TEST_F(WindowOnXTest, FullScreenWithoutAWindowManagerCoversTheScreenAtItsRealSize) {
    open(true);
    const XWindow x = xWindow();
    ASSERT_NE(x.display, nullptr);
    XWindowAttributes a{};
    ASSERT_NE(XGetWindowAttributes(x.display, x.window, &a), 0);
    // 1600x900 is the default screen of XvfbServer, while open() asks for 1280x720, so a window
    // that merely kept its requested size fails here.
    EXPECT_EQ(a.width, 1600);
    EXPECT_EQ(a.height, 900);
    EXPECT_EQ(backend->screenWidth(), 1600) << "the game lays out the screen it really has";
    EXPECT_EQ(backend->screenHeight(), 900);
    EXPECT_EQ(backend->windowedWidth(), 1280) << "leaving full screen returns to the player's window";
    EXPECT_EQ(backend->windowedHeight(), 720);
}
#endif

}  // namespace
