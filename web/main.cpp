// The game in a browser page: the same game and services as the desktop's windowed run,
// with the browser's network, a store kept in the browser's database and a frame loop
// driven by the page's animation frames.

#include "code/shell/Main.h"

#include <SDL_mixer.h>
#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <string>

#include "app/GameClasses.h"
#include "code/courses/LevelStore.h"
#include "platform/backend/Ads.h"
#include "platform/backend/sdl/SdlAudio.h"
#include "platform/backend/sdl/SdlBackend.h"
#include "platform/backend/sdl/SdlLinks.h"
#include "platform/backend/store/EncryptedFileStore.h"
#include "platform/backend/web/IdbfsStore.h"
#include "platform/backend/web/WebHttp.h"
#include "platform/text/LanguageChoice.h"
#include "web/ButtonsView.h"
#include "web/FrameStats.h"

namespace {

/// Where the page packs the game's files (web/CMakeLists) and mounts the database.
const char* const kAssetDir = "/assets";
const char* const kDataDir = "/data/tractor-race";

struct WebGame {
    std::unique_ptr<pf::SdlBackend> backend;
    std::unique_ptr<pf::Store> store;
    pf::SdlLinks links;
    std::unique_ptr<pf::SdlAudio> audio;
    pf::WebHttp http;
    // A page has no mobile ad service.
    pf::NoAds ads;
    std::unique_ptr<pf::Application> app;
    std::shared_ptr<tractor::Main> root;
    web::FrameStats stats;
    std::string topScreen;
    bool soundsReady = false;
    /// The topmost screen after the last frame.
    std::string lastTop;
};

/// What a frame spends on making sounds ready, at most (a frame lasts 33 ms).
constexpr double kSoundsAheadMs = 8;

/// Lives until the page goes: the browser calls back into it between frames.
std::unique_ptr<WebGame> game;

/// The page shows what it must around the game: "running", "quit" or "failed".
// The browser's languages, best first, one a line ("pt-BR\nde"), into `out`: what the
// player set it to.
EM_JS(void, browserLanguages, (char* out, int size), {
    const list = (navigator.languages && navigator.languages.length) ? navigator.languages
                                                                     : [navigator.language || ""];
    stringToUTF8(list.join("\n"), out, size);
});

// Whether the player's system asks pages for less motion.
EM_JS(int, prefersReducedMotion, (), {
    return (window.matchMedia && window.matchMedia("(prefers-reduced-motion: reduce)").matches) ? 1 : 0;
});

EM_JS(void, tellPage, (const char* state), {
    if (Module.tractorState) Module.tractorState(UTF8ToString(state));
});

/// Whether the page can be seen now (web/index.html): not in a hidden tab, not behind the
/// rotate picture.
EM_JS(int, pageShownNow, (), { return Module.tractorShown ? (Module.tractorShown() ? 1 : 0) : 1; });

/// The page's unsafe edges in CSS pixels (env(safe-area-inset-*)), side 0-3: left, top,
/// right, bottom.
EM_JS(double, pageInset, (int side), {
    var insets = Module.tractorInsets ? Module.tractorInsets() : null;
    return insets ? (insets[side] || 0) : 0;
});

/// Screen pixels to a CSS pixel of the page.
double screenPerCss() {
    double cssWidth = 0, cssHeight = 0;
    emscripten_get_element_css_size("#canvas", &cssWidth, &cssHeight);
    return cssWidth >= 1 ? game->backend->screenWidth() / cssWidth : 1;
}

/// The page's unsafe edges, in the screen's own pixels, to the game.
void passSafeArea() {
    if (!game || !game->app || !game->backend) return;
    const double perCss = screenPerCss();
    game->app->setSafeArea(
        {pageInset(0) * perCss, pageInset(1) * perCss, pageInset(2) * perCss, pageInset(3) * perCss});
}

}  // namespace

extern "C" const char* tractorTopScreen();

namespace {

void frame() {
    const double start = emscripten_get_now();
    const auto before = game->app->frameCount();
    if (!game->app->step()) {
        emscripten_cancel_main_loop();
        if (game->audio) game->audio->stopAll();
        tellPage("quit");
        return;
    }
    if (game->app->frameCount() != before) {
        const double work = emscripten_get_now() - start;
        game->stats.add(start, work);
        const std::string top = tractorTopScreen();
        if (top != game->lastTop) game->stats.screenShown(top, work);
        game->lastTop = top;
    }
    // The sounds are made ready while the art loads, a little each frame, so that the
    // title's first frame need not convert them all (a quarter of a second in a browser).
    if (game->audio && !game->soundsReady) game->soundsReady = game->audio->loadAhead(kSoundsAheadMs);
}

}  // namespace

extern "C" {

/// The page's read-only view for tests: the name of the topmost screen.
EMSCRIPTEN_KEEPALIVE const char* tractorTopScreen() {
    if (!game || !game->root || game->root->numChildren() == 0) return "";
    game->topScreen = game->root->getChildAt(game->root->numChildren() - 1)->name;
    return game->topScreen.c_str();
}

/// The player's courses as the Custom board lists them, one name a line.
EMSCRIPTEN_KEEPALIVE const char* tractorCustomCourses() {
    static std::string text;
    text.clear();
    if (game && game->root) {
        for (const tractor::CustomTile& t : game->root->customTiles()) text += t.label + "\n";
    }
    return text.c_str();
}

/// The page copied a course file the player picked into the courses folder.
EMSCRIPTEN_KEEPALIVE void tractorCourseAdded() {
    if (game && game->root) game->root->courseFilesChanged();
}

/// Frame times so far, as JSON (web/FrameStats.h).
EMSCRIPTEN_KEEPALIVE const char* tractorFrameStats() {
    static std::string text;
    text = game && game->app ? game->stats.json(game->app->drawCount()) : "{}";
    return text.c_str();
}

/// Every button and pedal shown, in the page's CSS pixels (web/ButtonsView.h).
EMSCRIPTEN_KEEPALIVE const char* tractorButtons() {
    static std::string text;
    text = game && game->root && game->backend ? web::buttonsJson(*game->app, *game->root, screenPerCss())
                                               : "[]";
    return text.c_str();
}

/// Sound channels playing now, music included: for the page's tests.
EMSCRIPTEN_KEEPALIVE int tractorSoundsPlaying() {
    if (!game || !game->audio) return 0;
    return Mix_Playing(-1) + Mix_PlayingMusic();
}

/// The page tells whether the game can be seen: a hidden tab, or a phone held upright
/// (the page then shows its rotate picture), is a focus loss. A hidden page gets no
/// animation frames while its sound would play on, so the game hears of it at once. While
/// unseen no frame runs at all, whatever the game is doing (loading, say, before it listens
/// for focus events), and the game, told of the loss, keeps its music off.
EMSCRIPTEN_KEEPALIVE void tractorPageShown(int shown) {
    if (!game || !game->app) return;
    using Kind = pf::InputEvent::Kind;
    game->app->handleInput({shown ? Kind::FocusGained : Kind::FocusLost});
    if (shown) {
        emscripten_resume_main_loop();
    } else {
        emscripten_pause_main_loop();
    }
}

/// The page's unsafe edges changed (the phone turned, say).
EMSCRIPTEN_KEEPALIVE void tractorSafeAreaChanged() { passSafeArea(); }

}  // extern "C"

int main() {
    tractor::LevelStore::useCourseDir(std::string(kAssetDir) + "/courses");
    game = std::make_unique<WebGame>();
    pf::SdlBackend::Options options;
    // The page's style gives the canvas its size, and the window follows it. The game
    // widens its stage once, at start, to the shape the canvas has then.
    double cssWidth = 0, cssHeight = 0;
    emscripten_get_element_css_size("#canvas", &cssWidth, &cssHeight);
    options.windowWidth = cssWidth >= 1 ? static_cast<int>(cssWidth) : 960;
    options.windowHeight = cssHeight >= 1 ? static_cast<int>(cssHeight) : 540;
    // A page may go full screen only when the player asks (the first tap, web/index.html).
    options.fullscreen = false;
    game->backend = pf::SdlBackend::create(options);
    if (!game->backend) {
        std::fprintf(stderr, "tractor-race: this browser cannot draw the game (no WebGL)\n");
        tellPage("failed");
        return 1;
    }
    // A second tab, or a run that could not read the browser's storage, plays without saving.
    pf::EncryptedFileStore::Options storeOptions;
    char whyNot[256] = {};
    EM_ASM({ stringToUTF8(Module.tractorWhyNotSaving(), $0, $1); }, whyNot, sizeof whyNot);
    storeOptions.readOnlyBecause = whyNot;
    game->store = std::make_unique<pf::IdbfsStore>(std::make_unique<pf::EncryptedFileStore>(
        kDataDir,
        [](const std::string& message) { std::fprintf(stderr, "tractor-race: %s\n", message.c_str()); },
        storeOptions));
    game->audio = pf::SdlAudio::open(std::string(kAssetDir) + "/sounds");
    auto seed = static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    game->app = std::make_unique<pf::Application>(*game->backend, kAssetDir, seed);
    // Animation frames come at the display's rate, early or late, and slower when the
    // device is busy: a frame runs on the animation frame nearest its time, so that the
    // game keeps 30 a second on average as long as the browser gives it at least that many.
    game->app->frameSlackMs = 1000.0 / 30 / 2;
    pf::Application& app = *game->app;
    app.setAudio(game->audio.get());
    app.setHttp(&game->http);
    tractor::GameServices services;
    services.store = game->store.get();
    services.links = &game->links;
    services.audio = game->audio.get();
    services.http = &game->http;
    services.ads = &game->ads;
    services.prefersReducedMotion = prefersReducedMotion() != 0;
    // The player's own courses live beside the progress, in the browser's storage; the
    // device's files come in through the page's file picker (web/pre.js).
    services.courseDir = std::string(kDataDir) + "/courses";
    services.openCourseFile = [] {
        EM_ASM({
            if (Module.tractorOpenCourseFile) Module.tractorOpenCourseFile();
        });
    };
    {
        char listed[512] = {};
        browserLanguages(listed, sizeof listed);
        const std::string all = listed;
        for (std::size_t at = 0; at <= all.size();) {
            const std::size_t end = std::min(all.find('\n', at), all.size());
            if (auto tag = pf::normalisedLanguageTag(all.substr(at, end - at)); !tag.empty())
                services.languages.push_back(tag);
            at = end + 1;
        }
    }
    if (!app.library().loadCatalogue()) {
        std::fprintf(stderr, "tractor-race: the page's data holds no asset library\n");
        tellPage("failed");
        return 1;
    }
    tractor::registerGameClasses(app, services);
    // What the page knows before the game starts: the screen's unsafe edges, and whether
    // anyone can see it (a page opened upright or in a hidden tab starts paused).
    passSafeArea();
    const bool shown = pageShownNow() != 0;
    if (!shown) app.handleInput({pf::InputEvent::Kind::FocusLost});
    game->root = tractor::startGame(app);
    if (!game->root) {
        tellPage("failed");
        return 1;
    }
    tellPage("running");
    // 0: the browser's animation frames drive the loop; the application keeps 30 a second.
    emscripten_set_main_loop(&frame, 0, 0);
    if (!shown) emscripten_pause_main_loop();
    return 0;
}
