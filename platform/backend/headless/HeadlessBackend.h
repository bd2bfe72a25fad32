#pragma once

#include <memory>
#include <vector>

#include "platform/backend/Backend.h"

namespace pf {

/// Runs without window, sound or network: for tests, simulations and screenshots.
///
/// The clock moves only when told, so runs are repeatable. Application::run() paces itself
/// with waitUntil(), which jumps the clock to the frame's time. A driver that calls
/// Application::runFrame() itself calls advanceFrame() once per frame, before or after as
/// it likes, to let 1/30 s pass.
///
/// Pictures are drawn by a software renderer into memory; renderer().savePng() writes
/// the current frame.
class HeadlessBackend : public Backend {
public:
    static constexpr double kFrameMs = 1000.0 / 30.0;

    /// Drawing with the offscreen software renderer (HeadlessPictures.cpp: a program that
    /// never calls it links no graphics library).
    explicit HeadlessBackend(int screenWidth = 1920, int screenHeight = 1080);
    /// Drawing with the given renderer (a NullRenderer where nothing is ever shown).
    HeadlessBackend(int screenWidth, int screenHeight, std::unique_ptr<Renderer> renderer);
    ~HeadlessBackend() override;

    Renderer& renderer() override { return *renderer_; }
    int screenWidth() const override { return width_; }
    int screenHeight() const override { return height_; }
    /// The injected events, in the order they were injected; the queue is then empty.
    std::vector<InputEvent> pollEvents() override;
    double nowMs() const override { return now_; }
    /// Jumps the clock to ms when that is later; never goes back.
    void waitUntil(double ms) override;
    void setHandCursor(bool hand) override { handCursor_ = hand; }
    void keepAwake(bool awake) override { awake_ = awake; }
    void vibrate(int ms) override { vibrations_.push_back(ms); }
    /// Every buzz asked for, in milliseconds, in order.
    const std::vector<int>& vibrations() const { return vibrations_; }
    void hideCursorWhileStill(bool hide) override { cursorHidden_ = hide; }
    bool headless() const override { return true; }

    /// Queues an event for the next pollEvents().
    void inject(const InputEvent& e) { pending_.push_back(e); }
    /// Lets one frame's time (1/30 s) pass.
    void advanceFrame() { now_ += kFrameMs; }
    /// Lets ms milliseconds pass (negative values are ignored).
    void advance(double ms);
    /// The screen takes a new size, as a resized window does, and a Resize event tells the
    /// game. The pictures keep the size the backend was made with: this is for what the game
    /// does about a new size, not for screenshots of it.
    void resizeScreen(int width, int height) {
        width_ = width;
        height_ = height;
        inject({InputEvent::Kind::Resize});
    }

    /// What the game last asked for.
    bool handCursor() const { return handCursor_; }
    bool awake() const { return awake_; }
    bool cursorHidden() const { return cursorHidden_; }

private:
    int width_;
    int height_;
    std::unique_ptr<Renderer> renderer_;
    std::vector<InputEvent> pending_;
    double now_ = 0;
    bool handCursor_ = false;
    bool awake_ = false;
    std::vector<int> vibrations_;
    bool cursorHidden_ = false;
};

}  // namespace pf
