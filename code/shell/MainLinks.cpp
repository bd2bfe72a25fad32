#include "code/shell/Main.h"

namespace tractor {

std::string Main::storeLink(const std::string& typeDevice) {
    if (typeDevice == ANDROID_DEVICE) return "market://search?q=pub:" + PUBLISHER_NAME;
    return "https://apps.apple.com/artist/id" + ARTIST_ID;
}

void Main::openStoreLink() {
    // The system hands the link to the store app or the browser; the game goes on, and a
    // race in progress pauses through the focus loss when the player leaves.
    if (services_.links) services_.links->open(storeLink(TYPE_DEVICE));
}

}  // namespace tractor
