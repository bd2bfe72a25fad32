#include "code/Main.h"

namespace tractor {

// Build setting: where the promotion feed and its pictures are fetched from.
const std::string Main::FEED_BASE_URL = FEED_BASE_URL_SETTING;

}  // namespace tractor
