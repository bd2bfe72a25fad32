#include "code/records/WorldRecords.h"
#include "code/shell/Main.h"

namespace tractor {

void Main::Save() {
    pf::Store* store = services_.store;
    if (!store) return;
    // One batch, one write: a kill mid-save leaves the whole old set or the whole new one.
    pf::StoreBatch batch;
    progress_.addTo(batch);
    records.addTo(batch);
    worldRecords_->addTo(batch);
    settings_.addTo(batch);
    if (services_.offers) services_.offers->addTo(batch);
    store->write(batch);
}

void Main::Load() {
    pf::Store* store = services_.store;
    if (!store) return;
    progress_.load(*store);
    records.load(*store);
    worldRecords_->load(*store);
    settings_.load(*store);
    metrics_.largeButtons = settings_.largeButtons;
    applyLanguage();
    if (services_.offers) services_.offers->load(*store);
    // A save from before the Harvest lacks its keys; a best time of the first season's last
    // level says that season was won all the same.
    if (!harvest().open() && records.bestTime(static_cast<int>(totalLevels()))) harvest().openSeason();
}

}  // namespace tractor
