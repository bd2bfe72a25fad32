#pragma once

#include "platform/display/Clip.h"

namespace tractor {

/// The loading screen on the root's first frame. The bar's frame still tells the root
/// when loading is done, but the screen shows the logo alone.
class preloaderScreen_1 : public pf::Clip {
public:
    preloaderScreen_1();
};

}  // namespace tractor
