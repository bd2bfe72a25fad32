/*
 * Stores the player's choice as 1 or 0 and reads it back.
 */
#include "code/state/OfferConsent.h"

#include "code/state/StoredInt.h"

namespace tractor {

namespace {

const char* const kKey = "offersOn";

}  // namespace

void OfferConsent::load(pf::Store& store) {
    const auto bytes = store.get(kKey);
    if (!bytes) return;
    const auto on = decodeStoredInt(*bytes);
    // Any other value, such as 2, leaves playerAllows as it was.
    if (on && (*on == 0 || *on == 1)) playerAllows = *on == 1;
}

void OfferConsent::addTo(pf::StoreBatch& batch) const { batch[kKey] = encodeStoredInt(playerAllows ? 1 : 0); }

}  // namespace tractor
