#pragma once

#include <memory>

#include "code/shell/GameSound.h"
#include "platform/display/Clip.h"
#include "platform/display/Stage.h"

namespace tractor {

/// The garage's greeting of a tractor a win has just unlocked: shown over the garage until
/// its time is up, the garage leaves, or the player taps anywhere.
class TractorGreeting {
public:
    /// `root` gives the frames and holds the garage while it is up; `garage` is the garage
    /// screen's view as the game keeps it (it changes with each visit).
    TractorGreeting(pf::Clip& root, pf::Stage& stage, const std::shared_ptr<pf::DisplayObject>& garage,
                    GameSound& sound)
        : root_(root), stage_(stage), garage_(garage), sound_(sound) {}
    TractorGreeting(const TractorGreeting&) = delete;
    TractorGreeting& operator=(const TractorGreeting&) = delete;

    /// The garage after an unlock: the greeting plays over it until its time is up or a tap.
    void greetNewTractor();
    void newTractorTick(pf::Event& e);
    /// Ends the greeting: its time is up, or any tap (which also does what it was aimed at).
    void finishGreeting(pf::Event& e);

private:
    pf::DisplayObject* greeting() const;

    pf::Clip& root_;
    pf::Stage& stage_;
    const std::shared_ptr<pf::DisplayObject>& garage_;
    GameSound& sound_;
    /// Frames left of the greeting.
    int newTractorFrames_ = 0;
    /// The greeting listens for the tap that finishes it.
    bool taps_ = false;
};

}  // namespace tractor
