#pragma once

#include <vector>

#include "code/art/LevelArtPalette.h"
#include "code/art/LevelLook.h"
#include "platform/display/Container.h"

/// The pieces the backdrop is built from: its pictures, the lines its hills follow, and
/// what is laid over the whole of it (light, stars, weather).
namespace tractor::levelart::scenery {

inline constexpr double gridStep = 8;
inline constexpr double pieceWidth = 256;

/// The pictures, in the order of sceneryArts().
enum Art {
    Sun,
    CloudBig,
    CloudSmall,
    Barn,
    Silo,
    Farmhouse,
    Oak,
    Poplar,
    Bush,
    Fence,
    Haybale,
    Windpump,
    Cow,
    Sunflower,
    AppleTree,
    Vines,
    Pine,
    Lamp,
    Glow,
    Moon,
    Village,
    // The second season's.
    AutumnOak,
    AutumnRed,
    AutumnPoplar,
    BareTree,
    FrostTree,
    SnowTree,
    Stubble,
    AppleCrates,
    Pumpkins,
    CornShock,
    Scarecrow,
    Snowman
};

bool snowy(const LevelLook& look);

/// The bare tree that suits the look's weather.
Art bareTree(const LevelLook& look);

/// A line sampled every gridStep pixels from x0.
struct Line {
    double x0 = 0;
    std::vector<double> y;
    double at(double x) const {
        const double f = std::clamp((x - x0) / gridStep, 0.0, double(y.size() - 1));
        const std::size_t i = std::min(std::size_t(f), y.size() - 2);
        return y[i] + (y[i + 1] - y[i]) * (f - double(i));
    }
    double xAt(std::size_t i) const { return x0 + double(i) * gridStep; }
};

Line smoothed(const Line& in, double radius);

/// Hills from a top line down to `bottom`, in pieces; gradient over the first `fade` px.
void addHills(pf::Container& into, const Line& top, double bottom, double fade, pf::Color hi, pf::Color lo);

/// A picture standing with its bottom centre at (x, y), `height` design px tall.
void place(pf::Container& into, Art kind, double x, double y, double height, double alpha = 1);

/// A fence along the hill from x over `length` px: two rails that follow the hill without
/// a break and white posts standing on it.
void placeFenceRun(pf::Container& into, const Line& hill, double x, double length);

/// A translucent layer over everything added so far: evening and night light.
void addDim(pf::Container& into, const pf::Rect& area, const LevelLook& look);

/// Small stars over the sky above `below`.
void addStars(pf::Container& into, const pf::Rect& area, double below, ArtRandom& rnd);

/// Rain streaks or snowflakes over the backdrop; the race adds moving ones in front.
void addWeather(pf::Container& into, const pf::Rect& area, double below, const LevelLook& look,
                ArtRandom& rnd);

/// Along the far hills: the look's skyline.
void addSkyline(pf::Container& into, const Line& far, double left, double right, const LevelLook& look,
                ArtRandom& rnd);

/// On the near hills from left to right: buildings, trees, fences, bales, cows, flowers and
/// the look's own props, in its mix, none of the large ones near x gateX. Returns where the
/// look's lamps stand.
std::vector<pf::Point> addNearProps(pf::Container& into, const Line& mid, double left, double right,
                                    double gateX, const LevelLook& look, ArtRandom& rnd);

}  // namespace tractor::levelart::scenery
