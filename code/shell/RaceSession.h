#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

#include "code/race/RunControls.h"
#include "platform/display/Clip.h"
#include "platform/events/Subscription.h"

namespace tractor {

class Main;
class Race;
class RaceEffects;
class RaceHud;
class RaceLayout;
class GhostRecorder;
class GhostCar;
struct RaceEnd;

/// One race as the player plays it, from its set-up (initiateGame) to its teardown
/// (resetLevel): the race itself, its course on screen, the touch pedals and the race
/// display with its buttons, the HUD's readings, the effects, the ghost and the race clock.
/// It advances the clock itself, each frame it runs, and tells the shell how the race came
/// out through `onOver`; it changes no progress. Its subscriptions end with the race.
class RaceSession {
public:
    explicit RaceSession(Main& root);
    ~RaceSession();
    RaceSession(const RaceSession&) = delete;
    RaceSession& operator=(const RaceSession&) = delete;

    /// A race of `level` set up on the root clip; the countdown plays.
    void begin(double level);
    /// The countdown is over: pause and restart answer, the clock runs.
    void startRace();
    /// One frame of the main loop.
    void frame();
    /// The race leaves the screen: every subscription ends, the bodies are destroyed. What
    /// the result screens read of it (its report, clock and message) stays until the next
    /// begin.
    void end();
    /// Holds or frees the race's timelines (the course's clips, the countdown, the weather)
    /// by the pause and exit-popup flags; every path that changes them calls it.
    void holdWhilePaused();
    /// The race display, the pedals and the course laid out again for the stage's new size.
    void layOut();

    /// The race ended in this frame, as `end` says; the session has not torn itself down.
    std::function<void(const RaceEnd& end)> onOver;

    std::unique_ptr<Race> race;
    std::shared_ptr<pf::Clip> levelContainer;
    std::shared_ptr<pf::DisplayObject> levelGraphics;
    std::shared_ptr<pf::DisplayObject> screencontrol;
    std::shared_ptr<pf::DisplayObject> interfata;
    std::unique_ptr<RaceHud> raceHud;
    /// nullptr while the effects are off.
    std::unique_ptr<RaceEffects> effects;
    std::unique_ptr<RaceLayout> raceLayout;
    /// Frames the race's world has stepped since its set-up: the ghost shows that frame of its run.
    std::size_t raceFrame = 0;
    std::unique_ptr<GhostRecorder> ghostRecorder;
    std::unique_ptr<GhostCar> ghostCar;
    /// The player's controls of every frame of the race, as the records server races them.
    RunControls controls;
    /// Numbers the crates over the whole run: -1 before the first.
    int crateCounter = -1;

private:
    void startGhost();
    void startGhostRecording();
    /// After every step of the world: this frame's poses taken, the ghost moved on.
    void ghostFrame();
    /// The HUD's extra readings and the effects, once the tractors and the camera stand;
    /// the course's strip runs from startX (metres) to the finish line.
    void startRaceFeel(double startX);
    /// The x of the finish line's centre, metres, or fallback when the course has none.
    double finishLineX(double fallback) const;
    /// The result screen's pictures: a win's until the race is ending, then its outcome's.
    void prepareResultPictures();
    void onScroll(pf::Event& e);
    void onFrame(pf::Event&) { frame(); }
    /// A click on the race display's button at `path` goes to `handler` of the root.
    void wire(const char* path, void (Main::*handler)(pf::Event&));
    /// A click on the race display's button at `path` runs `fn`.
    void onClick(const char* path, std::function<void()> fn);

    Main& root_;
    std::vector<pf::Subscription> subscriptions_;
    /// The visible area's left edge the course was last placed for.
    int laidOutOffset_ = 0;
    bool resultPicturesAsked_ = false;
};

}  // namespace tractor
