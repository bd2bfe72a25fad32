#include <set>
#include <string>
#include <vector>

#include "code/Main.h"
#include "code/race/Race.h"

namespace tractor {

namespace {

std::string wholeNumber(double v) { return std::to_string(static_cast<long long>(v)); }

/// Adds what is not listed yet.
void addArt(std::vector<std::string>& list, std::set<std::string>& seen, const std::vector<std::string>& arts) {
    for (const auto& art : arts)
        if (seen.insert(art).second) list.push_back(art);
}

}  // namespace

void Main::prepareRacePictures(double level) {
    const pf::Library& library = app_.library();
    std::vector<std::string> arts;
    std::set<std::string> seen;
    // What the first frames show first: the controls, the race display and the countdown,
    // then the tractors and the course (its scenery comes into view over the first frames).
    for (const char* symbol : {"ScreenControl", "Interfata"}) addArt(arts, seen, library.artOf(symbol));
    const int types[] = {static_cast<int>(currentCar), 4, 5};
    for (int type : types) {
        const std::string bot = "Bot" + std::to_string(type);
        for (const char* part : {"", "Corp", "WheelFront", "WheelBack"}) addArt(arts, seen, library.artOf(bot + part));
    }
    if (levelContainer && levelContainer->parent() == this) {
        // A race already set up shows what only it knows too: its pickups, crates, weather.
        std::vector<std::string> shown;
        // The screens on show, not the root's own frames (the preloader's).
        for (const auto& child : children()) child->collectArt(shown);
        addArt(arts, seen, shown);
    } else {
        addArt(arts, seen, library.artOf("Level" + wholeNumber(level)));
    }
    app_.renderContext().prepareImages("race", arts);
}

void Main::prepareResultPictures() {
    resultPicturesAsked_ = true;
    if (!race) return;
    // Lost by a wreck or a spike, or past the finish line first (a win) or not.
    const bool win = !race->report.gameOver && race->report.levelPass && race->pozitie == 1;
    app_.renderContext().prepareImages("results", app_.library().artOf(win ? winScreenName() : "Lost"));
}

}  // namespace tractor
