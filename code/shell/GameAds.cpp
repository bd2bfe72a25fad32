#include "code/shell/GameAds.h"

#include "code/BuildSettings.h"

namespace tractor {

std::pair<std::string, std::string> GameAds::adUnitIds(const std::string& typeDevice) {
    if (typeDevice == BuildSettings::ANDROID_DEVICE)
        return {BuildSettings::ANDROID_BANNER_ID, BuildSettings::ANDROID_INTERSTITIAL_ID};
    return {BuildSettings::iOS_BANNER_ID, BuildSettings::iOS_INTERSTITIAL_ID};
}

void GameAds::configureAds() {
    if (!ads_.isSupported()) return;
    const auto [banner, interstitial] = adUnitIds(BuildSettings::TYPE_DEVICE);
    ads_.setKeys(banner, interstitial);
    ads_.addEventListener(pf::Ads::INTERSTITIAL_RECEIVED, pf::ListenerKey::of(this, &GameAds::onAdReceived),
                          [this, alive = std::weak_ptr<bool>(alive_)](pf::Event& e) {
                              if (!alive.expired()) onAdReceived(e);
                          });
    ads_.addEventListener(pf::Ads::LEFT_APPLICATION, pf::ListenerKey::of(this, &GameAds::onLeave),
                          [this, alive = std::weak_ptr<bool>(alive_)](pf::Event& e) {
                              if (!alive.expired()) onLeave(e);
                          });
}

void GameAds::addAds() {
    // A request while the banner is up changes nothing.
    if (ads_.isSupported() && !adsExiste) {
        adsExiste = true;
        ads_.showBanner(pf::BannerSize::Smart, pf::BannerPosition::BottomCenter);
    }
}

void GameAds::resultScreenAds() {
    if (adsExiste) {
        adsExiste = false;
        ads_.hideBanner();
    }
    if (ads_.isSupported()) {
        if (ads_.isInterstitialReady()) {
            ads_.showInterstitial();
        } else {
            // Shown by onAdReceived once it is in, on whatever screen is up by then.
            ads_.loadInterstitial();
        }
    }
}

void GameAds::onAdReceived(pf::Event&) { ads_.showInterstitial(); }

// No flag changes: later requests go to the service as before.
void GameAds::onLeave(pf::Event&) { ads_.dispose(); }

}  // namespace tractor
