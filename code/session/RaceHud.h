#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/text/MessageCatalogue.h"

namespace pf {
class Container;
class DisplayObject;
}  // namespace pf

namespace tractor {

class Truck;

/// The race display's readings beyond the level, time and life texts: the player's place
/// among the three (`position`), the course strip with a pin per tractor (`progress`), the
/// life bar under the life text (`lifeBar`) and the finish banner (`finishBanner`). It
/// only reads the race; it is stepped with the display, so it holds still while paused.
class RaceHud {
public:
    /// `startX` and `finishX`: where the course's strip begins and ends, metres. The HUD and
    /// the tractors must outlive this.
    RaceHud(pf::Container& hud, const Truck& player, std::vector<const Truck*> rivals, double startX,
            double finishX, const pf::MessageCatalogue& words = {});

    /// Called once, in the frame the player's life runs out (the wreck): a buzz, say.
    std::function<void()> wrecked;
    /// No flash of the life bar as it empties (the player asked for less motion).
    bool reducedMotion = false;

    /// The rivals' pins on the progress strip by their shapes (a triangle, a square) as well as
    /// their colours, for a player who tells colours apart poorly; or by colour alone.
    void markByShape(bool on);

    /// One frame of the display. `place` is the finishing position once it is decided (the
    /// race's own count), or -1.
    void update(int place);

    /// "1st", "2nd", "3rd" (and "4th" on from there), in the language of `words`.
    static std::string placeName(int place, const pf::MessageCatalogue& words = {});
    /// The finish banner's "1st place", "2nd place", ...
    static std::string placeLine(int place, const pf::MessageCatalogue& words = {});
    /// Tractors ahead of the player, by who has finished and who is further along.
    int livePlace() const;
    /// The finish banner's scale in the frame `frame` after it shows (from 0): it pops in
    /// past its size and settles at 1.
    static double bannerScale(int frame);

private:
    void updateStrip();
    void updateLifeBar();
    void updateBanner(int place);

    pf::Container& hud_;
    const Truck& player_;
    std::vector<const Truck*> rivals_;
    const pf::MessageCatalogue& words_;
    bool wreckTold_ = false;
    double startX_;
    double finishX_;
    /// The bar's fill shown (0 to 1) and the frames of its flash left.
    double shownLife_ = 1;
    int flashLeft_ = 0;
    int bannerFrames_ = -1;
};

}  // namespace tractor
