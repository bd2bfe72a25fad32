#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "platform/backend/Backend.h"
#include "platform/backend/PictureDecoding.h"
#include "platform/display/RenderContext.h"
#include "platform/display/Stage.h"
#include "platform/events/EventDispatcher.h"
#include "platform/library/Library.h"

namespace pf {

class Audio;
class Http;
class PictureDecoder;
class PictureLoader;
class Timer;

/// Runs the game on a backend: the frame clock, timers, input delivery, content loading,
/// drawing. Application-level key events (the device's Back key) are dispatched on the
/// application itself; preventing their default keeps the Back key from quitting.
/// Gamepad events (GamepadEvent) go to the application alone: no display object has them.
class Application : public EventDispatcher {
public:
    /// The edges of the screen that a notch, a rounded corner or a home bar may cover, in
    /// screen pixels from each side.
    struct SafeArea {
        double left = 0;
        double top = 0;
        double right = 0;
        double bottom = 0;
    };

    /// Milliseconds of cached-tile making a frame in a window may take (RenderContext): with
    /// the rest of a race frame it keeps within the 33 ms of a frame at 30 a second.
    static constexpr double kTileBudgetMs = 6;

    /// Pictures from the network are decoded with decodePicture (ApplicationPictures.cpp:
    /// a program that never decodes one need not link the image libraries).
    Application(Backend& backend, const std::string& assetDir, std::uint64_t randomSeed,
                int designWidth = 700, int designHeight = 525);
    /// The same, decoding those pictures with `decode`; empty: none is ever decoded.
    Application(Backend& backend, const std::string& assetDir, std::uint64_t randomSeed, PictureDecode decode,
                int designWidth = 700, int designHeight = 525);
    ~Application() override;

    Backend& backend() { return backend_; }
    Stage& stage() { return *stage_; }
    Library& library() { return library_; }
    RenderContext& renderContext() { return render_; }

    double frameRate() const { return frameRate_; }
    /// 0 stops the frame clock; input, timers and redraw requests still arrive.
    void setFrameRate(double fps) { frameRate_ = fps; }
    std::uint64_t frameCount() const { return frames_; }

    /// Milliseconds since start.
    double getTimer() const { return backend_.nowMs(); }
    /// Uniform in [0, 1).
    double random();

    void quit() { quitting_ = true; }
    bool quitting() const { return quitting_; }
    void keepAwake(bool awake) { backend_.keepAwake(awake); }
    /// See Backend::hideCursorWhileStill.
    void hideCursorWhileStill(bool hide) { backend_.hideCursorWhileStill(hide); }
    /// Draw the screen once more after the current event, even with the frame clock stopped.
    void requestRedraw() { redrawRequested_ = true; }
    /// Asked before each frame is drawn: while it says the picture stands still, frames
    /// still tick but the screen is drawn only when a redraw is asked for (requestRedraw,
    /// or the player's touches and clicks), so a still picture costs nothing.
    void setStillPicture(std::function<bool()> still) { stillPicture_ = std::move(still); }
    /// Frames drawn so far (ticked ones and redraws alike).
    std::uint64_t drawCount() const { return draws_; }

    /// Whether the application has the focus: the last focus event said so, or none came.
    bool focused() const { return focused_; }

    /// The screen's unsafe edges, as the platform reports them; a change arrives as a
    /// RESIZE event, so layouts work them out with the screen's size.
    const SafeArea& safeArea() const { return safeArea_; }
    void setSafeArea(const SafeArea& area);

    /// The sound device whose end-of-sound events are delivered with every batch of input.
    void setAudio(Audio* audio) { audio_ = audio; }
    /// The network service whose finished requests are delivered with every batch of input,
    /// between frames on this thread.
    void setHttp(Http* http) { http_ = http; }

    /// Pictures from the network: decoded off this thread (in a headless run, between
    /// frames on it, for repeatable runs), their completions delivered with the network's.
    PictureLoader& pictureLoader() { return *pictureLoader_; }
    PictureDecoder& pictureDecoder() { return *pictureDecoder_; }

    /// Keys the player moved: a key code pressed here is delivered as the code it maps to,
    /// and one that maps to 0 is not delivered at all. Unlisted keys stay as they are.
    void setKeyMap(std::map<int, int> keyMap) { keyMap_ = std::move(keyMap); }

    /// Load-progress events (ProgressEvent) of the program's own content arrive here.
    EventDispatcher& loaderInfo() { return loaderInfo_; }
    /// Loads these art files a few per frame, sending progress as they arrive: the largest
    /// first, and those also in `last` after all the others (what the first screen after
    /// the loading shows, so the picture cache still holds it then).
    void startContentLoading(std::vector<std::string> arts, const std::vector<std::string>& last = {});
    bool contentLoaded() const { return loadNext_ >= loadQueue_.size(); }

    /// Delivers backend input, fires timers and, when a frame is due, ticks the stage and
    /// draws. Returns false once quitting.
    bool step();
    /// One frame exactly (for headless runs): input, timers, tick, draw.
    void runFrame();
    /// The real loop, paced by the backend's clock, until quit.
    void run();

    /// Runs after every input event has been handled and after every frame's tick: what an
    /// event asked to be done once it is over (a change of screen) happens there, between
    /// events, never inside one.
    void setAfterEvents(std::function<void()> fn) { afterEvents_ = std::move(fn); }
    void handleInput(const InputEvent& e);
    void draw();
    /// A frame may run this many milliseconds before it is due. A loop woken by the
    /// display (a browser's animation frames) wakes a little early or late each time;
    /// without the slack a frame due just after a wake-up would wait for the next one.
    double frameSlackMs = 0;
    /// When false, frames are ticked but not drawn (headless runs draw only what they
    /// capture); draw() still draws.
    bool drawFrames = true;

    // Timers register themselves.
    void addTimer(Timer* t);
    void removeTimer(Timer* t);

private:
    /// One input event, without what runs after events.
    void deliverInput(const InputEvent& e);
    /// Backend input, finished sounds and requests, due timers: all that arrived since the
    /// last call. False when quitting already or on input asking to quit; whatever came
    /// after that input is not delivered.
    bool deliverPending();
    void loadSomeContent();
    void updateTimers();
    /// Content loading, the stage's tick and (when drawFrames) drawing.
    void frame();
    void updateHandCursor(double stageX, double stageY);

    Backend& backend_;
    Audio* audio_ = nullptr;
    Http* http_ = nullptr;
    std::unique_ptr<PictureDecoder> pictureDecoder_;
    std::unique_ptr<PictureLoader> pictureLoader_;
    Library library_;
    RenderContext render_;
    std::shared_ptr<Stage> stage_;
    EventDispatcher loaderInfo_;
    std::mt19937_64 rng_;
    double frameRate_ = 30;
    double nextFrameMs_ = 0;
    std::uint64_t frames_ = 0;
    bool quitting_ = false;
    bool redrawRequested_ = false;
    std::function<bool()> stillPicture_;
    std::uint64_t draws_ = 0;
    bool focused_ = true;
    SafeArea safeArea_;
    std::function<void()> afterEvents_;
    std::vector<Timer*> timers_;
    std::vector<std::string> loadQueue_;
    std::size_t loadNext_ = 0;
    double bytesLoaded_ = 0;
    double bytesTotal_ = 0;
    /// Between startContentLoading() and the COMPLETE event.
    bool loading_ = false;
    bool handCursor_ = false;
    std::map<int, int> keyMap_;
};

}  // namespace pf
