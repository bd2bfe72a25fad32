#include <cmath>
#include <cstdint>
#include <optional>
#include <vector>

#include "code/Main.h"
#include "code/state/StoredInt.h"

namespace tractor {

namespace {

/// The value in memory is a real holding a whole number; stored as its 32-bit integer,
/// cut toward zero.
std::vector<std::uint8_t> encodeInt(double value) {
    return encodeStoredInt(static_cast<std::int32_t>(std::trunc(value)));
}

struct Persisted {
    double* value;
    int lowest;
    int highest;
};

/// The values of saveData, in its order, with the ranges play produces.
Persisted persistedFor(const std::string& key) {
    if (key == "currentLevel") return {&Main::currentLevel, 1, 10};
    if (key == "selectableLevel") return {&Main::selectableLevel, 1, 10};
    if (key == "currentCar") return {&Main::currentCar, 0, 3};
    if (key == "selectableCar") return {&Main::selectableCar, 1, 4};
    return {nullptr, 0, 0};
}

}  // namespace

void Main::Save() {
    pf::Store* store = services_.store;
    if (!store) return;
    // One batch, one write: a kill mid-save leaves the whole old set or the whole new one.
    // Further saved values join this batch.
    pf::StoreBatch batch;
    for (const std::string& key : saveData) {
        const Persisted p = persistedFor(key);
        if (p.value) batch[key] = encodeInt(*p.value);
    }
    records.addTo(batch);
    store->write(batch);
}

void Main::Load() {
    pf::Store* store = services_.store;
    if (!store) return;
    const double defaultLevel = currentLevel;
    const double defaultCar = currentCar;
    for (const std::string& key : saveData) {
        const Persisted p = persistedFor(key);
        if (!p.value) continue;
        auto bytes = store->get(key);
        if (!bytes) continue;
        const auto v = decodeStoredInt(*bytes);
        if (v && *v >= p.lowest && *v <= p.highest) *p.value = *v;
    }
    // Loaded values index the tuning tables and decide what the garage and the level select
    // offer, so they must agree with each other as play leaves them: the tractor raced with
    // is an unlocked one and the level to race next is an unlocked one. Each value was
    // checked on its own above; a pair that does not agree keeps the default of the value
    // that depends on the other (the unlocked counts are trusted, never raised).
    if (currentCar >= selectableCar) currentCar = defaultCar;
    if (currentLevel > selectableLevel) currentLevel = defaultLevel;
    records.load(*store);
}

}  // namespace tractor
