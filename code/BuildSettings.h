#pragma once

#include <string>

namespace tractor {

/// What a build is made with (cmake -D...). The configured values live in one source that
/// the build writes, so switching the device variant rebuilds that file and nothing else.
struct BuildSettings {
    static inline const std::string ANDROID_DEVICE = "android";
    static inline const std::string iOS_DEVICE = "ios";
    /// ANDROID_DEVICE or iOS_DEVICE.
    static const std::string TYPE_DEVICE;

    static inline const std::string CATEGORY_0 = "strategy";
    static inline const std::string CATEGORY_1 = "hunting-shooting";
    static inline const std::string CATEGORY_2 = "car-bike";
    static inline const std::string CATEGORY_3 = "platformer";
    /// The promotion feed's category and this game's number in it.
    static inline const std::string TYPE_CATEGORY = CATEGORY_2;
    static inline const std::string TRACK_ID = "103";

    /// The outside links: the store listing and the social page.
    static const std::string PUBLISHER_NAME;
    static const std::string ARTIST_ID;
    static const std::string SOCIAL_PAGE_URL;
    /// Scheme and host of the promotion server.
    static const std::string FEED_BASE_URL;
    /// Scheme and host of the world records server.
    static const std::string RECORDS_BASE_URL;
    /// Ad units of the banner and the interstitials, one pair per device variant.
    static const std::string ANDROID_BANNER_ID;
    static const std::string ANDROID_INTERSTITIAL_ID;
    static const std::string iOS_BANNER_ID;
    static const std::string iOS_INTERSTITIAL_ID;

    /// The desktop's name for the game: the menu entry's file name without ".desktop", and
    /// the window's class and app id.
    static const std::string APP_ID;
    /// The game's version, as --version prints it.
    static const std::string VERSION;
    /// Where the build put the PNGs, sounds and catalogue.
    static const std::string ASSET_DIR;
    /// The build's own folder, whose programs the tests and benchmarks run. A plain pointer:
    /// set before any code runs, so other sources' statics may be made from it.
    static const char* const BUILD_DIR;
};

}  // namespace tractor
