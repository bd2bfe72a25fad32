/*
 * Moves the language and the on/off switches between the player's settings and the store. Saving
 * and loading walk one table of keys and member pointers, so a switch added there is both written
 * and read back, while one left out lasts only for the run.
 */
#include "code/state/Settings.h"

#include "platform/text/LanguageChoice.h"

namespace tractor {

namespace {

struct Switch {
    const char* key;
    bool Settings::*value;
};
constexpr Switch switches[] = {
    {"clearMarkers", &Settings::clearMarkers},
    {"reducedMotion", &Settings::reducedMotion},
    {"largeButtons", &Settings::largeButtons},
    {"vibration", &Settings::vibration},
};

}  // namespace

void Settings::addTo(pf::StoreBatch& batch) const {
    batch["language"] = std::vector<std::uint8_t>(language.begin(), language.end());
    for (const Switch& s : switches) batch[s.key] = {static_cast<std::uint8_t>(this->*s.value ? 1 : 0)};
}

void Settings::load(pf::Store& store) {
    if (auto bytes = store.get("language")) {
        const std::string tag(bytes->begin(), bytes->end());
        // Only a tag as the game writes them: anything else is not ours and means "the system's".
        language = pf::normalisedLanguageTag(tag) == tag ? tag : std::string();
    }
    // A missing key, another length or a byte above 1 leaves the switch as it was: {1} turns it
    // on, {2} changes nothing.
    for (const Switch& s : switches)
        if (auto bytes = store.get(s.key); bytes && bytes->size() == 1 && (*bytes)[0] <= 1)
            this->*s.value = (*bytes)[0] == 1;
}

}  // namespace tractor
