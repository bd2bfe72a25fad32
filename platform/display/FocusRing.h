#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/display/Container.h"
#include "platform/display/Shape.h"

namespace pf {

class Stage;

/// A focus that a gamepad's d-pad (or any other pointer-less input) moves between the
/// buttons a player can press, with a ring drawn round the focused one.
///
/// A button can be pressed when it is a visible container with buttonMode on the stage
/// and its centre is on the screen with nothing else over it: buttons under a popup are out
/// of reach, as they are for the mouse. From the first time it shows, the ring lies above
/// everything and takes no clicks; it follows its button every frame, and a button gone
/// from the stage takes the focus with it.
class FocusRing {
public:
    explicit FocusRing(Stage& stage);
    ~FocusRing();
    FocusRing(const FocusRing&) = delete;
    FocusRing& operator=(const FocusRing&) = delete;

    /// The buttons that can be pressed now, in display order.
    std::vector<DisplayObject*> pressable() const;
    /// Moves the focus to the nearest pressable button in the direction (dx, dy), one of
    /// them -1 or 1 and the other 0; without a focus the first button takes it (see
    /// preferFirst). The ring shows from then on.
    void move(int dx, int dy);
    /// Clicks the focused button at its centre; false when nothing has the focus.
    bool press();
    /// Instance names of the buttons that take the focus first on a new screen, most wanted
    /// first (the buttons that lead on); where none is within reach, the top-left one does.
    void preferFirst(std::vector<std::string> names) { preferred_ = std::move(names); }
    /// Shows the ring, on the first button when the focus is nowhere within reach.
    void show() {
        shown_ = true;
        update();
    }
    /// While this says no (in the middle of a race, say) the ring is not drawn and keeps
    /// its focus; it comes back when it says yes again.
    void setWanted(std::function<bool()> wanted) { wanted_ = std::move(wanted); }
    DisplayObject* focused() const;
    bool shown() const { return shown_; }
    /// Keeps the ring on top and round its button; called every frame by the ring itself.
    void update();

private:
    /// Where the focus goes when it has nowhere to be: a preferred button, else the top-left.
    DisplayObject* firstOf(const std::vector<DisplayObject*>& buttons) const;

    Stage& stage_;
    std::vector<std::string> preferred_;
    std::function<bool()> wanted_;
    std::weak_ptr<DisplayObject> focused_;
    /// Holds the ring's shape and lets the pointer through to what lies below.
    std::shared_ptr<Container> holder_;
    std::shared_ptr<Shape> ring_;
    bool shown_ = false;
    /// The focus was put on the first button rather than moved there by the player.
    bool autoPlaced_ = false;
};

}  // namespace pf
