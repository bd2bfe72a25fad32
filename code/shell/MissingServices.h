#pragma once

#include "code/shell/GameServices.h"
#include "platform/backend/Ads.h"
#include "platform/backend/Audio.h"
#include "platform/backend/Immersive.h"

namespace tractor {

/// Stand-ins for the services a host may leave out (no immersive mode, no sound device, no
/// ad service): each answers as a device without it would, so the game never checks.
class MissingServices {
public:
    /// Points each service `services` leaves out at its stand-in here, which must outlive it.
    void fillIn(GameServices& services) {
        if (!services.immersive) services.immersive = &immersive_;
        if (!services.audio) services.audio = &audio_;
        if (!services.ads) services.ads = &ads_;
    }

private:
    pf::NoImmersive immersive_;
    pf::NoAudio audio_;
    pf::NoAds ads_;
};

}  // namespace tractor
