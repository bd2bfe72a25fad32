#include "code/Main.h"

namespace tractor {

void Main::Save() {
    pf::Store* store = services_.store;
    if (!store) return;
    // One batch, one write: a kill mid-save leaves the whole old set or the whole new one.
    pf::StoreBatch batch;
    progress_.addTo(batch);
    records.addTo(batch);
    store->write(batch);
}

void Main::Load() {
    pf::Store* store = services_.store;
    if (!store) return;
    progress_.load(*store);
    records.load(*store);
}

}  // namespace tractor
