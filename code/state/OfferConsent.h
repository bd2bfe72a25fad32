#pragma once

#include <functional>

#include "platform/backend/Store.h"

namespace tractor {

/// Whether the game may reach the internet for its offers: the promotion feed, its
/// pictures and the mini ads that show them. The device variants fetch the feed as the
/// game always has; the desktop asks the player first (the title's "Offers from the
/// internet" switch, off until turned on, and saved), and --offline keeps it off.
struct OfferConsent {
    enum class Policy {
        /// The device variants: the feed is fetched at start, with no switch.
        always,
        /// The desktop: nothing is fetched until the player turns the switch on.
        askPlayer,
        /// --offline: nothing is fetched in this run, and the switch is not offered.
        never,
    };
    Policy policy = Policy::always;
    /// The player's choice, saved; counts under askPlayer only.
    bool playerAllows = false;

    bool allowed() const { return policy == Policy::always || (policy == Policy::askPlayer && playerAllows); }
    /// Whether the title shows the switch.
    bool asks() const { return policy == Policy::askPlayer; }

    /// The player's switch; turning it on calls whenAllowed, which the promotion panel set
    /// to start its fetch.
    void setPlayerAllows(bool allows) {
        playerAllows = allows;
        if (allowed() && whenAllowed) whenAllowed();
    }
    std::function<void()> whenAllowed;

    /// The saved choice, when there is one.
    void load(pf::Store& store);
    void addTo(pf::StoreBatch& batch) const;
};

}  // namespace tractor
