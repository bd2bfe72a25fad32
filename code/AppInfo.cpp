/*
 * Exposes two build constants through functions, so callers need not name them.
 */
#include "code/AppInfo.h"

namespace tractor {

const char* appVersion() { return TRACTOR_VERSION; }
const char* deviceVariant() { return TYPE_DEVICE_SETTING; }

}  // namespace tractor
