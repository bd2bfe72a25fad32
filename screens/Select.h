#pragma once

#include "code/hosts/GarageScreen.h"
#include "code/state/Progress.h"
#include "platform/display/Clip.h"
#include "platform/events/Event.h"

namespace tractor {

/// The garage: the four tractors on one spot, one on view at a time, browsed with prevBtn
/// and nextBtn. An unlocked tractor becomes the player's as soon as it is on view; a
/// locked one shows its padlock and the playDisabled cover over Play. The screen's Play,
/// moreg and social buttons are wired by the root. What is unlocked and the pick are the
/// progress of the game it is shown in (GarageHost).
class Select : public pf::Clip, public GarageScreen {
public:
    static constexpr int trucks = 4;

    Select();

    /// Every tractor clip on its own frame, on the common spot and hidden, padlocks off the
    /// unlocked ones; then the current tractor shown.
    void modifyTrucks();
    /// Browse buttons for visibleCar: none past either end.
    void Update() override;
    void fl_ClickToGoToPreviousFrame(pf::Event& e);
    void fl_ClickToGoToNextFrame(pf::Event& e);
    /// Makes tractor k the player's when it is unlocked.
    void truckClick(int k);

    /// The tractor on view (0..3).
    int visibleCar = 0;

private:
    void setUp();
    /// Shows tractor clip visibleCar + step instead of visibleCar and makes it the choice.
    void browse(int step);
    /// The stats of the tractor on view, as its pips (GarageHost::statPips).
    void showStats();
    static constexpr int kMaxPips = 5;
    pf::Clip* truck(int k) const;
    /// The game's progress once the screen is on it; before that, or on no game, a fresh one.
    Progress& progress() const { return *progress_; }
    void show(const char* childName, bool on) const;

    Progress unhosted_;
    Progress* progress_ = &unhosted_;
};

}  // namespace tractor
