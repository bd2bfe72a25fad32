#include "code/state/Progress.h"

#include <cmath>
#include <cstdint>

#include "code/state/StoredInt.h"

namespace tractor {

std::vector<std::string> Progress::saveData() {
    std::vector<std::string> keys;
    for (const Saved& s : saved) keys.emplace_back(s.key);
    return keys;
}

void Progress::addTo(pf::StoreBatch& batch) const {
    // The value in memory is a real holding a whole number; stored as its 32-bit integer.
    for (const Saved& s : saved)
        batch[s.key] = encodeStoredInt(static_cast<std::int32_t>(std::trunc(this->*s.value)));
    harvest.addTo(batch);
}

void Progress::load(pf::Store& store) {
    const double defaultLevel = currentLevel;
    const double defaultCar = currentCar;
    for (const Saved& s : saved) {
        auto bytes = store.get(s.key);
        if (!bytes) continue;
        const auto v = decodeStoredInt(*bytes);
        if (v && *v >= s.lowest && *v <= s.highest) this->*s.value = *v;
    }
    // Loaded values index the tuning tables and decide what the garage and the level select
    // offer, so they must agree with each other as play leaves them: the tractor raced with
    // is an unlocked one and the level to race next is an unlocked one. Each value was
    // checked on its own above; a pair that does not agree keeps the default of the value
    // that depends on the other (the unlocked counts are trusted, never raised).
    if (currentCar >= selectableCar) currentCar = defaultCar;
    if (currentLevel > selectableLevel) currentLevel = defaultLevel;
    harvest.load(store);
}

}  // namespace tractor
