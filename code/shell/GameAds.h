#pragma once

#include <memory>
#include <string>
#include <utility>

#include "platform/backend/Ads.h"

namespace tractor {

/// The game's use of the ad service: the banner at the bottom of the menus, paused races
/// and the exit popup, and an interstitial over each result screen. Nothing is asked of a
/// service that says it is not supported.
class GameAds {
public:
    explicit GameAds(pf::Ads& ads) : ads_(ads) {}
    GameAds(const GameAds&) = delete;
    GameAds& operator=(const GameAds&) = delete;

    /// The banner and interstitial ad units {banner, interstitial} of a device variant.
    static std::pair<std::string, std::string> adUnitIds(const std::string& typeDevice);

    /// The ad units of this build's device variant and the two ad events, on a supported device.
    void configureAds();
    /// The banner request: shows the banner unless it is up already.
    void addAds();
    /// The result screens' ad step: the banner goes, an interstitial comes or is fetched.
    void resultScreenAds();
    /// A requested interstitial is in: it is shown over whatever screen is up.
    void onAdReceived(pf::Event& e);
    /// The player followed an interstitial out of the game: the service is released.
    void onLeave(pf::Event& e);

    /// The banner is up.
    bool adsExiste = false;

private:
    pf::Ads& ads_;
    /// The service may outlive this object: its subscriptions hold this weakly.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace tractor
