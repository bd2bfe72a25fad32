#pragma once

#include <functional>
#include <string>
#include <vector>

#include "code/state/OfferConsent.h"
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
    /// The world records' own network service, when it is not `http` (a headless run that
    /// talks to a local records server); none: `http`.
    pf::Http* records = nullptr;
    /// The records server's scheme and host; empty: the build's RECORDS_BASE_URL.
    std::string recordsUrl;
    /// The mobile ad service; none: not supported, and no ads.
    pf::Ads* ads = nullptr;
    /// The languages the player reads, best first, as the system or the browser tells them
    /// ("pt_BR", "de"): the game shows the first it has, unless the player chose one.
    std::vector<std::string> languages;
    /// A language asked for on the command line: it wins over the player's choice.
    std::string language;
    /// Whether the offers may be fetched, and whether the title asks; none: fetched at
    /// start without asking, as on the devices.
    OfferConsent* offers = nullptr;
    /// The player's courses folder (the data folder's courses/), listed on the level
    /// select's Custom board; empty: none.
    std::string courseDir;
    /// A course file to race as soon as the game has started (--course); empty: none.
    std::string startCourse;
    /// The system asks for less motion (a browser's prefers-reduced-motion): the game's
    /// "Less motion" starts on until the player sets it.
    bool prefersReducedMotion = false;
    /// Lets the player pick a course file of the device to copy into courseDir (the
    /// browser's file picker); the game is told through Main::courseFilesChanged when one
    /// has come. Empty: the Custom board offers no picker.
    std::function<void()> openCourseFile;
};

}  // namespace tractor
