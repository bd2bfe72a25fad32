#pragma once

#include "platform/backend/Ads.h"
#include "platform/backend/Audio.h"
#include "platform/backend/Http.h"
#include "platform/backend/Immersive.h"
#include "platform/backend/Links.h"
#include "platform/backend/Store.h"

namespace tractor {

/// What the game reaches outside the process through. Tests and headless runs pass
/// stand-ins; the real game passes the device's services.
struct GameServices {
    pf::Immersive* immersive = nullptr;
    /// The saved progress; none: nothing is saved or loaded.
    pf::Store* store = nullptr;
    /// Links opened outside the game; none: links open nothing.
    pf::Links* links = nullptr;
    /// Network GETs (the promotion feed and pictures); none: nothing is fetched.
    pf::Http* http = nullptr;
    /// The sound device; none: the game is silent.
    pf::Audio* audio = nullptr;
    /// The mobile ad service; none: not supported, and no ads.
    pf::Ads* ads = nullptr;
};

}  // namespace tractor
