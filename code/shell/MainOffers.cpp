#include "code/shell/Main.h"

namespace tractor {

void Main::showOffersSwitch() {
    OfferConsent* offers = services_.offers;
    auto* sw = dynamic_cast<pf::Clip*>(childOf(titleScreen(), "offersBtn"));
    if (sw) {
        sw->visible = offers && offers->asks();
        sw->gotoAndStop(offers && offers->allowed() ? 1 : 2);
    }
    // Turned off: what was fetched before goes out of sight too.
    if (bigAdContainer) bigAdContainer->visible = !offers || offers->allowed();
}

void Main::toggleOffers(pf::Event&) {
    OfferConsent* offers = services_.offers;
    if (!offers || !offers->asks()) return;
    offers->setPlayerAllows(!offers->playerAllows);
    showOffersSwitch();
    // Only the switch is written, as the ghost's is.
    if (services_.store) {
        pf::StoreBatch batch;
        offers->addTo(batch);
        services_.store->write(batch);
    }
}

}  // namespace tractor
