#include <cstdint>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "code/art/LevelLook.h"
#include "code/race/Race.h"
#include "code/session/RaceHud.h"
#include "code/shell/Main.h"

namespace tractor {

namespace {

std::string wholeNumber(double v) { return std::to_string(static_cast<long long>(v)); }

/// Adds what is not listed yet.
void addArt(std::vector<std::string>& list, std::set<std::string>& seen,
            const std::vector<std::string>& arts) {
    for (const auto& art : arts)
        if (seen.insert(art).second) list.push_back(art);
}

}  // namespace

void Main::prepareRacePictures(double level, bool nextFrame) {
    if (nextFrame) {
        // Not in the frame that builds the screen on show: listing a course's pictures may
        // build its art.
        const std::uint64_t askedAt = app_.frameCount();
        const pf::ListenerKey key{this, "racePictures"};
        addEventListener(pf::EventType::ENTER_FRAME, key, [this, key, askedAt, level](pf::Event&) {
            if (app_.frameCount() == askedAt) return;
            removeEventListener(pf::EventType::ENTER_FRAME, key);
            prepareRacePictures(level);
        });
        return;
    }
    const pf::Library& library = app_.library();
    std::vector<std::string> arts;
    std::set<std::string> seen;
    // What the first frames show first: the controls, the race display and the countdown,
    // then the tractors and the course (its scenery comes into view over the first frames).
    for (const char* symbol : {"ScreenControl", "Interfata"}) addArt(arts, seen, library.artOf(symbol));
    const int types[] = {static_cast<int>(currentCar()), 4, 5};
    for (int type : types) {
        const std::string bot = "Bot" + std::to_string(type);
        for (const char* part : {"", "Corp", "WheelFront", "WheelBack"})
            addArt(arts, seen, library.artOf(bot + part));
    }
    const bool racing = levelContainer() && levelContainer()->parent() == this;
    if (racing) {
        // A race already set up shows what only it knows too: its pickups, crates, weather.
        std::vector<std::string> shown;
        // The screens on show, not the root's own frames (the preloader's).
        for (const auto& child : children()) child->collectArt(shown);
        addArt(arts, seen, shown);
    } else {
        addArt(arts, seen, library.artOf("Level" + wholeNumber(level)));
    }
    app_.renderContext().prepareImages("race", arts);
    // The letters of the race display's texts, while a menu shows: the countdown's and the
    // race's frames then only set them (the finish banner's, a new place, the clock's
    // digits). A race begun stops what is left of them; its texts make their own ready.
    std::vector<std::pair<pf::TextStyle, std::string>> texts;
    if (!racing) {
        // What its texts are set to as the race goes, besides what the catalogue has.
        std::string changes = "0123456789" + levelart::levelTitle(static_cast<std::uint32_t>(level), words());
        for (int place = 1; place <= tuning.nrBoti + 1; ++place)
            changes += RaceHud::placeName(place, words()) + RaceHud::placeLine(place, words());
        for (auto& [style, text] : library.textsOf("Interfata")) texts.emplace_back(style, text + changes);
    }
    app_.renderContext().prepareLetters(texts);
}

}  // namespace tractor
