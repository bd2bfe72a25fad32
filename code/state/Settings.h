#pragma once

#include <string>

#include "platform/backend/Store.h"

namespace tractor {

/// The player's switches, one set per game (owned by the root clip). The ones a player sets
/// once and expects to find again (language and the accessibility switches) are saved with
/// the progress, in the same batch.
struct Settings {
    /// All sound on or off (the race display's soundBtn).
    bool soundOn = true;
    /// The race's looks and cues beyond what play needs (dust, smoke, shake, confetti,
    /// squash, the engine's changing note): a race runs the same with them off.
    bool juice = true;

    /// The language the player chose ("de", "pt_BR"); empty: the system's.
    std::string language;
    /// Markers, medals and tiles told apart by shape and words as well as colour.
    bool clearMarkers = false;
    /// No camera shake or flashes, gentler confetti.
    bool reducedMotion = false;
    /// The race's buttons and pedals a size larger.
    bool largeButtons = false;
    /// A short buzz when the tractor is wrecked, where the device can.
    bool vibration = false;

    /// Puts the saved switches into a save's batch.
    void addTo(pf::StoreBatch& batch) const;
    /// Reads the saved switches the store holds; anything unreadable keeps its default.
    void load(pf::Store& store);
};

}  // namespace tractor
