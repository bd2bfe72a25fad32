#pragma once

#include "platform/display/Clip.h"

namespace tractor {

/// The loading screen on the root's first frame. The root steps the hidden preloaderBar,
/// whose frame tells it when loading is done; loadingBar, in view, shows the same frame each
/// frame: a bar that fills with a tractor driving along it.
class preloaderScreen_1 : public pf::Clip {
public:
    preloaderScreen_1();

private:
    void followBar(pf::Event& e);
};

}  // namespace tractor
