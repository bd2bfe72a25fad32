#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "platform/backend/Ads.h"

namespace pf {

/// An ad service that shows nothing: it records every call, in order, and tests decide
/// when an interstitial is in and when the player leaves through one.
class HeadlessAds : public Ads {
public:
    /// Set false to play a device the service cannot run on.
    bool supported = true;
    /// A loaded interstitial waits; showing it uses it up.
    bool interstitialReady = false;
    /// Whether the banner is up, as the calls left it.
    bool bannerUp = false;
    std::string bannerId;
    std::string interstitialId;
    /// The name of every call made, in order ("isSupported", "setKeys", "showBanner", ...).
    mutable std::vector<std::string> calls;

    bool isSupported() const override {
        calls.push_back("isSupported");
        return supported;
    }
    void setKeys(const std::string& banner, const std::string& interstitial) override {
        calls.push_back("setKeys");
        bannerId = banner;
        interstitialId = interstitial;
    }
    void showBanner(BannerSize, BannerPosition) override {
        calls.push_back("showBanner");
        bannerUp = true;
    }
    void hideBanner() override {
        calls.push_back("hideBanner");
        bannerUp = false;
    }
    void loadInterstitial() override { calls.push_back("loadInterstitial"); }
    bool isInterstitialReady() const override {
        calls.push_back("isInterstitialReady");
        return interstitialReady;
    }
    void showInterstitial() override {
        calls.push_back("showInterstitial");
        interstitialReady = false;
    }
    void dispose() override { calls.push_back("dispose"); }

    /// How many calls of this name were made.
    int count(const std::string& call) const {
        return static_cast<int>(std::count(calls.begin(), calls.end(), call));
    }

    /// The requested interstitial is in: it is ready and the event goes out.
    void raiseInterstitialReceived() {
        interstitialReady = true;
        Event e(INTERSTITIAL_RECEIVED);
        dispatchEvent(e);
    }
    void raiseLeftApplication() {
        Event e(LEFT_APPLICATION);
        dispatchEvent(e);
    }
};

}  // namespace pf
