#include "code/shell/Main.h"

namespace tractor {

std::pair<std::string, std::string> Main::adUnitIds(const std::string& typeDevice) {
    if (typeDevice == ANDROID_DEVICE) return {ANDROID_BANNER_ID, ANDROID_INTERSTITIAL_ID};
    return {iOS_BANNER_ID, iOS_INTERSTITIAL_ID};
}

void Main::configureAds() {
    if (!ads().isSupported()) return;
    const auto [banner, interstitial] = adUnitIds(TYPE_DEVICE);
    ads().setKeys(banner, interstitial);
    // The service may outlive the root clip: the subscriptions hold it weakly.
    ads().addEventListener(pf::Ads::INTERSTITIAL_RECEIVED, pf::ListenerKey::of(this, &Main::onAdReceived),
                           [this, alive = aliveToken()](pf::Event& e) {
                               if (!alive.expired()) onAdReceived(e);
                           });
    ads().addEventListener(pf::Ads::LEFT_APPLICATION, pf::ListenerKey::of(this, &Main::onLeave),
                           [this, alive = aliveToken()](pf::Event& e) {
                               if (!alive.expired()) onLeave(e);
                           });
}

void Main::addAds() {
    // A request while the banner is up changes nothing.
    if (ads().isSupported() && !adsExiste) {
        adsExiste = true;
        ads().showBanner(pf::BannerSize::Smart, pf::BannerPosition::BottomCenter);
    }
}

void Main::resultScreenAds() {
    if (adsExiste) {
        adsExiste = false;
        ads().hideBanner();
    }
    if (ads().isSupported()) {
        if (ads().isInterstitialReady()) {
            ads().showInterstitial();
        } else {
            // Shown by onAdReceived once it is in, on whatever screen is up by then.
            ads().loadInterstitial();
        }
    }
}

void Main::onAdReceived(pf::Event&) { ads().showInterstitial(); }

// No flag changes: later requests go to the service as before.
void Main::onLeave(pf::Event&) { ads().dispose(); }

}  // namespace tractor
