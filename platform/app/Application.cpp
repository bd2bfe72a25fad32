#include "platform/app/Application.h"

#include <algorithm>
#include <chrono>
#include <utility>

#include "platform/app/PictureDecoder.h"
#include "platform/app/PictureLoader.h"
#include "platform/app/Timer.h"
#include "platform/backend/Audio.h"
#include "platform/backend/Http.h"
#include "platform/events/Gamepad.h"

namespace pf {

namespace {
// Without a headless clock, loading takes what fits this much wall time per frame.
constexpr double kLoadBudgetMs = 6;
// Headless runs load a fixed number of files per frame so their progress is repeatable.
constexpr std::size_t kHeadlessFilesPerFrame = 4;
// With the frame clock stopped the loop still polls input and timers this often.
constexpr double kIdlePollMs = 50;
const std::string& padEventType(InputEvent::Kind kind) {
    using Kind = InputEvent::Kind;
    switch (kind) {
        case Kind::PadDown:
            return EventType::PAD_DOWN;
        case Kind::PadUp:
            return EventType::PAD_UP;
        case Kind::PadAxis:
            return EventType::PAD_AXIS;
        case Kind::PadAdded:
            return EventType::PAD_ADDED;
        default:
            return EventType::PAD_REMOVED;
    }
}

// A browser page built without worker threads cannot start one: there the pictures decode
// between frames, as in headless runs, and the course ahead of the view is drawn in frames.
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
constexpr bool kWorkerThreads = false;
#else
constexpr bool kWorkerThreads = true;
#endif
}  // namespace

Application::Application(Backend& backend, const std::string& assetDir, std::uint64_t randomSeed,
                         PictureDecode decode, int designWidth, int designHeight)
    : backend_(backend),
      pictureDecoder_(std::make_unique<PictureDecoder>(
          kWorkerThreads && !backend.headless(),
          decode ? std::move(decode) : [](const std::string&, const PictureLimits&)
              -> std::optional<DecodedPicture> { return std::nullopt; })),
      pictureLoader_(std::make_unique<PictureLoader>(*pictureDecoder_, backend.renderer())),
      library_(assetDir),
      render_(backend.renderer(), assetDir),
      stage_(std::make_shared<Stage>(*this, designWidth, designHeight)),
      rng_(randomSeed) {
    // The density is known before the first frame, so content loads at the right one.
    render_.setScreenMatrix(stage_->screenMatrix(backend_.screenWidth(), backend_.screenHeight()));
    if (!backend.headless()) render_.setTileBudgetMs(kTileBudgetMs);
    // Headless runs too: a picture drawn before it is ready is waited for, so what they
    // draw does not depend on the worker's timing.
    render_.decodeAhead(kWorkerThreads);
    render_.drawAheadOnWorker(kWorkerThreads);
    render_.setShownArt([this] {
        std::vector<std::string> arts;
        stage_->collectArt(arts, false);
        return arts;
    });
    nextFrameMs_ = backend_.nowMs();
}

Application::~Application() {
    // The stage's clips may own timers and are freed after this list, or even after the
    // application when someone else still holds them: no timer may reach back here then.
    for (Timer* t : timers_) t->applicationGone();
    timers_.clear();
}

double Application::random() {
    // 53 random bits scaled into [0, 1): never 1, and the same on every standard library.
    return static_cast<double>(rng_() >> 11) * (1.0 / 9007199254740992.0);
}

void Application::startContentLoading(std::vector<std::string> arts, const std::vector<std::string>& last) {
    loadQueue_ = std::move(arts);
    loadNext_ = 0;
    bytesLoaded_ = 0;
    bytesTotal_ = 0;
    for (const auto& art : loadQueue_) bytesTotal_ += static_cast<double>(render_.imageFileSize(art));
    // Largest first: the picture cache keeps what was loaded last, and the small pictures
    // (buttons, the race's tractors, HUD and pedals) are the ones every screen shows. The
    // first screen's come after them all, however large: when not every picture fits, the
    // ones loaded longest ago go first.
    const auto isLast = [&last](const std::string& art) {
        return std::find(last.begin(), last.end(), art) != last.end();
    };
    std::stable_sort(loadQueue_.begin(), loadQueue_.end(), [&](const std::string& a, const std::string& b) {
        if (isLast(a) != isLast(b)) return isLast(b);
        return render_.imageFileSize(a) > render_.imageFileSize(b);
    });
    loading_ = true;
}

void Application::loadSomeContent() {
    if (!loading_) return;
    const auto start = std::chrono::steady_clock::now();
    std::size_t loadedNow = 0;
    while (loadNext_ < loadQueue_.size()) {
        if (backend_.headless()) {
            if (loadedNow == kHeadlessFilesPerFrame) break;
        } else if (loadedNow > 0) {
            const std::chrono::duration<double, std::milli> spent = std::chrono::steady_clock::now() - start;
            if (spent.count() >= kLoadBudgetMs) break;
        }
        const std::string& art = loadQueue_[loadNext_++];
        render_.image(art);
        bytesLoaded_ += static_cast<double>(render_.imageFileSize(art));
        ++loadedNow;
    }
    ProgressEvent progress(bytesLoaded_, bytesTotal_);
    loaderInfo_.dispatchEvent(progress);
    if (loadNext_ >= loadQueue_.size() && loading_) {
        loading_ = false;
        Event complete(EventType::COMPLETE);
        loaderInfo_.dispatchEvent(complete);
    }
}

void Application::handleInput(const InputEvent& e) {
    deliverInput(e);
    if (afterEvents_) afterEvents_();
}

void Application::deliverInput(const InputEvent& e) {
    using Kind = InputEvent::Kind;
    // A press shows on a still picture too (a button sinks, a panel answers).
    const bool press = e.kind == Kind::MouseDown || e.kind == Kind::MouseUp || e.kind == Kind::TouchBegin ||
                       e.kind == Kind::TouchEnd;
    if (press && stillPicture_ && stillPicture_()) requestRedraw();
    switch (e.kind) {
        case Kind::MouseDown:
        case Kind::MouseUp: {
            const Point p = stage_->screenToStage(e.x, e.y);
            if (e.kind == Kind::MouseDown) {
                stage_->mouseDown(p.x, p.y);
            } else {
                stage_->mouseUp(p.x, p.y);
            }
            updateHandCursor(p.x, p.y);
            break;
        }
        case Kind::KeyDown:
        case Kind::KeyUp: {
            const bool down = e.kind == Kind::KeyDown;
            int code = e.keyCode;
            if (auto moved = keyMap_.find(code); moved != keyMap_.end()) code = moved->second;
            if (code == 0) break;
            KeyboardEvent appEvent(down ? EventType::KEY_DOWN : EventType::KEY_UP, code);
            const bool allowed = dispatchEvent(appEvent);
            if (down && code == Keyboard::BACK && allowed) quit();
            stage_->key(down, code);
            break;
        }
        case Kind::TouchBegin:
        case Kind::TouchEnd: {
            const Point p = stage_->screenToStage(e.x, e.y);
            stage_->touch(e.kind == Kind::TouchBegin, e.id, p.x, p.y);
            break;
        }
        case Kind::FocusLost:
        case Kind::FocusGained: {
            focused_ = e.kind == Kind::FocusGained;
            const std::string& type = e.kind == Kind::FocusLost ? EventType::DEACTIVATE : EventType::ACTIVATE;
            stage_->broadcast(type);
            Event appEvent(type);
            dispatchEvent(appEvent);
            break;
        }
        case Kind::Quit:
            quit();
            break;
        case Kind::Resize: {
            render_.setScreenMatrix(stage_->screenMatrix(backend_.screenWidth(), backend_.screenHeight()));
            Event appEvent(EventType::RESIZE);
            dispatchEvent(appEvent);
            requestRedraw();
            break;
        }
        case Kind::PadDown:
        case Kind::PadUp:
        case Kind::PadAxis:
        case Kind::PadAdded:
        case Kind::PadRemoved: {
            GamepadEvent appEvent(padEventType(e.kind), e.pad, e.control, e.value);
            dispatchEvent(appEvent);
            break;
        }
    }
}

void Application::updateHandCursor(double stageX, double stageY) {
    const bool hand = stage_->handCursorAt(stageX, stageY);
    if (hand == handCursor_) return;
    handCursor_ = hand;
    backend_.setHandCursor(hand);
}

void Application::addTimer(Timer* t) {
    if (std::find(timers_.begin(), timers_.end(), t) == timers_.end()) timers_.push_back(t);
}

void Application::removeTimer(Timer* t) {
    timers_.erase(std::remove(timers_.begin(), timers_.end(), t), timers_.end());
}

void Application::updateTimers() {
    const double now = backend_.nowMs();
    // A listener may create or destroy timers: only those still registered are updated.
    const std::vector<Timer*> snapshot = timers_;
    for (Timer* t : snapshot) {
        if (std::find(timers_.begin(), timers_.end(), t) != timers_.end()) t->update(now);
    }
}

void Application::setSafeArea(const SafeArea& area) {
    const bool same = area.left == safeArea_.left && area.top == safeArea_.top &&
                      area.right == safeArea_.right && area.bottom == safeArea_.bottom;
    safeArea_ = area;
    if (!same) handleInput({InputEvent::Kind::Resize});
}

void Application::frame() {
    loadSomeContent();
    stage_->tick();
    if (afterEvents_) afterEvents_();
    ++frames_;
    if (drawFrames && (redrawRequested_ || !stillPicture_ || stage_->pressShowing() || !stillPicture_())) {
        draw();
    } else {
        redrawRequested_ = false;
    }
}

void Application::draw() {
    stage_->renderFrame(render_, backend_.screenWidth(), backend_.screenHeight());
    backend_.renderer().present();
    redrawRequested_ = false;
    ++draws_;
}

bool Application::deliverPending() {
    if (quitting_) return false;
    for (const InputEvent& e : backend_.pollEvents()) {
        handleInput(e);
        if (quitting_) return false;
    }
    if (audio_) audio_->dispatchEvents();
    if (http_) http_->deliver();
    pictureDecoder_->deliver();
    updateTimers();
    return true;
}

bool Application::step() {
    if (!deliverPending()) return false;
    const double now = backend_.nowMs();
    if (frameRate_ > 0 && now >= nextFrameMs_ - frameSlackMs) {
        const double interval = 1000.0 / frameRate_;
        // Late frames are dropped rather than caught up in a burst.
        nextFrameMs_ = nextFrameMs_ + interval < now ? now + interval : nextFrameMs_ + interval;
        frame();
    } else if (redrawRequested_) {
        draw();
    }
    return !quitting_;
}

void Application::runFrame() {
    if (!deliverPending()) return;
    // A stopped frame clock stays stopped here too: a headless run of a deactivated game
    // must not go on playing.
    if (frameRate_ > 0) {
        nextFrameMs_ = backend_.nowMs() + 1000.0 / frameRate_;
        frame();
    } else if (redrawRequested_) {
        draw();
    }
}

void Application::run() {
    while (step()) {
        const double now = backend_.nowMs();
        double until = frameRate_ > 0 ? nextFrameMs_ : now + kIdlePollMs;
        for (const Timer* t : timers_)
            if (t->running()) until = std::min(until, t->nextDue());
        if (redrawRequested_) until = now;
        backend_.waitUntil(std::max(until, now));
    }
}

}  // namespace pf
