#pragma once

#include <string>

#include "platform/events/EventDispatcher.h"

namespace pf {

/// How wide a banner is: Smart takes the whole width the device allows.
enum class BannerSize { Smart };
/// Where a banner sits on the screen.
enum class BannerPosition { BottomCenter };

/// A mobile ad service: one banner and full-screen interstitials.
///
/// The service reports no errors. Where it cannot run, isSupported() is false and the game
/// makes no other call. Its two events (plain Event objects of the types below) are
/// dispatched on this object on the game's thread, between frames, like every other
/// event the game handles; a service whose vendor code calls back from elsewhere hands
/// them over to that thread first.
class Ads : public EventDispatcher {
public:
    /// A requested interstitial has finished loading and waits to be shown.
    static inline const std::string INTERSTITIAL_RECEIVED = "interstitialReceived";
    /// The player followed an interstitial out of the game.
    static inline const std::string LEFT_APPLICATION = "leftApplication";

    /// Whether the service can run on this device at all.
    virtual bool isSupported() const = 0;
    /// The ad units (of the publisher's account) that banners and interstitials come from.
    virtual void setKeys(const std::string& bannerId, const std::string& interstitialId) = 0;
    /// The banner stays up, over every screen, until hideBanner().
    virtual void showBanner(BannerSize size, BannerPosition position) = 0;
    virtual void hideBanner() = 0;
    /// Starts loading an interstitial; INTERSTITIAL_RECEIVED follows when it is in, or
    /// nothing when none comes.
    virtual void loadInterstitial() = 0;
    /// True while a loaded interstitial waits to be shown.
    virtual bool isInterstitialReady() const = 0;
    /// Shows the loaded interstitial full screen over the game.
    virtual void showInterstitial() = 0;
    /// Releases the service. What it does with later calls is its own affair.
    virtual void dispose() = 0;
};

/// No ad service (desktop builds): not supported, so the game never calls anything else.
class NoAds : public Ads {
public:
    bool isSupported() const override { return false; }
    void setKeys(const std::string&, const std::string&) override {}
    void showBanner(BannerSize, BannerPosition) override {}
    void hideBanner() override {}
    void loadInterstitial() override {}
    bool isInterstitialReady() const override { return false; }
    void showInterstitial() override {}
    void dispose() override {}
};

}  // namespace pf
