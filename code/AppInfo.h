#pragma once

namespace tractor {

/// Version of this build, as `tractor-race --version` prints it.
const char* appVersion();
/// "android" or "ios": the device variant this build was made for.
const char* deviceVariant();

}  // namespace tractor
